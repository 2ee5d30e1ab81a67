/*
 * Builds a list of file types from an array of system type identifiers and joins such a list into
 * one string.
 */
#include "graphics/FileTypeSet.h"

#include "foundation_bridge/UTType.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"

std::string FileTypeSet::All() {
  std::string out;
  for (const FileTypeRef& t : item)
    out = out + t;
  return out;
}

FileTypeSetRef FileTypeSet::CreateFromUTIList(const CFArrayPtr& identifiers) {
  if (!identifiers)
    throw NilObjectException();
  auto set = std::make_shared<FileTypeSet>();
  // The count is read once, so the array must not shrink while the loop yields to other threads.
  // An empty array gives an empty set, not nil.
  const int32_t n = identifiers->Count();
  for (int32_t i = 0; i < n; ++i) {
    UTType uti(identifiers->GetValue(i), true);
    FileTypeRef t = FileType::Create();
    t->MacCreator = "????";
    t->Name = uti.Description()->StringValue();
    t->Extensions = uti.Extension()->StringValue();
    t->MacType = uti.MacType()->StringValue();
    set->item.push_back(t);
    System::YieldToNextThread();
  }
  return set;
}
