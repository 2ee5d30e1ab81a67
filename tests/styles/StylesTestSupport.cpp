/*
 * Gives the style tests real folders on disk, a registered host and an empty catalogue. The host
 * and the catalogue are global, so StylesFixture's destructor undoes what its constructor set up
 * and one test's styles don't reach the next.
 */
#include "tests/styles/StylesTestSupport.h"

#include <QImage>

#include "document/InternalFileTypes.h"
#include "styles/RuzUvozoRididiStorage.h"

FakeStylesHost::FakeStylesHost() {
  resources = FolderItem::FromPath(dir.filePath("Resources").toStdString());
  elements = FolderItem::FromPath(dir.filePath("Elements").toStdString());
  resources->CreateAsFolder();
  elements->CreateAsFolder();
}

// Creates the folder on each call, so a test can ask for it before or after anything was stored
// there.
FolderItemRef FakeStylesHost::builtInStyles() {
  FolderItemRef f = resources->Child(RuzUvozoRididiStorage::kWondersFolderName);
  f->CreateAsFolder();
  return f;
}

FolderItemRef FakeStylesHost::userStyles() {
  FolderItemRef f = elements->Child(RuzUvozoRididiStorage::kWondersFolderName);
  f->CreateAsFolder();
  return f;
}

void FakeStylesHost::putSamplePhoto(const PictureRef& photo) {
  // JPEG is lossy even at quality 95, so colours read back from this photo need a tolerance.
  photo->image().save(QString::fromStdString(
                          resources->Child(RuzUvozoRididiStorage::kPreviewImageName)->NativePath()),
                      "JPEG", 95);
}

StylesFixture::StylesFixture() : host(std::make_shared<FakeStylesHost>()) {
  InternalFileTypes::_Initialize();
  RuzUvozoRididiStorage::ResetForTesting();
  IStylesHost::Set(host);
}

StylesFixture::~StylesFixture() {
  IStylesHost::Set(nullptr);
  RuzUvozoRididiStorage::ResetForTesting();
}

PictureRef Solid(int width, int height, Pixel32 colour) {
  PictureRef p = Picture::Create(width, height);
  p->image().fill(colour);
  return p;
}

RuzUvozoRididiRef MakeStyle(const std::string& name, int32_t category,
                            const std::string& styleData) {
  auto s = std::make_shared<RuzUvozoRididi>();
  s->Name = name;
  s->Category = category;
  s->StyleData = styleData;
  return s;
}
