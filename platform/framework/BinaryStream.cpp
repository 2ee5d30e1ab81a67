#include "platform/framework/BinaryStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/framework/FileAccess.h"
#include "platform/framework/FolderItem.h"

namespace {
thread_local int gLastError = 0;
}

BinaryStream::BinaryStream(std::string bytes) : mem_(std::move(bytes)) {}

BinaryStream::~BinaryStream() { Close(); }

int BinaryStream::LastErrorCode() { return gLastError; }

BinaryStreamRef BinaryStream::Open(const FolderItem& f, bool readWrite) {
  auto s = std::make_shared<BinaryStream>();
  s->file_ = std::make_unique<QFile>();
  const int fd = FileAccess::OpenRegular(f.NativePath(), readWrite);
  if (fd < 0 || !s->file_->open(fd, readWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly,
                                QFileDevice::AutoCloseHandle)) {
    if (fd >= 0)
      ::close(fd);
    gLastError = f.Exists() ? 104 : 101; // in use or locked / not found
    return nullptr;
  }
  gLastError = 0;
  return s;
}

BinaryStreamRef BinaryStream::Create(const FolderItem& f, bool overwrite) {
  if (f.Exists() && (!overwrite || f.Directory())) {
    gLastError = 105; // already exists
    return nullptr;
  }
  auto s = std::make_shared<BinaryStream>();
  s->file_ = std::make_unique<QFile>();
  // Only a regular file, opened without waiting, is written.
  const int fd = FileAccess::OpenRegularForWriting(f.NativePath(), false, true);
  if (fd < 0 || !s->file_->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
    const int error = fd < 0 ? errno : EBADF;
    if (fd >= 0)
      ::close(fd);
    gLastError = 104;
    errno = error;
    return nullptr;
  }
  gLastError = 0;
  return s;
}

uint64_t BinaryStream::Length() const {
  if (file_) return file_->isOpen() ? static_cast<uint64_t>(file_->size()) : 0;
  return mem_.size();
}

size_t BinaryStream::rawRead(char* out, size_t n) {
  size_t got = 0;
  if (file_) {
    if (file_->isOpen() && file_->seek(static_cast<qint64>(pos_))) {
      qint64 r = file_->read(out, static_cast<qint64>(n));
      got = r > 0 ? static_cast<size_t>(r) : 0;
    }
  } else if (pos_ < mem_.size()) {
    got = std::min<size_t>(n, mem_.size() - pos_);
    std::memcpy(out, mem_.data() + pos_, got);
  }
  if (got < n) {
    std::memset(out + got, 0, n - got);
    ReadPastEnd = true;
  }
  pos_ += got;
  return got;
}

void BinaryStream::rawWrite(const char* in, size_t n) {
  if (file_) {
    errno = 0;
    if (!file_->isOpen() || !file_->seek(static_cast<qint64>(pos_)) ||
        file_->write(in, static_cast<qint64>(n)) != static_cast<qint64>(n)) {
      WriteErrorNumber = WriteError ? WriteErrorNumber : errno;
      WriteError = true;
      return;
    }
  } else {
    if (pos_ > mem_.size()) mem_.resize(pos_, '\0');
    if (pos_ + n > mem_.size()) mem_.resize(pos_ + n, '\0');
    std::memcpy(mem_.data() + pos_, in, n);
  }
  pos_ += n;
}

uint8_t BinaryStream::ReadUInt8() {
  char c;
  rawRead(&c, 1);
  return static_cast<uint8_t>(c);
}

uint64_t BinaryStream::readN(size_t n) {
  unsigned char b[8];
  rawRead(reinterpret_cast<char*>(b), n);
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(b[i]) << (LittleEndian ? 8 * i : 8 * (n - 1 - i));
  return v;
}

void BinaryStream::writeN(size_t n, uint64_t v) {
  char b[8];
  for (size_t i = 0; i < n; ++i)
    b[i] = static_cast<char>((v >> (LittleEndian ? 8 * i : 8 * (n - 1 - i))) & 0xFF);
  rawWrite(b, n);
}

float BinaryStream::ReadSingle() {
  uint32_t bits = ReadUInt32();
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

double BinaryStream::ReadDouble() {
  uint64_t bits = ReadUInt64();
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

std::string BinaryStream::Read(uint64_t count) {
  uint64_t n = std::min<uint64_t>(count, Remaining());
  std::string out(static_cast<size_t>(n), '\0');
  if (n) rawRead(out.data(), static_cast<size_t>(n));
  if (n < count) ReadPastEnd = true;
  return out;
}

std::string BinaryStream::ReadPString() { return Read(ReadUInt8()); }

void BinaryStream::WriteSingle(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  WriteUInt32(bits);
}

void BinaryStream::WriteDouble(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  WriteUInt64(bits);
}

void BinaryStream::Write(std::string_view bytes) {
  if (!bytes.empty()) rawWrite(bytes.data(), bytes.size());
}

void BinaryStream::WritePString(std::string_view text) {
  size_t n = std::min<size_t>(text.size(), 255);
  WriteUInt8(static_cast<uint8_t>(n));
  Write(text.substr(0, n));
}

void BinaryStream::Flush() {
  if (file_ && file_->isOpen()) file_->flush();
}

void BinaryStream::Close() {
  if (file_ && file_->isOpen()) {
    errno = 0;
    if (!file_->flush()) {
      WriteErrorNumber = WriteError ? WriteErrorNumber : errno;
      WriteError = true;
    }
    file_->close();
  }
}
