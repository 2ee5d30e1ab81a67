// One icon as pictures by pixel size (12, 16, 24, 32, 48, 128, 256, 512),
// filled from icns or ico bytes or from the system's icons. icns entries are
// kept undecoded and turned into a picture the first time their size is read.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/BinaryStream.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/Picture.h"

class iconObject;
using iconObjectRef = std::shared_ptr<iconObject>;

class iconObject : public Object {
public:
  // The store is empty; a file is read with OpenAsIcon.
  explicit iconObject(const FolderItemRef& file = nullptr);
  static iconObjectRef Create(const FolderItemRef& file = nullptr) {
    return std::make_shared<iconObject>(file);
  }

  // The picture stored at size, else a new size x size picture stretched
  // from the nearest stored one; nil when nothing is stored.
  virtual PictureRef BestIcon(int size);
  // Reads an icns or ico file, or (without a file) such bytes.
  virtual void OpenAsIcon(const FolderItemRef& file, const MemoryBlockRef& bytes);
  // Fills the store with a system icon: by creator and type code when both
  // are given, else the first text as a MIME type (with "/") or an extension.
  virtual void SetImageFromIcon(const std::string& creatorOrTag, const std::string& type);
  // Fills the store with the icon the file manager shows for the item;
  // nothing happens for nil.
  virtual void SetImageFromFile(const FolderItemRef& item);
  // The stored picture at the first of 512, 256, 128, 32, 24 and 16 that has one.
  virtual PictureRef Operator_Convert();

  PictureRef Tiny() { return RetrieveData(12); }
  void Tiny(const PictureRef& p) { StoreData(12, p); }
  PictureRef WindowsToolBar() { return RetrieveData(24); }
  void WindowsToolBar(const PictureRef& p) { StoreData(24, p); }
  PictureRef Thumbnail() { return RetrieveData(128); }
  void Thumbnail(const PictureRef& p) { StoreData(128, p); }
  PictureRef Small() { return RetrieveData(16); }
  void Small(const PictureRef& p) { StoreData(16, p); }
  PictureRef HiRes256() { return RetrieveData(256); }
  void HiRes256(const PictureRef& p) { StoreData(256, p); }
  PictureRef HiRes512() { return RetrieveData(512); }
  void HiRes512(const PictureRef& p) { StoreData(512, p); }
  PictureRef Large() { return RetrieveData(32); }
  void Large(const PictureRef& p) { StoreData(32, p); }
  PictureRef Huge() { return RetrieveData(48); }
  void Huge(const PictureRef& p) { StoreData(48, p); }

  // True when the last read could not open the file, did not know its kind
  // or failed part-way; ErrorMessage says which.
  bool Error = false;
  std::string ErrorMessage;
  // What the last read found: 0 not an icon file, 1 icns, 2 ico.
  int FileFormat = 0;

  // Entry records of a stored chain.
  enum EntryType { kWholeImage = 0, kRLEColor = 1, kMask8 = 2 };
  // The widest side an image inside an icon may have.
  static constexpr int kLargestIconSide = 1024;

protected:
  virtual PictureRef RetrieveData(int size);
  virtual void StoreData(int size, int format, int depth, int type, const std::string& data);
  virtual void Reset();
  virtual void StoreData(int size, const PictureRef& picture);

  // Key: pixel size; value: a Picture, nil, or an entry chain (MemoryBlock).
  DictionaryRef DataStorage;

private:
  PictureRef read32BitIcon(BinaryStream& stream, int size, uint32_t length);
  PictureRef read8bitMask(BinaryStream& stream, int size, uint32_t length);
  static PictureRef AlphaDataOpen(const std::string& bytes);
  void readIcnsEntries(BinaryStream& stream);
  void processICO(BinaryStream& stream);
  // Sets the pixels whose bit is 1 to white, bottom row first.
  void read1BitICOMask(BinaryStream& stream, Picture& target, int width, int height);
  PictureRef decodeChain(const MemoryBlock& chain, int size);
  // Reads the icon family of the icon reference, if any, into the store.
  void readIconFamily(void* iconRef);
  PictureRef readBitmapEntry(BinaryStream& stream, uint64_t offset, uint64_t size, int colourCount);
};
