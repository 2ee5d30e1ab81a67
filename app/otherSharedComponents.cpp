#include "app/otherSharedComponents.h"

#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"

namespace otherSharedComponents {

CollectionRef iPhotolibrary;

MenuItemRef createMenuItem(const std::string& text, const std::string& tag, const PictureRef& icon,
                           bool checked, bool enabled) {
  MenuItemRef item = MenuItem::Create(text);
  item->Tag = Variant(tag);
  item->Icon = icon;
  item->Enabled = enabled;
  item->Checked = checked;
  return item;
}

void Selected(const MenuItemRef& menu, int32_t index) {
  Deref(menu).CheckOnly(index);
}

std::string iNetSafe(const std::string& name) {
  std::string out = ReplaceAllB(name, " ", "_");
  for (const char* gone : {".", "\"", "'", ","})
    out = ReplaceAllB(out, gone, "");
  return Left(out, 31);
}

std::string EnsureUTF8(const std::string& text, TextEncoding encoding) {
  if (encoding == TextEncoding::None || encoding == TextEncoding::UTF8)
    return text;
  return CFString(text, encoding).StringValue();
}

} // namespace otherSharedComponents
