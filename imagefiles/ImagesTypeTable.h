// The rows both image type lists are built from.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/framework/FileType.h"

namespace ImagesTypeTable {

struct Row {
  const char* name;
  const char* extensions;
  const char* macType;
};

// The types of rows, made and registered once; Name, Extensions, MacType and
// MacCreator are set in that order, the creator always empty.
class Store {
public:
  template <size_t N> explicit Store(const Row (&rows)[N]) : rows_(rows, rows + N) {}
  const std::vector<FileTypeRef>& Types();
  void TearDown();

private:
  std::vector<Row> rows_;
  std::mutex mutex_;
  std::vector<FileTypeRef> types_;
};

} // namespace ImagesTypeTable
