#include "platform/shell/CodeSigning.h"

std::string CodeSigning::BuiltInKeyID() {
  return "";
}
