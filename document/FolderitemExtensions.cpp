/*
 * Recognises files by content or extension, makes usable file names, describes paths, sizes and
 * dates, checks files before opening or saving, and hands them to desktop tools. ReadAsHex feeds
 * the signature tests behind FileFormat, and FileExtension feeds isFileType, which Validate asks
 * about the type. Validate sends its refusals through StandardFileErrorDialog, so a false from it
 * has already been shown to the user. The trash, reveal, link and send functions return the reason
 * as text when they fail at once, and an empty string otherwise. The only state kept between calls
 * is the root that SetStartupVolumeForTesting sets.
 */
#include "document/FolderitemExtensions.h"

#include <QDate>
#include <QFileInfo>
#include <QString>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "document/IApplication.h"
#include "document/InternalFileTypes.h"
#include "document/VolumeItem.h"
#include "foundation_bridge/CFURL.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/shell/FileManager.h"
#include "platform/shell/Programs.h"
#include "platform/shell/Volumes.h"

namespace fs = std::filesystem;

namespace FolderitemExtensions {
namespace {

// The text after the name's last point ("" when there is no point).
bool lastField(const std::string& name, std::string& field) {
  // Without a point, field keeps what it held; a name that ends in a point answers true with an
  // empty field. "a.tar.gz" gives "gz".
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos)
    return false;
  field = name.substr(dot + 1);
  return true;
}

// The formats told by the first four bytes alone, in the order they are tried.
struct Signature {
  const char* hex;
  const char* format;
};
constexpr Signature kSignatures[] = {
    {"FFD8FFE0", "JPG"}, {"FFD8FFE1", "JPG"}, {"49492A00", "TIF"}, {"4D4D002A", "TIF"},
    {"3C3F786D", "XML"}, {"4D546864", "MID"}, {"47494638", "GIF"}, {"25504446", "PDF"},
    {"38425053", "PSD"}, {"2E524D46", "RMF"}, {"D7CDC69A", "WMF"}, {"01000000", "EMF"},
    {"000001BA", "MPG"},
};

// The formats whose first four bytes need a further test; an empty result
// means the row matched and its test failed, so no later row is tried.
bool containerSignature(BinaryStream& s, const std::string& head, std::string& result) {
  // The stream has to stand just past the four bytes in head: the first test moves to 8 itself,
  // the others read on from 4. FileFormat goes by result alone, so a row whose test failed still
  // lets it try its later checks.
  if (TextEquals(head, "52494646")) {
    s.Position(8);
    const std::string form = ReadAsHex(s, 4);
    for (const Signature& riff : {Signature{"41434F4E", "ANI"}, Signature{"41564920", "AVI"},
                                  Signature{"524D4944", "RMI"}, Signature{"57415645", "WAV"}})
      if (TextEquals(form, riff.hex)) {
        result = riff.format;
        break;
      }
    return true;
  }
  if (TextEquals(head, "89504E47")) {
    if (TextEquals(ReadAsHex(s, 4), "0D0A1A0A"))
      result = "PNG";
    return true;
  }
  if (TextEquals(head, "7B5C7274")) {
    if (TextEquals(ReadAsHex(s, 2), "6631"))
      result = "RTF";
    return true;
  }
  if (TextEquals(head, "3026B275")) {
    if (TextEquals(ReadAsHex(s, 12), "8E66CF11A6D900AA0062CE6C"))
      result = "ASF";
    return true;
  }
  return false;
}

std::string isoBoxFormat(BinaryStream& s) {
  s.Position(4);
  // The first four bytes are the box's length, so its type starts at 4. Just three characters of
  // the brand are read, which lets "mp41" and "mp42" both count as MP4.
  const std::string box = s.Read(4);
  if (TextEquals(box, "ftyp")) {
    const std::string brand = s.Read(3);
    if (TextEquals(brand, "mp4") || TextEquals(brand, "m4a") || TextEquals(brand, "m4v"))
      return "MP4";
    if (TextEquals(brand, "qt "))
      return "MOV";
    if (TextEquals(brand, "jP "))
      return "JP2";
    return "";
  }
  if (TextEquals(box, "jP  "))
    return "jp2";
  if (TextEquals(box, "moov") || TextEquals(box, "mdat"))
    return "MOV";
  return "";
}

bool looksLikeMP3(BinaryStream& s) {
  bool mp3 = false;
  s.Position(0);
  mp3 |= TextEquals(ReadAsHex(s, 2), "FFFB");
  s.Position(417);
  mp3 |= TextEquals(ReadAsHex(s, 2), "FFFB");
  s.Position(0);
  mp3 |= s.Read(3) == "ID3";
  // A shorter file has no room for the closing tag, and the subtraction would fall below zero.
  if (s.Length() >= 128) {
    s.Position(s.Length() - 128);
    mp3 |= s.Read(3) == "TAG";
  }
  return mp3;
}

bool isPackageFolderWithPkgInfo(const ::FolderItem& item) {
  std::error_code ec;
  return Package(item) && fs::is_regular_file(item.path() / "Contents" / "PkgInfo", ec);
}

std::string pathOf(const ::FolderItem& item) {
  return item.NativePath();
}

} // namespace

