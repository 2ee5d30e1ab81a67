// What the style tests share: a host over a temporary resources folder and
// user elements folder that records what the styles ask of it, and a
// catalogue emptied before and after each test.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Picture.h"
#include "styles/IStylesHost.h"
#include "styles/RuzUvozoRididi.h"

class FakeStylesHost : public IStylesHost {
public:
  FakeStylesHost();
  QTemporaryDir dir;
  FolderItemRef resources;
  FolderItemRef elements;
  std::string fullName;
  std::string contactLink;
  std::string photoEditorStyleData;
  int saves = 0;

  std::string CreatedWithString() override { return "Plumora Duvida/1.0(1)"; }
  std::string usersFullName() override { return fullName; }
  void usersFullName(const std::string& name) override { fullName = name; }
  std::string usersContactLink() override { return contactLink; }
  void usersContactLink(const std::string& link) override { contactLink = link; }
  void SaveUserDetails() override { ++saves; }
  FolderItemRef ResourcesFolder() override { return resources; }
  FolderItemRef userElementsFolder() override { return elements; }
  std::string PhotoEditorStyleData() override { return photoEditorStyleData; }

  // The resources' "1-Click Styles" and the user's, made on first use.
  FolderItemRef builtInStyles();
  FolderItemRef userStyles();
  // Writes the sample photo into the resources folder.
  void putSamplePhoto(const PictureRef& photo);
};

// Installs a fresh FakeStylesHost and empties the catalogue for one test.
class StylesFixture {
public:
  StylesFixture();
  ~StylesFixture();
  StylesFixture(const StylesFixture&) = delete;
  StylesFixture& operator=(const StylesFixture&) = delete;
  std::shared_ptr<FakeStylesHost> host;
};

// A picture of one colour.
PictureRef Solid(int width, int height, Pixel32 colour);
// A style with the given texts and data, its file not yet set.
RuzUvozoRididiRef MakeStyle(const std::string& name, int32_t category,
                            const std::string& styleData = "DATA");
