// URLs. File URLs ("file:///...", reserved characters escaped) carry their
// POSIX path; a directory's URL ends in "/". Only the POSIX path style is
// known here: paths of this system are POSIX paths.
#pragma once

#include <string>

#include "platform/corefoundation/CFError.h"
#include "platform/corefoundation/CFRuntime.h"

typedef CFIndex CFURLPathStyle;
enum : CFURLPathStyle {
  kCFURLPOSIXPathStyle = 0,
  kCFURLHFSPathStyle = 1,
  kCFURLWindowsPathStyle = 2,
};

class CFURLObject final : public CFRuntimeObject {
public:
  // text: the whole URL; path: the decoded POSIX path of a file URL, else "".
  CFURLObject(CFStringRef text, std::string path, bool isFile);
  ~CFURLObject() override;
  CFStringRef text() const { return text_; }
  bool isFile() const { return isFile_; }
  const std::string& path() const { return path_; }
  bool equals(const CFRuntimeObject& other) const override;
  CFHashCode hash() const override { return CFHash(text_); }
  std::string description() const override;

private:
  CFStringRef text_;
  std::string path_;
  bool isFile_;
};

CFTypeID CFURLGetTypeID();
// Null when the text is not a valid URL. A relative text is resolved against baseURL.
CFURLRef CFURLCreateWithString(CFAllocatorRef alloc, CFStringRef URLString, CFURLRef baseURL);
// A file URL; a relative path is taken from the current folder. Null for
// other path styles and for an empty path.
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef alloc, CFStringRef filePath,
                                       CFURLPathStyle pathStyle, Boolean isDirectory);
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef alloc, const UInt8* buffer,
                                                 CFIndex bufLen, Boolean isDirectory);
// Borrowed.
CFStringRef CFURLGetString(CFURLRef url);
// The decoded path without a trailing "/" (except the root); null for a URL
// that is not a file URL or a style other than POSIX.
CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle);
// The path as the file system takes it, zero-terminated; false when it does not fit.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen);
Boolean CFURLHasDirectoryPath(CFURLRef url);
// The extension of the last path component without its point; null when none.
CFStringRef CFURLCopyPathExtension(CFURLRef url);
// Whether the file a file URL names exists (other URLs: false).
Boolean CFURLResourceIsReachable(CFURLRef url, CFErrorRef* error);

// The path of a file URL ("" for null or other URLs), for the platform folders.
std::string CFURLGetPOSIXPath(CFURLRef url);
