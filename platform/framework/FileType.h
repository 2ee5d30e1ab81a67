// The framework's FileType: a kind of file with its display name, its
// extensions (";"-separated, without points) and its four-character type and
// creator codes (either may be empty). Converting one to text registers it
// with the framework's file-type registry (the dialogs offer registered
// types) and yields its name; changing a field withdraws the registration
// until the next conversion. Adding types and texts joins their names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"

class FileType;
using FileTypeRef = std::shared_ptr<FileType>;

class FileType : public Object, public std::enable_shared_from_this<FileType> {
public:
  static FileTypeRef Create() { return std::make_shared<FileType>(); }

  std::string Name;
  std::string Extensions;
  std::string MacType;
  std::string MacCreator;

  // The extensions, each trimmed, empty fields left out.
  std::vector<std::string> ExtensionList() const;
  // The filter text of file dialogs: "Name (*.ext1 *.ext2)".
  std::string ToString() const;

  // The conversion to text: registers the type as it now is and gives its name.
  std::string ToText();
  // Whether the type is registered with the fields it has now.
  bool IsRegistered() const;
  // The registered types, in the order they were registered.
  static std::vector<FileTypeRef> Registered();
  // The first registered type of that name (ignoring case), or nil.
  static FileTypeRef RegisteredNamed(const std::string& name);
};

// Names joined by ";" with every ";;" made one ";"; FileType operands are
// registered. Nil operands count as empty text.
std::string operator+(const FileTypeRef& a, const FileTypeRef& b);
std::string operator+(const FileTypeRef& a, const std::string& b);
std::string operator+(const std::string& a, const FileTypeRef& b);
