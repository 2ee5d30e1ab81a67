// The framework's FolderItem: a file or folder by path, which may not exist.
// Names given to Child are single path components: a name with a separator,
// a NUL, "." or ".." gives nil, so no name leaves its folder.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/Date.h"
#include "platform/framework/Object.h"

class FolderItem;
using FolderItemRef = std::shared_ptr<FolderItem>;

class FolderItem : public Object {
public:
  explicit FolderItem(std::filesystem::path path);
  static FolderItemRef FromPath(const std::string& nativePath);
  // The item of a path in the form ShellPath writes (or any single word a
  // POSIX shell reads: quotes and backslashes); nil for text that is not one
  // word or not an absolute path.
  static FolderItemRef FromShellPath(const std::string& shellPath);
  // The item of a "file:" address ("file:///a%20b", "file://localhost/a",
  // "file:/a"): its escapes decoded to the file system's own bytes, whatever
  // their encoding; nil for another scheme or host, a relative path or a NUL.
  static FolderItemRef FromURL(std::string_view url);
  // Whether name is usable as one path component.
  static bool IsPlainName(const std::string& name);

  const std::filesystem::path& path() const { return path_; }
  std::string NativePath() const { return path_.string(); }
  std::string ShellPath() const; // quoted for a shell (only for display and logs)
  // "file:///..." with percent escapes of the path's bytes (FromURL reads it back).
  std::string URLPath() const;
  std::string Name() const;
  // The name without its extension, and the extension without its dot ("" when none).
  std::string NameWithoutExtension() const;
  std::string Extension() const;

  FolderItemRef Parent() const;
  FolderItemRef Child(const std::string& name) const;

  bool Exists() const;
  bool Directory() const;
  bool IsReadable() const;
  bool IsWriteable() const;
  // Of a folder: whether what it holds can be reached (its search right),
  // which listing its names does not need.
  bool IsSearchable() const;
  // What IsReadable, IsWriteable and IsSearchable ask: whether the process may
  // use path with mode (R_OK, W_OK, X_OK) and its effective rights
  // (faccessat(2) with AT_EACCESS) unless a test sets another check; nil
  // restores it.
  using AccessCheck = bool (*)(const std::filesystem::path& path, int mode);
  static void SetAccessCheckForTesting(AccessCheck check);
  bool Visible() const; // names starting with "." are hidden
  bool IsSymlink() const;
  // For a link (the aliases of this system), the item it leads to with every
  // link on the way resolved, and the link again when its target cannot be
  // found, so that callers tell a broken alias by it still being one; any
  // other item is itself.
  FolderItemRef ResolveAlias() const;
  // A folder the desktop treats as one document: one that holds a folder
  // (not a link) named "Contents".
  bool IsPackage() const;
  // 0 for folders and missing files; a package's is the sum of its files'.
  uint64_t Length() const;
  // The birth time where the file system keeps one, else the modification time.
  std::optional<Date> CreationDate() const;
  std::optional<Date> ModificationDate() const;
  void ModificationDate(const Date& d);

  // Folder contents, sorted by name; Item is 1-based and nil outside 1..Count.
  int Count() const;
  FolderItemRef Item(int index1) const;
  // Every child in Item's order, from one listing of the folder.
  std::vector<FolderItemRef> Items() const;

  // Operations set LastErrorCode (0 on success) and return whether they worked.
  bool CreateAsFolder();
  bool Delete();          // a file or an empty folder
  bool DeleteRecursive(); // a folder with everything in it
  bool Rename(const std::string& newName);
  bool MoveTo(const FolderItem& destination);
  bool CopyTo(const FolderItem& destination);
  int LastErrorCode = 0;

  // Files here have no type or creator codes; both read as empty, but for a
  // folder's type "fold", the code its uniform type has.
  std::string MacType() const { return Directory() ? "fold" : ""; }
  std::string MacCreator() const { return ""; }

private:
  std::filesystem::path path_;
};
