#include "platform/framework/FolderItem.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/framework/Text.h"

namespace fs = std::filesystem;

namespace {

std::optional<Date> toDate(fs::file_time_type t) {
  auto sys = fs::file_time_type::clock::to_sys(t);
  double secs = std::chrono::duration<double>(sys.time_since_epoch()).count();
  return Date::FromUnixTime(secs);
}

int errorCode(const std::error_code& ec) {
  if (!ec)
    return 0;
  if (ec == std::errc::no_such_file_or_directory)
    return 101;
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    return 105;
  if (ec == std::errc::file_exists)
    return 106;
  if (ec == std::errc::directory_not_empty)
    return 104;
  return ec.value();
}

// With the process's effective rights, those its reads and writes run with.
bool systemAccess(const fs::path& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

std::atomic<FolderItem::AccessCheck> gAccessCheck{&systemAccess};

bool mayUse(const fs::path& path, int mode) {
  return gAccessCheck.load(std::memory_order_relaxed)(path, mode);
}

} // namespace

void FolderItem::SetAccessCheckForTesting(AccessCheck check) {
  gAccessCheck.store(check ? check : &systemAccess, std::memory_order_relaxed);
}

FolderItem::FolderItem(fs::path path) : path_(std::move(path)) {}

FolderItemRef FolderItem::FromPath(const std::string& nativePath) {
  if (nativePath.empty() || nativePath.find('\0') != std::string::npos)
    return nullptr;
  return std::make_shared<FolderItem>(fs::path(nativePath));
}

FolderItemRef FolderItem::FromShellPath(const std::string& shellPath) {
  std::string path;
  enum { Plain, Single, Double } state = Plain;
  for (size_t i = 0; i < shellPath.size(); ++i) {
    const char c = shellPath[i];
    if (state == Single) {
      if (c == '\'')
        state = Plain;
      else
        path += c;
    } else if (state == Double) {
      if (c == '"')
        state = Plain;
      else if (c == '\\' && i + 1 < shellPath.size() &&
               std::string_view("\\\"$`").find(shellPath[i + 1]) != std::string_view::npos)
        path += shellPath[++i];
      else
        path += c;
    } else if (c == '\'') {
      state = Single;
    } else if (c == '"') {
      state = Double;
    } else if (c == '\\') {
      if (++i < shellPath.size())
        path += shellPath[i];
    } else if (c == ' ' || c == '\t' || c == '\n') {
      return nullptr; // a second word
    } else {
      path += c;
    }
  }
  if (state != Plain || path.empty() || path[0] != '/')
    return nullptr;
  return FromPath(path);
}

bool FolderItem::IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string FolderItem::ShellPath() const {
  std::string out = "'";
  for (char c : NativePath())
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string FolderItem::URLPath() const {
  // The path's bytes escaped, but for the sub-delimiters, ":", "@" and "/".
  const std::string native = NativePath();
  return "file://" + QByteArray(native.data(), static_cast<qsizetype>(native.size()))
                         .toPercentEncoding("!$&'()*+,;=:@/")
                         .toStdString();
}

FolderItemRef FolderItem::FromURL(std::string_view url) {
  constexpr std::string_view kScheme = "file:";
  if (url.size() < kScheme.size() || !TextEquals(url.substr(0, kScheme.size()), kScheme))
    return nullptr;
  std::string_view rest = url.substr(kScheme.size());
  // A query or a fragment is no part of a file's path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (slash == std::string_view::npos || (!host.empty() && !TextEquals(host, "localhost")))
      return nullptr;
    rest.remove_prefix(slash);
  }
  if (rest.empty() || rest[0] != '/')
    return nullptr;
  // Escapes as bytes, whatever encoding they make; a "%" without two hex digits stays.
  auto hex = [](char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
  };
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    const int high = i + 2 < rest.size() && rest[i] == '%' ? hex(rest[i + 1]) : -1;
    const int low = high >= 0 ? hex(rest[i + 2]) : -1;
    if (low >= 0) {
      path += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return FromPath(path);
}

std::string FolderItem::Name() const {
  fs::path p = path_;
  if (!p.has_filename())
    p = p.parent_path();
  return p.filename().string();
}

std::string FolderItem::Extension() const {
  std::string n = Name();
  size_t dot = n.rfind('.');
  return dot == std::string::npos || dot == 0 ? "" : n.substr(dot + 1);
}

std::string FolderItem::NameWithoutExtension() const {
  std::string n = Name();
  size_t dot = n.rfind('.');
  return dot == std::string::npos || dot == 0 ? n : n.substr(0, dot);
}

FolderItemRef FolderItem::Parent() const {
  fs::path p = path_;
  if (!p.has_filename())
    p = p.parent_path();
  fs::path parent = p.parent_path();
  if (parent.empty() || parent == p)
    return nullptr;
  return std::make_shared<FolderItem>(parent);
}

FolderItemRef FolderItem::Child(const std::string& name) const {
  if (!IsPlainName(name))
    return nullptr;
  return std::make_shared<FolderItem>(path_ / name);
}

bool FolderItem::Exists() const {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path_, ec));
}

bool FolderItem::Directory() const {
  std::error_code ec;
  return fs::is_directory(path_, ec);
}

