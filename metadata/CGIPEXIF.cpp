#include "metadata/CGIPEXIF.h"

#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/Text.h"

std::optional<Date> CGIPEXIF::OriginalDate() const {
  const auto key = std::make_shared<CFString>(
      CFNamedConstantString("kCGImagePropertyExifDateTimeOriginal"), true);
  if (!HasKey(key))
    return std::nullopt;
  CFTypeRef value = GetValue(key);
  // A value of another kind than text reads as an empty date text.
  const std::string text = CFGetTypeID(value) == CFStringGetTypeID()
                               ? CFString::ConvertToString(value, true)
                               : std::string();
  auto field = [&](int start, int count) { return SafeInt(Val(Mid(text, start, count))); };
  return Date(field(1, 4), field(6, 2), field(9, 2), field(12, 2), field(15, 2), field(18, 2));
}
