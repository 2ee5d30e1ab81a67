// The framework's FileType: a name, the extensions (without dots, separated
// by ";") and the four-character type and creator codes of a kind of file.
// Converting one to text registers it with the framework's file-type registry
// (open and save dialogs filter by registered names) and yields its name;
// adding types and texts joins their names with ";".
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
  ~FileType() override;

  const std::string& Name() const { return name_; }
  const std::string& Extensions() const { return extensions_; }
  const std::string& MacType() const { return macType_; }
  const std::string& MacCreator() const { return macCreator_; }
  // Assigning a field withdraws the registration until the next conversion.
  void Name(const std::string& v);
  void Extensions(const std::string& v);
  void MacType(const std::string& v);
  void MacCreator(const std::string& v);

  // The conversion to text: registers the type (once) and gives its name.
  std::string ToText();
  bool IsRegistered() const;

  // The registered types, in the order they were registered.
  static std::vector<FileTypeRef> Registered();
  // The first registered type of that name (ignoring case), or nil.
  static FileTypeRef RegisteredNamed(const std::string& name);

private:
  void withdraw();
  std::string name_, extensions_, macType_, macCreator_;
};

// Names joined by ";" with every ";;" made one ";"; FileType operands are
// registered. Nil operands count as empty text.
std::string operator+(const FileTypeRef& a, const FileTypeRef& b);
std::string operator+(const FileTypeRef& a, const std::string& b);
std::string operator+(const std::string& a, const FileTypeRef& b);
