#include "document/PlumoraDocument.h"

void PlumoraDocument::GeneratePreviews(int32_t, int32_t) {}

void PlumoraDocument::ResetPreviews() {
  PreviewBefore = PreviewBase = PreviewAfter = nullptr;
}

FolderItemRef PlumoraDocument::PastedImage(const std::string& name) const {
  for (const FolderItemRef& folder : {tFile, File}) {
    if (!folder)
      continue;
    FolderItemRef f = folder->Child(name);
    if (f && f->Exists())
      return f;
  }
  return nullptr;
}

bool PlumoraDocument::PastedImage(const std::string& name, const FolderItemRef& file) {
  const FolderItemRef folder = tFile ? tFile : File;
  if (!folder || !FolderItem::IsPlainName(name))
    return false;
  if (!file) {
    released_.insert(name);
    return true;
  }
  FolderItemRef target = folder->Child(name);
  if (!file->Exists() || file->Directory() || !file->IsReadable())
    return false;
  std::error_code same;
  if (std::filesystem::equivalent(file->path(), target->path(), same)) {
    released_.erase(name);
    return true;
  }
  FolderItemRef part = folder->Child("." + name + ".part");
  if (!file->CopyTo(*part)) {
    part->Delete();
    return false;
  }
  if (target->Exists() && !target->Delete()) {
    part->Delete();
    return false;
  }
  if (!part->Rename(name))
    return false;
  released_.erase(name);
  return true;
}

void PlumoraDocument::RemoveReleasedPastedImages() {
  for (const std::string& name : released_) {
    for (const FolderItemRef& folder : {tFile, File})
      if (folder)
        if (FolderItemRef f = folder->Child(name); f && f->Exists() && !f->Directory())
          f->Delete();
  }
  released_.clear();
}