// ---- File kinds and names

std::string ReadAsHex(BinaryStream& stream, int32_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  if (count <= 0)
    return out;
  // The stream is positioned count bytes past its start even when it ran out sooner, so the
  // caller's next read does not depend on how much was there. The text then has fewer than two
  // digits per byte asked for and cannot equal a full signature. A byte 0x4D becomes "4D".
  const uint64_t end = stream.Position() + static_cast<uint64_t>(count);
  while (stream.Position() < end && stream.Remaining() > 0) {
    const uint8_t b = stream.ReadByte();
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  stream.Position(end);
  return out;
}

std::string FileFormat(const ::FolderItem& item) {
  // A folder or a file that cannot be opened answers this fixed word in place of a format, so
  // callers have to tell it apart from one.
  BinaryStreamRef s = item.Directory() ? nullptr : BinaryStream::Open(item);
  if (!s)
    return "NILBINARYSTREAM";
  std::string result;
  s->Position(0);
  const std::string head = ReadAsHex(*s, 4);
  // A table match fills result and skips the later tests. The container test follows at once, as
  // it reads on from where head ended; the tests after it set their own positions.
  bool decided = false;
  for (const Signature& sig : kSignatures)
    if (TextEquals(head, sig.hex)) {
      result = sig.format;
      decided = true;
      break;
    }
  if (!decided)
    containerSignature(*s, head, result);
  // Image signatures come before the sound tests: a bitmap may well hold the
  // bytes of an MPEG frame header at offset 417.
  if (result.empty()) {
    s->Position(0);
    if (TextEquals(ReadAsHex(*s, 2), "424D"))
      result = "BMP";
  }
  if (result.empty())
    result = isoBoxFormat(*s);
  if (result.empty() && looksLikeMP3(*s))
    result = "MP3";
  if (result.empty()) {
    s->Position(2);
    if (s->Read(3) == "AMR")
      result = "AMR";
  }
  s->Close();
  // With no known content the name decides, up to the first space: "photo.jpg copy" gives "jpg".
  std::string ext;
  if (result.empty() && lastField(item.Name(), ext))
    result = NthField(ext, " ", 1);
  return result;
}

std::string FileExtension(const ::FolderItem& item) {
  std::string ext;
  // A name with no point, or with nothing after it, falls back on the item's type code.
  if (lastField(item.Name(), ext) && !ext.empty())
    return ext;
  return item.MacType();
}

std::string FileNameWithoutExtension(const ::FolderItem& item) {
  const std::string name = item.Name();
  const size_t dot = name.rfind('.');
  // "notes." is returned whole, while "a.tar.gz" loses just its last part and gives "a.tar".
  if (dot == std::string::npos || dot + 1 == name.size())
    return name;
  return name.substr(0, dot);
}

bool isFileType(const FolderItemRef& item, const FileTypeRef& type) {
  if (!item || !type)
    return false;
  // Files here carry no codes, so a code test would take every file for a
  // type that has none.
  const bool namesCodes = !type->MacType.empty() || !type->MacCreator.empty();
  if (namesCodes && TextEquals(item->MacType(), type->MacType) &&
      TextEquals(item->MacCreator(), type->MacCreator))
    return true;
  const std::string ext = FileExtension(*item);
  bool matches = false;
  for (const std::string& field : Split(type->Extensions, ";"))
    if (TextEquals(ext, field)) {
      matches = true;
      break;
    }
  if (!matches)
    return false;
  // For this type the extension is enough only while nothing exists at the path, as for a new file
  // to be saved; an existing item also has to be a package folder holding Contents/PkgInfo.
  if (type == InternalFileTypes::pPlumoraDuvidaDocument && item->Exists())
    return isPackageFolderWithPkgInfo(*item);
  return true;
}

bool Package(const ::FolderItem& item) {
  return item.IsPackage();
}

FolderItemRef OriginalFile(const FolderItemRef& item) {
  if (!item)
    throw NilObjectException();
  if (!item->IsSymlink())
    return item;
  // A link whose target is missing or is again a link comes back as itself, and resolvesToAlias
  // takes that as the sign of a broken one.
  FolderItemRef target = item->ResolveAlias();
  return target && !target->IsSymlink() && target->Exists() ? target : item;
}

std::string MakeSafeFileName(const std::string& name, const FileTypeRef& type, bool strict) {
  if (!type)
    throw NilObjectException();
  // Everything from the last point on is replaced by the first extension of the type, so with
  // "jpg;jpeg" the name "a/b.png" becomes "a-b.jpg" when not strict.
  std::string stem = name;
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos)
    stem.erase(dot);
  std::string out;
  if (!strict) {
    for (char c : stem)
      out += c == ':' || c == '/' || c == '\\' ? '-' : c;
  } else {
    const std::string cut = Left(stem, 31);
    for (int i = 1, n = Len(cut); i <= n; ++i) {
      const std::string ch = Mid(cut, i, 1);
      // The size test comes first so that a character of several bytes becomes a single
      // underscore.
      const bool allowed = ch.size() == 1 && InStr("abcdefghijklmnopqrstuvwxyz0123456789_", ch) > 0;
      out += allowed ? ch : "_";
    }
  }
  return out + "." + Trim(NthField(type->Extensions, ";", 1));
}

