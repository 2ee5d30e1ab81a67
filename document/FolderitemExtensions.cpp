#include "document/FolderitemExtensions.h"

#include "platform/framework/Exceptions.h"

namespace FolderitemExtensions {

std::string FileExtension(const FolderItemRef& item) {
  const std::string name = Deref(item).Name();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 == name.size())
    return item->MacType();
  return name.substr(dot + 1);
}

} // namespace FolderitemExtensions
