// The framework's BinaryStream over a file or over bytes in memory. Little
// endian unless LittleEndian is cleared. Reads never go past the end: the
// missing bytes read as zeros and ReadPastEnd is set.
#pragma once

#include <QFile>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/Object.h"

class FolderItem;
class BinaryStream;
using BinaryStreamRef = std::shared_ptr<BinaryStream>;

class BinaryStream : public Object {
public:
  // A stream over a copy of bytes; writes grow it. Data() gives the bytes.
  explicit BinaryStream(std::string bytes = "");
  ~BinaryStream() override;

  // Nil when the file cannot be opened; LastErrorCode() then says why.
  static BinaryStreamRef Open(const FolderItem& f, bool readWrite = false);
  // Makes the file (replacing it only when overwrite is set); nil, with
  // errno saying why, when it cannot be made.
  static BinaryStreamRef Create(const FolderItem& f, bool overwrite = true);
  static int LastErrorCode();

  bool LittleEndian = true;
  bool ReadPastEnd = false;
  // Set when a write failed (disk full, closed stream), with the system's
  // error number of that write (0 for a closed stream).
  bool WriteError = false;
  int WriteErrorNumber = 0;

  uint64_t Position() const { return pos_; }
  void Position(uint64_t p) { pos_ = p; }
  uint64_t Length() const;
  bool EndOfFile() const { return pos_ >= Length(); } // the framework's EOF (a C macro here)
  uint64_t Remaining() const { return pos_ >= Length() ? 0 : Length() - pos_; }

  uint8_t ReadUInt8();
  uint8_t ReadByte() { return ReadUInt8(); }
  int8_t ReadInt8() { return static_cast<int8_t>(ReadUInt8()); }
  uint16_t ReadUInt16() { return static_cast<uint16_t>(readN(2)); }
  int16_t ReadInt16() { return static_cast<int16_t>(readN(2)); }
  uint32_t ReadUInt32() { return static_cast<uint32_t>(readN(4)); }
  int32_t ReadInt32() { return static_cast<int32_t>(readN(4)); }
  uint64_t ReadUInt64() { return readN(8); }
  int64_t ReadInt64() { return static_cast<int64_t>(readN(8)); }
  float ReadSingle();
  double ReadDouble();
  // Up to count bytes (fewer at the end of the stream).
  std::string Read(uint64_t count);
  // One length byte and that many bytes.
  std::string ReadPString();

  void WriteUInt8(uint8_t v) { writeN(1, v); }
  void WriteByte(uint8_t v) { writeN(1, v); }
  void WriteInt8(int8_t v) { writeN(1, static_cast<uint8_t>(v)); }
  void WriteUInt16(uint16_t v) { writeN(2, v); }
  void WriteInt16(int16_t v) { writeN(2, static_cast<uint16_t>(v)); }
  void WriteUInt32(uint32_t v) { writeN(4, v); }
  void WriteInt32(int32_t v) { writeN(4, static_cast<uint32_t>(v)); }
  void WriteUInt64(uint64_t v) { writeN(8, v); }
  void WriteInt64(int64_t v) { writeN(8, static_cast<uint64_t>(v)); }
  void WriteSingle(float v);
  void WriteDouble(double v);
  void Write(std::string_view bytes);
  void WritePString(std::string_view text); // at most 255 bytes are written

  // The bytes of a memory stream.
  const std::string& Data() const { return mem_; }
  void Flush();
  void Close();

private:
  uint64_t readN(size_t n);
  void writeN(size_t n, uint64_t v);
  size_t rawRead(char* out, size_t n);
  void rawWrite(const char* in, size_t n);

  std::unique_ptr<QFile> file_;
  std::string mem_;
  uint64_t pos_ = 0;
};
