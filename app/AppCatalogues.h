// The routing of opened files on the program's own catalogues: the 1-Click
// styles kept by the styles code, the border library, and layout files read
// by the layout engine.
// The program installs them in the application object at start-up.
#pragma once

#include "app/IBorderCatalogue.h"
#include "app/ILayoutReader.h"
#include "app/IStyleCatalogue.h"

class AppStyleCatalogue : public IStyleCatalogue {
public:
  void Load() override;
  bool Read(const FolderItemRef& file, Style& style, std::string& failure) override;
  FolderItemRef usersCustomWondersFolder() override;
  void Add(const Style& style, const FolderItemRef& file) override;
  std::string CategoryName(int32_t category) override;
  void currentCategory(int32_t category) override;
};

class AppBorderCatalogue : public IBorderCatalogue {
public:
  void Load() override;
  bool Read(const FolderItemRef& file, std::string& name, std::string& failure) override;
  FolderItemRef UsersCustomBorderFolder() override;
  void Add(const FolderItemRef& file) override;
};

class AppLayoutReader : public ILayoutReader {
public:
  bool Read(const FolderItemRef& file, std::string& name, std::string& failure) override;
};
