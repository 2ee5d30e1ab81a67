#include "imagefiles/FileTypeSet.h"

#include "foundation_bridge/UTType.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"

FileTypeSetRef FileTypeSet::CreateFromUTIList(const CFArrayPtr& identifiers) {
  const CFArray& list = Deref(identifiers);
  auto set = std::make_shared<FileTypeSet>();
  for (int32_t i = 0; i < list.Count(); ++i) {
    UTType type(list.GetValue(i), true);
    set->Types.push_back(FileType{type.Description()->StringValue(),
                                  type.Extension()->StringValue(), type.MacType()->StringValue(),
                                  "????"});
    System::YieldToNextThread();
  }
  return set;
}
