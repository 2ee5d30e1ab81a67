#include "platform/framework/Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>

#include "platform/framework/ElfSymbols.h"

namespace {

constexpr int kMaxFrames = 64;

std::string demangled(const char* symbol) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(symbol, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? plain.get() : symbol;
}

// The function the image's own symbol table names for a frame that has no
// dynamic symbol (the program's functions): "name + offset (module)".
std::string describeFromImage(void* frame, const std::string& module) {
  Dl_info info{};
  if (!dladdr(frame, &info) || !info.dli_fname || !info.dli_fbase)
    return {};
  auto scratch = std::make_unique<ElfSymbols::Scratch>();
  char name[512];
  uint64_t offset = 0;
  if (!ElfSymbols::Find(info.dli_fname, reinterpret_cast<uintptr_t>(info.dli_fbase),
                        reinterpret_cast<uintptr_t>(frame), name, sizeof name, offset, *scratch))
    return {};
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%llx", static_cast<unsigned long long>(offset));
  return demangled(name) + " + " + hex + " (" + module + ")";
}

// "module(symbol+0x1a) [0x...]" as backtrace_symbols writes it, made readable.
std::string describe(const char* line, void* frame) {
  std::string text(line);
  const size_t open = text.find('(');
  const size_t close = text.find(')', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos)
    return text;
  std::string module = text.substr(0, open);
  if (const size_t slash = module.rfind('/'); slash != std::string::npos)
    module = module.substr(slash + 1);
  const std::string inside = text.substr(open + 1, close - open - 1);
  const size_t plus = inside.find('+');
  const std::string symbol = inside.substr(0, plus);
  const std::string offset = plus == std::string::npos ? "" : inside.substr(plus + 1);
  if (symbol.empty()) {
    const std::string named = describeFromImage(frame, module);
    return named.empty() ? module + " + " + offset : named;
  }
  return demangled(symbol.c_str()) + " + " + offset + " (" + module + ")";
}

// A constructor of an exception class: the frames that made the exception
// rather than the place that raised it.
bool isExceptionConstructor(const std::string& entry) {
  const size_t paren = entry.find('(');
  const std::string name = entry.substr(0, paren);
  const size_t scope = name.rfind("::");
  if (scope == std::string::npos)
    return false;
  const std::string cls = name.substr(0, scope);
  const std::string fn = name.substr(scope + 2);
  const std::string shortCls =
      cls.substr(cls.rfind("::") == std::string::npos ? 0 : cls.rfind("::") + 2);
  return fn == shortCls && shortCls.size() >= 9 &&
         shortCls.compare(shortCls.size() - 9, 9, "Exception") == 0;
}

} // namespace

RuntimeException::RuntimeException(const std::string& message, int errorNumber)
    : std::runtime_error(message), ErrorNumber(errorNumber) {
  void* frames[kMaxFrames];
  const int n = backtrace(frames, kMaxFrames);
  // Frame 0 is this constructor itself.
  if (n > 1)
    frames_.assign(frames + 1, frames + n);
}

RuntimeException::~RuntimeException() = default;

std::vector<std::string> RuntimeException::Stack() const {
  std::vector<std::string> out;
  if (frames_.empty())
    return out;
  std::unique_ptr<char*, void (*)(void*)> lines(
      backtrace_symbols(frames_.data(), static_cast<int>(frames_.size())), std::free);
  if (!lines)
    return out;
  size_t first = 0;
  std::vector<std::string> all;
  for (size_t i = 0; i < frames_.size(); ++i)
    all.push_back(describe(lines.get()[i], frames_[i]));
  while (first < all.size() && isExceptionConstructor(all[first]))
    ++first;
  out.assign(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
  return out;
}