FolderItemRef MoveInto(const FolderItemRef& file, const FolderItemRef& folder) {
  if (!file || !folder)
    return nullptr;
  folder->CreateAsFolder();
  FolderItemRef target = folder->Child(file->Name());
  if (target && target->Exists()) {
    target = nullptr;
    const std::string stem = file->NameWithoutExtension(), ext = file->Extension();
    // If "cat.jpg" is taken, "cat 2.jpg" is tried next, then 3 and so on; when all numbers up to
    // 99999 are in use, target stays null and nothing is moved.
    for (int n = 2; n < 100000 && !target; ++n) {
      FolderItemRef next = folder->Child(stem + " " + Str(n) + (ext.empty() ? "" : "." + ext));
      if (next && !next->Exists())
        target = next;
    }
  }
  if (!target || !file->MoveTo(*target))
    return nullptr;
  return std::make_shared<::FolderItem>(target->path());
}

FolderItemRef FreeChildFor(const FolderItemRef& folder, const std::string& name,
                           const std::string& extension) {
  if (!folder)
    return nullptr;
  std::string plain;
  for (char c : name) {
    // Where char is signed, the bytes of non-ASCII characters are negative and would pass for
    // control characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F)
      continue;
    plain += c;
  }
  std::string base = ReplaceAllB(plain, " ", "_");
  for (const char* gone : {".", "\"", "'", ","})
    base = ReplaceAllB(base, gone, "");
  // The cut comes after the removals, so dropped characters do not use up the 31, and before the
  // number, which is added on top. "My cat, v1.2" with "jpg" gives "My_cat_v12.jpg", or
  // "My_cat_v12-1.jpg" when that exists.
  base = Left(base, 31);
  FolderItemRef file = folder->Child(base + "." + extension);
  for (int n = 1; file && file->Exists(); ++n)
    file = folder->Child(base + "-" + std::to_string(n) + "." + extension);
  return file;
}

