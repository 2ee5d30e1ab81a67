// A fresh application shell for the inspectors' tests, with picture files
// written at test time: plain JPEG and PNG files, and JPEG files whose
// metadata exiv2 writes from a table of keys.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/app/AppTestSupport.h"

class HelperDecoder;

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

// The same, with every picture of a file read by the real helpers, whose test
// hook makes the read of a file named "...hang-here..." never end and of one
// named "...slow-here..." take a moment.
class InspectorReadingTest : public InspectorTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Runs events until a helper lives (one reads once a read has been asked);
  // the helpers' processes.
  std::vector<pid_t> helpersOnceOneLives();
  // Runs events until one of the processes has ended; false when none does.
  static bool oneEnds(const std::vector<pid_t>& pids);

  std::shared_ptr<HelperDecoder> decoder;
};
