// Localisable constants: texts looked up by "Owner.kName" with the English
// text as the default, and placeholder replacement without regard to case.
#pragma once

#include <string>

namespace Localization {

// The text of key in language ("" is the user's current language), or english
// when there is no translation.
std::string Text(const std::string& key, const std::string& english,
                 const std::string& language = "");
// Registers a translation (localisation resources and tests).
void SetText(const std::string& language, const std::string& key, const std::string& text);
void ClearTexts();
std::string CurrentLanguage(); // "en" unless set
void SetCurrentLanguage(const std::string& language);

// Replaces every placeholder ("<filename>", ...) in text, ignoring case.
std::string ReplacePlaceholder(const std::string& text, const std::string& placeholder,
                               const std::string& value);

} // namespace Localization

// A localisable constant of an owner, e.g.
//   PD_LOCALIZED(kOpacity, "EffectModuleSharedConstants.kOpacity", "Opacity:");
// declares std::string kOpacity(const std::string& language = ""). The ";" is
// required, so that the formatter keeps each declaration on its own lines.
#define PD_LOCALIZED(name, key, english)                                                           \
  inline std::string name(const std::string& language = "") {                                      \
    return Localization::Text(key, english, language);                                             \
  }                                                                                                \
  static_assert(true, "PD_LOCALIZED ends with ;")