// ---- Volumes

std::shared_ptr<VolumeItem> Volume(const ::FolderItem& file) {
  Volumes::Backend& volumes = Volumes::Current();
  const std::string root = volumes.RootOf(file.NativePath());
  if (root.empty())
    return nullptr;
  for (const std::string& mounted : volumes.MountedRoots()) {
    if (mounted == root)
      return std::make_shared<VolumeItem>(::FolderItem::FromPath(mounted));
    System::YieldToNextThread();
  }
  return nullptr;
}

// ---- Paths, sizes, dates

std::string UnixPath(const ::FolderItem& item) {
  // Mount points are ordinary folders here, so every chain ends at "/".
  std::string path;
  // Names are put in front from the item upward: for "/home/ann" the path grows from "ann" to
  // "home/ann", and the root, which has no parent, adds the leading slash. The root alone gives
  // "/".
  for (FolderItemRef at = std::make_shared<::FolderItem>(item.path()); at; at = at->Parent()) {
    if (at->Parent())
      path = at->Name() + (path.empty() ? "" : "/") + path;
    else
      path = "/" + path;
  }
  return path;
}

std::string POSIXPath(const FolderItemRef& item) {
  CFURLPtr url = CFURL::CreateWithFolderitem(item);
  if (!url)
    throw NilObjectException();
  return url->POSIXPath();
}

std::string RelativePath(const FolderItemRef& item) {
  const std::string path = POSIXPath(item);
  const std::string home = POSIXPath(SpecialFolder::UserHome());
  // Only whole folder names: "/home/annabel" does not lie in "/home/ann".
  if (path == home)
    return "~";
  // The slash stays in the result: with the home "/home/ann", "/home/ann/pics" becomes "~/pics".
  if (!home.empty() && home != "/" && path.size() > home.size() &&
      path.compare(0, home.size(), home) == 0 && path[home.size()] == '/')
    return "~" + path.substr(home.size());
  return path;
}

std::string fixShellPath(const std::string& text) {
  return ReplaceAllB(text, "\\", "");
}

std::string FileSize(const ::FolderItem& item) {
  return AsFileSize(static_cast<double>(item.Length()), ".00");
}

std::string AsFileSize(double bytes, const std::string& decimals) {
  const double a = std::fabs(bytes);
  uint64_t n = 0;
  // As a double this literal is 2 to the power 64, the first value that does not fit, and
  // converting it or more would be undefined. NaN and amounts under 1 leave n at 0.
  if (a >= 18446744073709551615.0)
    n = std::numeric_limits<uint64_t>::max();
  else if (a >= 1) // NaN fails this too
    n = static_cast<uint64_t>(a);
  // Every digit of the framework's pattern is optional; the last one here is
  // not, so that nothing reads "0 b".
  const std::string base = "###,###,##0";
  constexpr double k = 1024.0;
  const double v = static_cast<double>(n);
  std::string out;
  // decimals applies from MB upward: 1572864 with ".00" gives "1.50 MB", while bytes and KB are
  // shown whole. The sign was taken off above and is put back at the end, so -500 gives "-500 b".
  if (n < 1024)
    out = Format(v, base) + " b";
  else if (n < (1ull << 20))
    out = Format(v / k, base) + " KB";
  else if (n < (1ull << 30))
    out = Format(v / (k * k), base + decimals) + " MB";
  else if (n < (1ull << 40))
    out = Format(v / (k * k * k), base + decimals) + " GB";
  else
    out = Format(v / (k * k * k * k), base + decimals) + " TB";
  return bytes < 0 ? "-" + out : out;
}

