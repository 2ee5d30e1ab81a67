// Helpers of the document tests: files in a temporary folder, environment
// variables set for one test, and recorders of what would be shown or logged.
#pragma once

#include <QTemporaryDir>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "document/PlumoraDocument.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MessageDialog.h"
#include "tests/support/EnvScope.h"

// The bytes of the given values, each 0 to 255.
std::string Bytes(std::initializer_list<int> values);

// A file of bytes at name inside dir (folders on the way are made).
FolderItemRef WriteFile(const QTemporaryDir& dir, const std::string& name,
                        const std::string& bytes);
FolderItemRef ItemIn(const QTemporaryDir& dir, const std::string& name);
std::string ReadWhole(const FolderItem& file);

// Records message dialogs, message boxes and log lines instead of showing them.
class Shown {
public:
  Shown();
  ~Shown();
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;
  std::vector<MessageDialog> dialogs;
  std::vector<std::string> boxes;
  std::vector<std::string> log;
};

// A document over a picture in memory, without a package; its crop rectangle
// is a new document's, (0.1, 0.1) and (0.8, 0.8).
class MemoryDocument : public PlumoraDocument {
public:
  explicit MemoryDocument(PictureRef picture) {
    tempImageStorage = std::move(picture);
    CropOffSet = Pair::Create(0.1, 0.1);
    CropSize = Pair::Create(0.8, 0.8);
  }
};