bool FolderItem::IsSymlink() const {
  std::error_code ec;
  return fs::is_symlink(path_, ec);
}

bool FolderItem::IsReadable() const {
  return mayUse(path_, R_OK);
}

bool FolderItem::IsSearchable() const {
  return mayUse(path_, X_OK);
}

bool FolderItem::IsWriteable() const {
  if (Exists())
    return mayUse(path_, W_OK);
  auto p = Parent();
  return p && mayUse(p->path_, W_OK);
}

bool FolderItem::Visible() const {
  std::string n = Name();
  return n.empty() || n[0] != '.';
}

bool FolderItem::IsPackage() const {
  std::error_code ec;
  return Directory() && fs::is_directory(fs::symlink_status(path_ / "Contents", ec));
}

uint64_t FolderItem::Length() const {
  std::error_code ec;
  if (IsPackage()) {
    // Links inside are counted as themselves, never followed.
    uint64_t total = 0;
    for (auto it = fs::recursive_directory_iterator(
             path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) && !it->is_symlink(ec)) {
        const auto n = it->file_size(ec);
        total += ec ? 0 : n;
        ec.clear();
      }
    return total;
  }
  if (!fs::is_regular_file(path_, ec))
    return 0;
  auto n = fs::file_size(path_, ec);
  return ec ? 0 : n;
}

std::optional<Date> FolderItem::ModificationDate() const {
  std::error_code ec;
  auto t = fs::last_write_time(path_, ec);
  if (ec)
    return std::nullopt;
  return toDate(t);
}

std::optional<Date> FolderItem::CreationDate() const {
  struct statx st {};
  if (statx(AT_FDCWD, path_.c_str(), 0, STATX_BTIME, &st) == 0 && (st.stx_mask & STATX_BTIME))
    return Date::FromUnixTime(static_cast<double>(st.stx_btime.tv_sec) +
                              st.stx_btime.tv_nsec / 1e9);
  return ModificationDate();
}

void FolderItem::ModificationDate(const Date& d) {
  std::error_code ec;
  auto sys = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<double>(d.ToUnixTime())));
  fs::last_write_time(path_, fs::file_time_type::clock::from_sys(sys), ec);
  LastErrorCode = errorCode(ec);
}

namespace {
std::vector<fs::path> listing(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}
} // namespace

int FolderItem::Count() const {
  return Directory() ? static_cast<int>(listing(path_).size()) : 0;
}

FolderItemRef FolderItem::Item(int index1) const {
  if (!Directory())
    return nullptr;
  auto items = listing(path_);
  if (index1 < 1 || index1 > static_cast<int>(items.size()))
    return nullptr;
  return std::make_shared<FolderItem>(items[static_cast<size_t>(index1 - 1)]);
}

std::vector<FolderItemRef> FolderItem::Items() const {
  std::vector<FolderItemRef> children;
  if (!Directory())
    return children;
  for (const fs::path& p : listing(path_))
    children.push_back(std::make_shared<FolderItem>(p));
  return children;
}

bool FolderItem::CreateAsFolder() {
  std::error_code ec;
  fs::create_directories(path_, ec);
  LastErrorCode = errorCode(ec);
  return !ec && Directory();
}

bool FolderItem::Delete() {
  std::error_code ec;
  bool ok = fs::remove(path_, ec);
  LastErrorCode = ec ? errorCode(ec) : (ok ? 0 : 101);
  return ok && !ec;
}

bool FolderItem::DeleteRecursive() {
  std::error_code ec;
  fs::remove_all(path_, ec);
  LastErrorCode = errorCode(ec);
  return !ec;
}

bool FolderItem::Rename(const std::string& newName) {
  if (!IsPlainName(newName)) {
    LastErrorCode = 102;
    return false;
  }
  fs::path target = path_.parent_path() / newName;
  std::error_code ec;
  if (fs::exists(target, ec) && target != path_) {
    LastErrorCode = 106;
    return false;
  }
  fs::rename(path_, target, ec);
  LastErrorCode = errorCode(ec);
  if (!ec)
    path_ = target;
  return !ec;
}

bool FolderItem::MoveTo(const FolderItem& destination) {
  fs::path target = destination.Directory() ? destination.path_ / Name() : destination.path_;
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec == std::errc::cross_device_link) {
    ec.clear();
    fs::copy(path_, target, fs::copy_options::recursive, ec);
    if (!ec)
      fs::remove_all(path_, ec);
  }
  LastErrorCode = errorCode(ec);
  if (!ec)
    path_ = target;
  return !ec;
}

bool FolderItem::CopyTo(const FolderItem& destination) {
  fs::path target = destination.Directory() ? destination.path_ / Name() : destination.path_;
  std::error_code ec;
  fs::copy(path_, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  LastErrorCode = errorCode(ec);
  return !ec;
}

FolderItemRef FolderItem::ResolveAlias() const {
  std::error_code ec;
  std::filesystem::path target = IsSymlink() ? std::filesystem::canonical(path_, ec) : path_;
  // A link whose target is gone stays the link, which callers tell by IsSymlink.
  return std::make_shared<FolderItem>(ec ? path_ : target);
}