std::string RelativeDateTime(const Date& date, const Date& now) {
  const QDate day(date.Year(), date.Month(), date.Day());
  const QDate today(now.Year(), now.Month(), now.Day());
  // Calendar days are counted, not spans of 24 hours: ten minutes before midnight, seen ten
  // minutes after it, gives 1 and reads as yesterday. Positive values lie in the past; 2 to 7 give
  // the weekday's name and 8 or more the date.
  const qint64 d = day.daysTo(today);
  std::string dayText;
  if (d == -1)
    dayText = kDayOfWeekTomorrow();
  else if (d == 0)
    dayText = kDayOfWeekToday();
  else if (d == 1)
    dayText = kDayOfWeekYesterday();
  else if (d >= 8)
    dayText = date.AbbreviatedDate();
  else {
    switch (date.DayOfWeek()) {
    case 1:
      dayText = kDayOfWeekSunday();
      break;
    case 2:
      dayText = kDayOfWeekMonday();
      break;
    case 3:
      dayText = kDayOfWeekTuesday();
      break;
    case 4:
      dayText = kDayOfWeekWednesday();
      break;
    case 5:
      dayText = kDayOfWeekThursday();
      break;
    case 6:
      dayText = kDayOfWeekFriday();
      break;
    default:
      dayText = kDayOfWeekSaturday();
      break;
    }
  }
  return Replace(Replace(kDateAtTime(), "<date>", dayText), "<time>", date.ShortTime());
}

// ---- Validation and the error dialog

namespace {

bool isAlias(const ::FolderItem& item) {
  return item.IsSymlink();
}

bool resolvesToAlias(const FolderItemRef& item) {
  return OriginalFile(item)->IsSymlink();
}

bool writableWithParent(const ::FolderItem& item) {
  FolderItemRef parent = item.Parent();
  return parent && item.IsWriteable() && parent->IsWriteable();
}

// Why nothing may be written in the file's folder, as the system says it
// (a read-only disk, no permission); empty when it says nothing of the kind.
// A folder that is not there answers through the nearest one that is.
std::string whyNotWritable(const ::FolderItem& item) {
  FolderItemRef folder = item.Parent();
  // For a file in "/data/a/b" where just "/data" exists, "/data" is the folder that is tested and
  // named.
  while (folder && !folder->Exists())
    folder = folder->Parent();
  // AT_EACCESS asks for the effective user, whose rights a write would use.
  if (folder && ::faccessat(AT_FDCWD, folder->NativePath().c_str(), W_OK, AT_EACCESS) != 0) {
    // errno is saved at once, as later calls may overwrite it.
    const int error = errno;
    if (error == EROFS || error == EACCES || error == EPERM)
      return FolderWriteFailure(folder, error);
  }
  return {};
}

} // namespace

bool Validate(const FolderItemRef& file, QWidget* window, int32_t mode, const FileTypeRef& type) {
  if (!file) {
    StandardFileErrorDialog(nullptr, mode, window, "");
    return false;
  }
  FolderItemRef item = file;
  // Links are followed first, so the checks below judge the target. An item that is still a link
  // after OriginalFile leads nowhere usable and is refused whatever the mode.
  if (isAlias(*item) && item->Parent()) {
    item = OriginalFile(item);
    if (isAlias(*item)) {
      StandardFileErrorDialog(item, mode, window, "");
      return false;
    }
  }
  if (mode == kModeOpen && (!item->Exists() || !item->IsReadable())) {
    StandardFileErrorDialog(item, mode, window, "");
    return false;
  }
  if (mode == kModeSave) {
    if (!writableWithParent(*item)) {
      StandardFileErrorDialog(item, mode, window, "");
      return false;
    }
    if (item->Directory()) {
      StandardFileErrorDialog(item, mode, window, kFileErrorReasonFolderAlreadyExists());
      return false;
    }
  }
  // A link to a device or FIFO is judged by its own name: what refuses it is
  // that it is no regular file, which its reader says.
  const bool special = item != file && FileAccess::IsSpecial(item->NativePath());
  if (type && !isFileType(special ? file : item, type)) {
    StandardFileErrorDialog(item, mode, window,
                            Replace(kFileErrorReasonIncorrectType(), "<fileType>", type->Name));
    return false;
  }
  return true;
}

