#include "platform/framework/FileType.h"

#include <algorithm>
#include <mutex>

#include "platform/framework/Text.h"

namespace {

std::mutex gMutex;
// Weak, so that a type that goes is no longer offered.
std::vector<std::weak_ptr<FileType>>& registry() {
  static std::vector<std::weak_ptr<FileType>> r;
  return r;
}

std::string joined(const std::string& a, const std::string& b) {
  return ReplaceAllB(a + ";" + b, ";;", ";");
}

std::string textOf(const FileTypeRef& t) {
  return t ? t->ToText() : "";
}

} // namespace

FileType::~FileType() = default;

void FileType::Name(const std::string& v) {
  name_ = v;
  withdraw();
}
void FileType::Extensions(const std::string& v) {
  extensions_ = v;
  withdraw();
}
void FileType::MacType(const std::string& v) {
  macType_ = v;
  withdraw();
}
void FileType::MacCreator(const std::string& v) {
  macCreator_ = v;
  withdraw();
}

void FileType::withdraw() {
  std::lock_guard lock(gMutex);
  auto& r = registry();
  r.erase(std::remove_if(r.begin(), r.end(),
                         [this](const std::weak_ptr<FileType>& w) {
                           auto p = w.lock();
                           return !p || p.get() == this;
                         }),
          r.end());
}

bool FileType::IsRegistered() const {
  std::lock_guard lock(gMutex);
  for (const auto& w : registry())
    if (auto p = w.lock(); p.get() == this)
      return true;
  return false;
}

std::string FileType::ToText() {
  if (!IsRegistered()) {
    std::weak_ptr<FileType> self = weak_from_this();
    if (!self.expired()) {
      std::lock_guard lock(gMutex);
      registry().push_back(self);
    }
  }
  return name_;
}

std::vector<FileTypeRef> FileType::Registered() {
  std::lock_guard lock(gMutex);
  std::vector<FileTypeRef> out;
  for (const auto& w : registry())
    if (auto p = w.lock())
      out.push_back(p);
  return out;
}

FileTypeRef FileType::RegisteredNamed(const std::string& name) {
  for (const FileTypeRef& t : Registered())
    if (TextEquals(t->Name(), name))
      return t;
  return nullptr;
}

std::string operator+(const FileTypeRef& a, const FileTypeRef& b) {
  return joined(textOf(a), textOf(b));
}
std::string operator+(const FileTypeRef& a, const std::string& b) {
  return joined(textOf(a), b);
}
std::string operator+(const std::string& a, const FileTypeRef& b) {
  return joined(a, textOf(b));
}
