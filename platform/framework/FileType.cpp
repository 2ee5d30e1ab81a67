#include "platform/framework/FileType.h"

#include <algorithm>
#include <mutex>

#include "platform/framework/Text.h"

namespace {

// A registration remembers the fields it was made with: a type whose
// fields changed since is no longer registered.
struct Registration {
  std::weak_ptr<FileType> type;
  std::string name, extensions, macType, macCreator;
  bool matches(const FileType& t) const {
    return t.Name == name && t.Extensions == extensions && t.MacType == macType &&
           t.MacCreator == macCreator;
  }
};

std::mutex gMutex;
std::vector<Registration>& registry() {
  static std::vector<Registration> r;
  return r;
}

std::string joined(const std::string& a, const std::string& b) {
  return ReplaceAllB(a + ";" + b, ";;", ";");
}

std::string textOf(const FileTypeRef& t) {
  return t ? t->ToText() : "";
}

} // namespace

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

bool FileType::IsRegistered() const {
  std::lock_guard lock(gMutex);
  for (const Registration& r : registry())
    if (auto p = r.type.lock(); p.get() == this)
      return r.matches(*this);
  return false;
}

std::string FileType::ToText() {
  std::weak_ptr<FileType> self = weak_from_this();
  if (!self.expired()) {
    std::lock_guard lock(gMutex);
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [this](const Registration& e) {
                             auto p = e.type.lock();
                             return !p || (p.get() == this && !e.matches(*this));
                           }),
            r.end());
    const bool present = std::any_of(r.begin(), r.end(), [this](const Registration& e) {
      return e.type.lock().get() == this;
    });
    if (!present)
      r.push_back({self, Name, Extensions, MacType, MacCreator});
  }
  return Name;
}

std::vector<FileTypeRef> FileType::Registered() {
  std::lock_guard lock(gMutex);
  std::vector<FileTypeRef> out;
  for (const Registration& r : registry())
    if (auto p = r.type.lock(); p && r.matches(*p))
      out.push_back(p);
  return out;
}

FileTypeRef FileType::RegisteredNamed(const std::string& name) {
  for (const FileTypeRef& t : Registered())
    if (TextEquals(t->Name, name))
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