std::string FolderWriteFailure(const FolderItemRef& folder, int errnum) {
  if (errnum == 0 || !folder)
    return {};
  return Replace(Replace(kErrorReasonFolderNotWritten(), "<folder>", RelativePath(folder)),
                 "<reason>", FileAccess::DescribeError(errnum));
}

std::string SpecialFileSaveRefusal(const ::FolderItem& place, const std::string& name) {
  // LastFailure is read right after IsSpecial, whose finding it describes, so no other file access
  // should come between them.
  if (!FileAccess::IsSpecial(place.NativePath()))
    return {};
  return Replace(Replace(kErrorMessageSavingFailedBecause(), "<filename>", name), "<reason>",
                 FileAccess::LastFailure());
}

std::string WithFolderWriteFailure(const std::string& message, const FolderItemRef& folder,
                                   int errnum) {
  std::string why = FolderWriteFailure(folder, errnum);
  if (why.empty())
    return message;
  // why is not empty here, so its first character exists. The cast keeps toupper from getting a
  // negative value, which would be undefined.
  why[0] = char(std::toupper(static_cast<unsigned char>(why[0])));
  std::string out = message;
  // "Not saved, " with the reason "the disk is full" becomes "Not saved. The disk is full."
  while (!out.empty() && (out.back() == ',' || out.back() == '.' || out.back() == ' '))
    out.pop_back();
  return out + ". " + why + ".";
}

void StandardFileErrorDialog(const FolderItemRef& file, int32_t mode, QWidget* window,
                             const std::string& reason) {
  MessageDialog d;
  const std::string appName = IApplication::Current().ApplicationName();
  if (file) {
    if (mode == kModeOpen || mode == kModeSave) {
      const std::string message =
          mode == kModeOpen ? kFileErrorOpenWithFolderItem() : kFileErrorSaveWithFolderitem();
      d.Message =
          ReplaceAll(Replace(message, "<filename>", file->Name()), "<ApplicationName>", appName);
    }
    std::string why = reason;
    if (why.empty()) {
      // A folder that is gone counts as no folder, as the Finder's items report it.
      FolderItemRef parent = file->Parent();
      const bool noFolder = !parent || !parent->Exists();
      // A save that may not write says so as the system does, with the folder.
      const std::string refused = mode == kModeSave && (noFolder || !writableWithParent(*file))
                                      ? whyNotWritable(*file)
                                      : std::string();
      // A reason from the caller wins. Otherwise the first cause that fits is told, so the order
      // matters: the system's own refusal to write, a missing folder, a missing file, a broken
      // link, and last the missing rights.
      if (!refused.empty())
        why = refused;
      else if (noFolder)
        why = kFileErrorParentisNIL();
      else if (mode == kModeOpen && !file->Exists())
        why = kFileErrorReasonNotExists();
      else if (isAlias(*file) && resolvesToAlias(file))
        why = kFileErrorReasonBrokenAlias();
      else if (mode == kModeOpen && !file->IsReadable())
        why = kFileErrorReasonCannotRead();
      else if (mode == kModeSave && !writableWithParent(*file))
        why = kFileErrorReasonCannotWrite();
    }
    d.Explanation = Replace(kFileErrorExplanationWithFolderitem(), "<reason>", why);
  } else {
    if (mode == kModeOpen || mode == kModeSave)
      d.Message = ReplaceAll(mode == kModeOpen ? kFileErrorOpenWithOutFolderitem()
                                               : kFileErrorSaveWithOutFolderItem(),
                             "<ApplicationName>", appName);
    d.Explanation = kFileErrorExplanationWithoutFolderitem();
  }
  if (window)
    d.ShowModalWithin(window);
  else
    d.ShowModal();
}

// ---- Actions through other programs

namespace {

FolderItemRef& startupVolumeOverride() {
  // A null item means the real root; this one static is shared by the setter and
  // AppleScriptExecute.
  static FolderItemRef root;
  return root;
}

std::string failed(const std::string& why) {
  System::DebugLog(why);
  return why;
}

// Why xdg-email gave up, from its status (its output is not ours to read).
std::string mailHandOffFailure(int status) {
  // xdg-utils' status 3: no program to hand the message to.
  if (status == 3)
    return "no e-mail program is set up on this computer to take it";
  if (status < 0)
    return "xdg-email was ended before it handed the message on";
  return "xdg-email ended with status " + std::to_string(status);
}

} // namespace

