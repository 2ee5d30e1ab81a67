#include "imagefiles/ImagesTypeTable.h"

namespace ImagesTypeTable {

const std::vector<FileTypeRef>& Store::Types() {
  std::lock_guard lock(mutex_);
  if (types_.empty()) {
    for (const Row& row : rows_) {
      FileTypeRef t = FileType::Create();
      t->Name = row.name;
      t->Extensions = row.extensions;
      t->MacType = row.macType;
      t->MacCreator = "";
      t->ToText();
      types_.push_back(t);
    }
  }
  return types_;
}

void Store::TearDown() {
  std::lock_guard lock(mutex_);
  types_.clear();
}

} // namespace ImagesTypeTable
