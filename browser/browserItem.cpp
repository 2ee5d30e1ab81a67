/*
 * Resolves an entry to its file, whether it holds a file or a volume, and asks the system for that
 * file's icon. The entry owns the icon reference and releases it when it is destroyed.
 */
#include "browser/browserItem.h"

#include "document/VolumeItem.h"
#include "platform/carbon/IconFamilies.h"

browserItem::browserItem(const FolderItemRef& f) {
  if (!f)
    return;
  Name = f->Name();
  item = Variant(f);
}

browserItem::~browserItem() {
  if (iconRef)
    ReleaseIconRef(iconRef);
}

FolderItemRef browserItem::File() const {
  if (auto f = item.As<FolderItem>())
    return f;
  if (auto v = item.As<VolumeItem>())
    return v->myRef;
  return nullptr;
}

void browserItem::GetIconRef() {
  // A fetch that failed leaves iconRef null, so the next call tries again; one that succeeded is
  // not repeated.
  if (iconRef)
    return;
  FolderItemRef file = File();
  if (!file)
    return;
  FSRef ref;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(file->NativePath().c_str()), &ref, nullptr) != 0)
    return;
  const FSCatalogInfoBitmap kWhichInfo = 0x0008181E;
  FSCatalogInfo info;
  HFSUniStr255 name;
  if (FSGetCatalogInfo(&ref, kWhichInfo, &info, &name, nullptr, nullptr) != 0)
    return;
  SInt16 label = 0;
  GetIconRefFromFileInfo(&ref, name.length, name.unicode, kWhichInfo, &info, 0, &iconRef, &label);
}

bool browserItem::Visible() const {
  FolderItemRef file = File();
  return file ? file->Visible() : true;
}
