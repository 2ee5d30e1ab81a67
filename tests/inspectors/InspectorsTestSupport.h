// A fresh application shell for the inspectors' tests, with picture files
// written at test time: plain JPEG and PNG files, and JPEG files whose
// metadata exiv2 writes from a table of keys.
#pragma once

#include <map>
#include <string>

#include "tests/app/AppTestSupport.h"

class InspectorTest : public AppTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A w by h picture of two colours, left and right.
  static PictureRef TwoTone(int w, int h);
  // A JPEG (or PNG, by the name's extension) of w by h in the test folder.
  FolderItemRef ImageFile(const std::string& name, int w, int h);
  // A JPEG of w by h whose metadata exiv2 sets from the keys ("Exif.Image.Make",
  // "Xmp.xmp.Rating", ...: values in exiv2's text form); with an ICC
  // profile named profile when that is not empty.
  FolderItemRef TaggedJpeg(const std::string& name, int w, int h,
                           const std::map<std::string, std::string>& tags,
                           const std::string& profile = "");
  // The resources' file of that kind ("Borders", "1-Click Styles") first by name.
  FolderItemRef ResourceFile(const std::string& folder);
};
