#include "platform/framework/FileType.h"

#include "platform/framework/Text.h"

std::vector<std::string> FileType::ExtensionList() const {
  std::vector<std::string> out;
  for (const std::string& field : Split(Extensions, ";")) {
    std::string e = Trim(field);
    if (!e.empty())
      out.push_back(e);
  }
  return out;
}

std::string FileType::ToString() const {
  std::string patterns;
  for (const std::string& e : ExtensionList())
    patterns += (patterns.empty() ? "*." : " *.") + e;
  return patterns.empty() ? Name : Name + " (" + patterns + ")";
}