void SetStartupVolumeForTesting(const FolderItemRef& root) {
  startupVolumeOverride() = root;
}

std::string AppleScriptExecute(const std::string& script) {
  FolderItemRef root =
      startupVolumeOverride() ? startupVolumeOverride() : ::FolderItem::FromPath("/");
  // Each step of usr, bin and osascript is looked up on its own, so that the message can name the
  // one that is missing. These messages come back through the same string as the script's output.
  FolderItemRef usr = root->Child("usr");
  if (!usr || !usr->Exists())
    return "Critical Error Can Not Access Apple Script (usr).";
  FolderItemRef bin = usr->Child("bin");
  if (!bin || !bin->Exists())
    return "Critical Error Can Not Access Apple Script (bin).";
  FolderItemRef tool = bin->Child("osascript");
  if (!tool || !tool->Exists())
    return "Critical Error Can Not Access Apple Script (osascript).";
  FolderItemRef file = SpecialFolder::Temporary()->Child("pendingAppleScript.txt");
  BinaryStreamRef out = BinaryStream::Create(*file, true);
  if (!out)
    return "Unable to write the script file \"" + file->NativePath() + "\".";
  out->Write(script);
  // The error is kept before Close and acted on after it, so the stream is closed by the time the
  // file is deleted.
  const bool writeFailed = out->WriteError;
  out->Close();
  if (writeFailed) {
    file->Delete();
    return "Unable to write the script file \"" + file->NativePath() + "\".";
  }
  const Programs::Result r = Programs::Run(tool->NativePath(), {file->NativePath()});
  // Run has returned its result by now, so the script file is removed whether or not the tool
  // started.
  file->Delete();
  return r.started ? r.output : "Unable to run \"" + tool->NativePath() + "\".";
}

std::string MoveToTrash(const ::FolderItem& item) {
  if (Trash::MoveToTrash(pathOf(item)))
    return "";
  return failed("Unable to move \"" + item.Name() + "\" to the Trash.");
}

namespace {

// Opens the folder that holds the item in the desktop's file manager.
std::string openEnclosingFolder(const ::FolderItem& item) {
  const std::string opener = Programs::Find("xdg-open");
  if (opener.empty())
    return failed("Unable to show \"" + item.Name() + "\": xdg-open was not found.");
  FolderItemRef folder = item.Parent();
  const std::string where = folder ? folder->NativePath() : pathOf(item);
  if (!Programs::Start(opener, {where}))
    return failed("Unable to show \"" + item.Name() + "\": xdg-open could not be started.");
  return "";
}

} // namespace

std::string Reveal(const ::FolderItem& item) {
  // The file manager shows the item selected; where none answers, its folder is opened.
  const ::FolderItem shown = item;
  // The callback takes a copy, since it may run after Reveal has returned and item is gone. A
  // failure of its fallback then reaches just the debug log.
  if (FileManager::ShowItems({pathOf(item)}, [shown](bool done, const std::string&) {
        if (!done)
          openEnclosingFolder(shown);
      }))
    return "";
  return openEnclosingFolder(item);
}

std::string MakeAlias(const ::FolderItem& target, const ::FolderItem& link) {
  std::error_code ec;
  // The target need not exist, but an entry already at link makes this fail. The error code form
  // reports that without throwing.
  fs::create_symlink(target.path(), link.path(), ec);
  if (!ec)
    return "";
  return failed("Unable to make the link \"" + link.NativePath() + "\" to \"" +
                target.NativePath() + "\": " + ec.message() + ".");
}

std::string SendFailure(const std::string& name, const std::string& road, const std::string& why) {
  return failed("Unable to send \"" + name + "\" by " + road + ": " + why + ".");
}

