/*
 * Finds a picture by walking down from the shell's resources folder one name at a time, and can
 * keep what it finds. Kept relies on Open for the lookup and the log line, and only successes stay
 * cached.
 */
#include "app/menus/ResourcePictures.h"

#include <map>
#include <set>

#include "app/menus/IApplicationShell.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/System.h"

namespace ResourcePictures {

namespace {

std::string joined(const std::vector<std::string>& path) {
  std::string out;
  for (const std::string& part : path)
    out += (out.empty() ? "" : "/") + part;
  return out;
}

} // namespace

PictureRef Open(const std::vector<std::string>& path) {
  FolderItemRef item;
  if (IApplicationShell* shell = IApplicationShell::Installed())
    item = shell->ResourcesFolder();
  // A missing step turns item to nil and the remaining steps leave it so; no installed shell ends
  // the same way.
  for (const std::string& part : path)
    item = item ? item->Child(part) : nullptr;
  PictureRef picture = item ? OpenResourcePicture(*item) : nullptr;
  if (!picture) {
    static std::set<std::string> reported;
    // Without an item there is no native path, so the parts are joined instead: {"Icons",
    // "Crop.png"} is reported as "Icons/Crop.png".
    const std::string where = item ? item->NativePath() : joined(path);
    if (reported.insert(where).second)
      System::DebugLog("Unable to open the picture " + where + " of the resources folder");
  }
  return picture;
}

PictureRef Kept(const std::vector<std::string>& path) {
  static std::map<std::vector<std::string>, PictureRef> kept;
  // The lookup adds a nil entry for a new path. A failed Open leaves it nil, so the next call
  // tries again.
  PictureRef& picture = kept[path];
  if (!picture)
    picture = Open(path);
  return picture;
}

} // namespace ResourcePictures
