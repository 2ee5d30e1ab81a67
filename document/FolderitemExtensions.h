// File helpers that nearly every part of the program calls: what a file is
// and what it is called, paths, sizes and dates as text, file references on
// the clipboard, the check before a file is read or written with its one
// standard error dialog, and actions that hand a file to other programs.
// Extension methods take their receiver by reference: the caller raises the
// nil-object failure when it has none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/BinaryStream.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Date.h"
#include "platform/framework/FileType.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"

class QWidget;
class VolumeItem;

namespace FolderitemExtensions {

// ---- File kinds and names

// The format named by the file's first bytes ("JPG", "PNG", "MP3", ...), else
// the text after the name's last point up to its first space, else "";
// "NILBINARYSTREAM" when the file cannot be opened for reading.
std::string FileFormat(const ::FolderItem& item);
// count bytes from the stream's position as upper-case hexadecimal digit
// pairs; bytes past the end give no digits. The position advances by count.
std::string ReadAsHex(BinaryStream& stream, int32_t count);
// The text after the name's last point, or the item's type code when there is none.
std::string FileExtension(const ::FolderItem& item);
// The name without its last point and what follows, unless nothing follows it.
std::string FileNameWithoutExtension(const ::FolderItem& item);
// Whether item is of type: by the type's codes when it names any, else by the
// extension; a document must also be a package holding "Contents/PkgInfo".
bool isFileType(const FolderItemRef& item, const FileTypeRef& type);
// A folder holding a folder "Contents".
bool Package(const ::FolderItem& item);
// The target of an alias, or the item itself (also for an alias whose target
// is gone, so that callers tell a broken alias by it still being one). Nil
// raises NilObjectException.
FolderItemRef OriginalFile(const FolderItemRef& item);
// name without its extension, made writable, with the type's first extension.
// Plain: ":", "/" and "\" become "-". Strict: the first 31 characters, each
// outside a-z, 0-9 and "_" becoming "_". A nil type raises NilObjectException.
std::string MakeSafeFileName(const std::string& name, const FileTypeRef& type, bool strict);
// A file of folder, named for a saved element called name, that does not exist
// yet: the name without path separators and control characters, blanks as
// "_", without ".", double quote, "'" and ",", cut to 31 characters, then
// "." and extension; while that exists, the base followed by "-1", "-2" ...
// Nil for a nil folder. Creates nothing.
// Moves file into folder (made when missing) under the first name nothing
// holds yet, as the desktop names copies: "Name.ext", "Name 2.ext", "Name
// 3.ext", ...; the file's new place, or nil when it could not be moved.
FolderItemRef MoveInto(const FolderItemRef& file, const FolderItemRef& folder);
FolderItemRef FreeChildFor(const FolderItemRef& folder, const std::string& name,
                           const std::string& extension);

// ---- Volumes

// The mounted volume that holds file; nil when it is not in the mounted list.
std::shared_ptr<VolumeItem> Volume(const ::FolderItem& file);

// ---- Paths, sizes, dates

PD_LOCALIZED(kDayOfWeekToday, "FolderitemExtensions.kDayOfWeekToday", "Today");
PD_LOCALIZED(kDayOfWeekYesterday, "FolderitemExtensions.kDayOfWeekYesterday", "Yesterday");
PD_LOCALIZED(kDayOfWeekTomorrow, "FolderitemExtensions.kDayOfWeekTomorrow", "Tomorrow");
PD_LOCALIZED(kDayOfWeekSunday, "FolderitemExtensions.kDayOfWeekSunday", "Sunday");
PD_LOCALIZED(kDayOfWeekMonday, "FolderitemExtensions.kDayOfWeekMonday", "Monday");
PD_LOCALIZED(kDayOfWeekTuesday, "FolderitemExtensions.kDayOfWeekTuesday", "Tuesday");
PD_LOCALIZED(kDayOfWeekWednesday, "FolderitemExtensions.kDayOfWeekWednesday", "Wednesday");
PD_LOCALIZED(kDayOfWeekThursday, "FolderitemExtensions.kDayOfWeekThursday", "Thursday");
PD_LOCALIZED(kDayOfWeekFriday, "FolderitemExtensions.kDayOfWeekFriday", "Friday");
PD_LOCALIZED(kDayOfWeekSaturday, "FolderitemExtensions.kDayOfWeekSaturday", "Saturday");
PD_LOCALIZED(kDateAtTime, "FolderitemExtensions.kDateAtTime", "<date> at <time>");

// The path built from the chain of parent folders, names as they are.
std::string UnixPath(const ::FolderItem& item);
// The path the system gives for the item's file URL; NilObjectException when
// no URL can be made.
std::string POSIXPath(const FolderItemRef& item);
// POSIXPath with the home folder written as "~".
std::string RelativePath(const FolderItemRef& item);
// text with every backslash removed.
std::string fixShellPath(const std::string& text);
// AsFileSize of the file's length with two decimals.
std::string FileSize(const ::FolderItem& item);
// "1,023 b", "2 KB", "1.50 MB", "5.00 GB", "1.00 TB": steps of 1024, the
// decimals pattern (".00") from MB upwards.
std::string AsFileSize(double bytes, const std::string& decimals);
// "Today at 14:05", "Yesterday at ...", a weekday up to a week back (and for
// days ahead), else the abbreviated date; now is the clock's present.
std::string RelativeDateTime(const Date& date, const Date& now = Date());

// ---- Validation and the error dialog

// Modes of Validate and StandardFileErrorDialog.
inline constexpr int32_t kModeOpen = 0;
inline constexpr int32_t kModeSave = 1;

PD_LOCALIZED(kFileErrorOpenWithFolderItem, "FolderitemExtensions.kFileErrorOpenWithFolderItem",
             "<applicationName> Was Unable To Open The File \"<filename>\".");
PD_LOCALIZED(kFileErrorSaveWithFolderitem, "FolderitemExtensions.kFileErrorSaveWithFolderitem",
             "<applicationName> Was Unable To Save The File \"<filename>\".");
PD_LOCALIZED(kFileErrorOpenWithOutFolderitem,
             "FolderitemExtensions.kFileErrorOpenWithOutFolderitem",
             "<applicationName> Was Unable To Open The File");
PD_LOCALIZED(kFileErrorSaveWithOutFolderItem,
             "FolderitemExtensions.kFileErrorSaveWithOutFolderItem",
             "<applicationName> Was Unable To Save The File");
PD_LOCALIZED(kFileErrorExplanationWithFolderitem,
             "FolderitemExtensions.kFileErrorExplanationWithFolderitem",
             "The file couldn't be used because <reason>.");
PD_LOCALIZED(kFileErrorExplanationWithoutFolderitem,
             "FolderitemExtensions.kFileErrorExplanationWithoutFolderitem",
             "Please check that the file still exists and you have read and write access to the "
             "disk or folder that the file is located in.");
PD_LOCALIZED(kFileErrorParentisNIL, "FolderitemExtensions.kFileErrorParentisNIL",
             "The folder or disk that this file was in or intended to be in no longer exists. "
             "Suggest either selecting another file or using a different location.");
PD_LOCALIZED(
    kFileErrorReasonNotExists, "FolderitemExtensions.kFileErrorReasonNotExists",
    "the file no longer exists at this location, eiher it has been moved or deleted. Please either "
    "select the new file's location or choose a different file before trying again.");
PD_LOCALIZED(kFileErrorReasonBrokenAlias, "FolderitemExtensions.kFileErrorReasonBrokenAlias",
             "the file is a broken alias file. The original file that this alias points to cannot "
             "be found.");
PD_LOCALIZED(kFileErrorReasonCannotRead, "FolderitemExtensions.kFileErrorReasonCannotRead",
             "you do not have the correct permissions to read this file, please correct the "
             "permissions using the Finder and try again.");
PD_LOCALIZED(
    kFileErrorReasonCannotWrite, "FolderitemExtensions.kFileErrorReasonCannotWrite",
    "the file is either locked, on a locked disk or you do not have permission to save into that "
    "particular folder or disk. Suggest choosing a different location to save the file.");
PD_LOCALIZED(kFileErrorReasonFolderAlreadyExists,
             "FolderitemExtensions.kFileErrorReasonFolderAlreadyExists",
             "a folder with the same name already exists in that location, either delete that "
             "folder or choose a different name before trying again.");
PD_LOCALIZED(kFileErrorReasonIncorrectType, "FolderitemExtensions.kFileErrorReasonIncorrectType",
             "the file is not a <filetype> file. Please select a different file.");
PD_LOCALIZED(kErrorMessageUnableToRead, "FolderitemExtensions.kErrorMessageUnableToRead",
             "Unable to open the file \"<filename>\" to read its contents. Check permissions on "
             "the file, and make sure that other programs are not using it.");
PD_LOCALIZED(kErrorMessageFileContainsIncorrectData,
             "FolderitemExtensions.kErrorMessageFileContainsIncorrectData",
             "The file \"<filename>\" doesn't appear to contain the correct <filetype> data.");
PD_LOCALIZED(kErrorMessageOpeningforWriteFailed,
             "FolderitemExtensions.kErrorMessageOpeningforWriteFailed",
             "The file \"<filename>\" cannot be saved because the file couldn't be opened to write "
             "the data. Check the permissions on the file before trying again.");
PD_LOCALIZED(kErrorMessageCreatingFileFailed,
             "FolderitemExtensions.kErrorMessageCreatingFileFailed",
             "The file \"<filename>\" cannot be saved as creating the file failed for an unknown "
             "reason. Please check permissions before trying again.");
PD_LOCALIZED(kErrorMessageSavingFailedBecause,
             "FolderitemExtensions.kErrorMessageSavingFailedBecause",
             "The file \"<filename>\" cannot be saved because <reason>.");
PD_LOCALIZED(kErrorReasonFolderNotWritten, "FolderitemExtensions.kErrorReasonFolderNotWritten",
             "the folder \"<folder>\" could not be written: <reason>");

// Why writing in folder failed with the system error errnum, as the end of a
// sentence: "the folder "~/Pictures" could not be written: there is no space
// left on the disk". Empty when errnum is 0.
std::string FolderWriteFailure(const FolderItemRef& folder, int errnum);
// The message of a save of the file name that would write to place when place
// (links followed) is a FIFO, device or socket; empty when it is none of these.
std::string SpecialFileSaveRefusal(const ::FolderItem& place, const std::string& name);
// The same as a sentence of its own, after a message that has no reason:
// the message, then "The folder ... could not be written: ...". The message
// alone when errnum is 0.
std::string WithFolderWriteFailure(const std::string& message, const FolderItemRef& folder,
                                   int errnum);

// Whether file may be read (mode 0) or written (mode 1), of type when one is
// given; at the first refusal shows the standard dialog and answers false.
// The type of a link whose original is a FIFO, device or socket is that of
// the link's name.
bool Validate(const FolderItemRef& file, QWidget* window, int32_t mode, const FileTypeRef& type);
// The standard dialog for a file that could not be opened (mode 0) or saved
// (mode 1); an empty reason lets the dialog find one from the file's state.
// A sheet of window when one is given.
void StandardFileErrorDialog(const FolderItemRef& file, int32_t mode, QWidget* window,
                             const std::string& reason);

// ---- Actions through other programs. Each answers "" when the file was
// handed on, else why not (also written to the system log).

// Runs an AppleScript with the system's script tool and gives what it
// printed; a missing tool gives its own message and runs nothing.
std::string AppleScriptExecute(const std::string& script);
// The freedesktop trash.
std::string MoveToTrash(const ::FolderItem& item);
// Shows the item selected in the desktop's file manager, asked over the
// session bus; where none answers, opens the folder that holds it.
std::string Reveal(const ::FolderItem& item);
// A symbolic link at link that points to target.
std::string MakeAlias(const ::FolderItem& target, const ::FolderItem& link);
// How the actions below say why a file was not sent: "Unable to send "name"
// by <road>: <why>.", also written to the system log.
std::string SendFailure(const std::string& name, const std::string& road, const std::string& why);
// A new message of the user's mail program with the file attached, shown to
// the user and never sent by itself. program is one of "Mail", "Entourage",
// "Mailsmith", "Eudora", "GyazMail"; an empty subject is the file's name.
// Why it could not be handed over at once; "" when the hand-off started.
// Given handedOff, that is told later, on the GUI thread, once the desktop's
// mail tool has ended, however long it ran: "" when it took the message,
// else why not. Nothing is known before: a tool that runs on may still fail.
std::string SendViaEmail(const ::FolderItem& item, const std::string& program,
                         const std::string& subject,
                         std::function<void(const std::string& failure)> handedOff = {});
// SendViaEmail whose failure, at once or once the mail tool has ended, is
// shown to the user in a message box. GUI thread only.
void SendViaEmailTellingWhy(const ::FolderItem& item, const std::string& program,
                            const std::string& subject);
// The desktop's Bluetooth file sender found on PATH; "" when there is none.
std::string BluetoothSender();
// Hands the file to the desktop's Bluetooth file sender.
std::string SendViaBluetooth(const ::FolderItem& item);
// The folder in which AppleScriptExecute looks for "usr/bin/osascript" (tests);
// nil restores the start-up volume's root.
void SetStartupVolumeForTesting(const FolderItemRef& root);

// ---- File references on the clipboard ("furl", "ut16" and the plain text)

bool FolderItemAvailable(const Clipboard& clipboard);
// The file the clipboard's "furl" names; nil when it names none.
FolderItemRef FolderItem(const Clipboard& clipboard);
void FolderItem(Clipboard& clipboard, const ::FolderItem& item);

} // namespace FolderitemExtensions