std::string SendViaEmail(const ::FolderItem& item, const std::string& program,
                         const std::string& subject,
                         std::function<void(const std::string& failure)> handedOff) {
  // The name is just held against this list; the message goes through xdg-email whichever entry
  // matches.
  bool known = false;
  for (const char* name : {"Entourage", "Mail", "Mailsmith", "Eudora", "GyazMail"})
    known |= TextEquals(program, name);
  if (!known)
    return failed("The e-mail program \"" + program + "\" is not one this program can use.");
  const std::string mailer = Programs::Find("xdg-email");
  if (mailer.empty())
    return SendFailure(item.Name(), "e-mail", "xdg-email was not found");
  const std::string title = subject.empty() ? item.Name() : subject;
  const std::vector<std::string> arguments = {"--utf8", "--subject", title, "--attach",
                                              pathOf(item)};
  const std::string notStarted = "xdg-email could not be started";
  // xdg-email opens a new message in the user's mail program and sends nothing itself.
  if (!handedOff) {
    if (!Programs::Start(mailer, arguments))
      return SendFailure(item.Name(), "e-mail", notStarted);
    return "";
  }
  // The lambda below can outlive this call, so it holds copies of name, notStarted and handedOff
  // and leaves item alone. From here on a failure, even to start, comes through handedOff, and the
  // empty return just means that no failure is known yet.
  const std::string name = item.Name();
  // Whether the desktop took the message is known only from the tool's status,
  // which may come long after the start: it runs as long as a mail program it
  // started itself stays open.
  Programs::StartThen(mailer, arguments, [name, notStarted, handedOff](const Programs::Outcome& o) {
    if (o.ran)
      return handedOff("");
    handedOff(SendFailure(name, "e-mail", o.started ? mailHandOffFailure(o.exitCode) : notStarted));
  });
  return "";
}

void SendViaEmailTellingWhy(const ::FolderItem& item, const std::string& program,
                            const std::string& subject) {
  const auto tell = [](const std::string& failure) {
    if (!failure.empty())
      MsgBox(failure);
  };
  // tell serves twice: for a failure known at once and for one that comes later. SendViaEmail uses
  // one way or the other for a given failure, so none shows two boxes.
  tell(SendViaEmail(item, program, subject, tell));
}

std::string BluetoothSender() {
  // GNOME's sender, else Blueman's.
  const std::string gnome = Programs::Find("bluetooth-sendto");
  return gnome.empty() ? Programs::Find("blueman-sendto") : gnome;
}

std::string SendViaBluetooth(const ::FolderItem& item) {
  const std::string sender = BluetoothSender();
  if (sender.empty())
    return SendFailure(item.Name(), "Bluetooth",
                       "neither bluetooth-sendto nor blueman-sendto was found on this system");
  if (!Programs::Start(sender, {pathOf(item)}))
    return SendFailure(item.Name(), "Bluetooth",
                       QFileInfo(QString::fromStdString(sender)).fileName().toStdString() +
                           " could not be started");
  return "";
}

// ---- File references on the clipboard

bool FolderItemAvailable(const Clipboard& clipboard) {
  return clipboard.RawDataAvailable("furl");
}

FolderItemRef FolderItem(const Clipboard& clipboard) {
  const std::string list = clipboard.RawData("furl");
  // A URI list: the first line that is no comment.
  for (const std::string& line : Split(ReplaceAllB(list, "\r\n", "\n") + "\n", "\n")) {
    // Entries after the first are ignored, and a list of nothing but comments and blank lines
    // gives null.
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#')
      continue;
    return ::FolderItem::FromURL(text);
  }
  return nullptr;
}

void FolderItem(Clipboard& clipboard, const ::FolderItem& item) {
  clipboard.AddRawData(item.URLPath() + "\r\n", "furl");
  const QString name = QString::fromStdString(item.Name());
  // QString counts 16-bit units, so twice its size is the number of bytes: "cat" takes 6. The
  // bytes are in the machine's own order, with no mark in front.
  clipboard.AddRawData(std::string(reinterpret_cast<const char*>(name.utf16()),
                                   static_cast<size_t>(name.size()) * 2),
                       "ut16");
  clipboard.SetText(item.Name());
}

} // namespace FolderitemExtensions
