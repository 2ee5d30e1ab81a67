/*
 * Looks up the kind text of a roll by its localization key at each call.
 */
#include "browser/IBrowserPhotoLibrary.h"

#include "platform/framework/Localization.h"

namespace BrowserPhotoLibrary {
std::string kTypeAsString() {
  return Localization::Text("iPhotoRoll.kTypeAsString", "iPhoto Event", "");
}
} // namespace BrowserPhotoLibrary
