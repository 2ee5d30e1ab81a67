// A temporary home, preferences and clock for the browser's tests, files
// made on demand, and fake photo-library entries.
#pragma once
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/SideBarCollection.h"
#include "browser/IBrowserPhotoLibrary.h"
#include "browser/multiViewFileBrowser.h"
#include "document/VolumeItem.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MessageDialog.h"

class FakePhoto : public IBrowserPhoto {
public:
  std::string caption = "photo", mediaType = "Image", imagePath, previewPath;
  int previewReads = 0, disposed = 0;
  ExtendedPictureRef kept;
  int32_t keptSize = 0;
  std::string PhotoCaption() const override { return caption; }
  std::string PhotoMediaType() const override { return mediaType; }
  std::string PhotoImagePath() const override { return imagePath; }
  FolderItemRef File() const override {
    return imagePath.empty() ? nullptr : FolderItem::FromPath(imagePath);
  }
  std::optional<Date> PhotoDate() const override { return std::nullopt; }
  ExtendedPictureRef DynamicPreview() override {
    ++previewReads;
    return nullptr;
  }
  void DisposeDynamicPreview() override { ++disposed; }
  std::string PreviewPath() const override { return previewPath; }
  ExtendedPictureRef KeptPreview() const override { return kept; }
  int32_t KeptPreviewSize() const override { return keptSize; }
  void KeepPreview(const ExtendedPictureRef& preview, int32_t size) override {
    kept = preview;
    keptSize = size;
  }
};

class FakePhotoGroup : public IBrowserPhotoGroup {
public:
  bool roll = true;
  std::string name = "Event";
  std::vector<std::shared_ptr<FakePhoto>> photos;
  bool IsRoll() const override { return roll; }
  std::string GroupName() const override { return name; }
  int32_t Count() const override { return static_cast<int32_t>(photos.size()); }
  Variant Item(int32_t i) const override { return Variant(photos.at(static_cast<size_t>(i))); }
  IBrowserPhotoRef FirstPhoto() const override { return photos.empty() ? nullptr : photos[0]; }
};

class BrowserTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A browser of 600 x 400, shown, with the thumbnail pass run on the caller's thread.
  multiViewFileBrowser& browser();
  std::string path(const std::string& name) const;
  FolderItemRef folder(const std::string& name);
  FolderItemRef file(const std::string& name, size_t bytes = 10);
  // A folder of count small files named p00.jpg, p01.jpg, ...
  FolderItemRef numberedPhotos(const std::string& name, int count);
  // A JPEG of w x h without an embedded thumbnail, with an orientation when not 0.
  FolderItemRef jpeg(const std::string& name, int w, int h, int orientation = 0);
  // The same of the image's pixels.
  FolderItemRef jpeg(const std::string& name, const QImage& image, int orientation = 0);
  // A folder of n small files named "f00" ... shown in the browser.
  void showFiles(int n, const std::string& prefix = "f");

  double ticks = 1000;
  std::vector<std::string> dialogs;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<multiViewFileBrowser> browser_;
};
