// Opening files from outside and the program's own files, and making what was
// written reach the disk. Only regular files are read or written: a folder,
// FIFO, device or socket is refused without waiting on it, and whole-file
// reads stop at a size the caller names.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace FileAccess {

// Whether a file's first bytes (up to kStartBytes; all of a shorter file)
// begin a file of the kind its reader reads.
using StartCheck = std::function<bool(std::string_view start)>;
constexpr std::size_t kStartBytes = 4096;

// A descriptor of the regular file at path (links followed), for reading, or
// for reading and writing; -1 with errno set for anything else. The caller
// closes it.
int OpenRegular(const std::string& path, bool readWrite = false);
// A descriptor of the regular file at path (links followed) for writing, made
// when missing: written at its end (append), or else emptied once it is known
// to be a regular file; readable too when asked. -1 with errno set for
// anything else, which is neither waited on nor changed. The caller closes it.
int OpenRegularForWriting(const std::string& path, bool append, bool readable = false);
// Writes the bytes to the regular file at path through OpenRegularForWriting:
// at its end (append) or in place of what it held. False, with why in
// LastFailure, when it cannot be opened or not every byte was written.
bool WriteRegular(const std::string& path, std::string_view bytes, bool append);
// Whether path, links followed, is a FIFO, device or socket: a file no reader
// or writer of the program's own files takes. LastFailure says so when it is.
bool IsSpecial(const std::string& path);
// Every byte of the regular file at path when it holds at most maxBytes;
// nothing for any other file, a larger one, or when memory runs out. A read
// given a stop flag ends with nothing soon after the flag is set. Given a
// start check, the file's first bytes are checked before anything more is
// read or allocated: a start it refuses gives nothing, with errno EILSEQ.
std::optional<std::string> ReadRegular(const std::string& path, uint64_t maxBytes,
                                       const std::atomic<bool>* stop = nullptr,
                                       const StartCheck& acceptStart = {});
// Every byte of an open file from its start, as ReadRegular reads them; the
// descriptor's own position is left where it was.
std::optional<std::string> ReadWhole(int fd, uint64_t maxBytes,
                                     const std::atomic<bool>* stop = nullptr,
                                     const StartCheck& acceptStart = {});

// Why the last OpenRegular, OpenRegularForWriting, WriteRegular, ReadRegular,
// ReadWhole or IsSpecial (true) on this thread failed,
// in plain words that end a sentence ("the file is a folder", "the file is
// larger than 64 MB"); empty after one that succeeded.
std::string LastFailure();
// The system error errnum in plain words ("there is no space left on the
// disk", "you do not have permission", ...).
std::string DescribeError(int errnum);

// Flushes a file's bytes, or a folder's entries, to the disk.
bool Sync(const std::string& path);
// Sync of every file and folder below path and of path itself, each folder
// after what it holds.
bool SyncTree(const std::string& path);
// Tests see each path as Sync flushes it; an empty function ends that.
void SetSyncObserverForTesting(std::function<void(const std::string&)> observer);

} // namespace FileAccess
