#include "platform/framework/Localization.h"

#include <map>
#include <mutex>

#include "platform/framework/Text.h"

namespace {
std::mutex gMutex;
std::map<std::string, std::string> gTexts; // "language\nkey" -> text
std::string gLanguage = "en";
} // namespace

std::string Localization::Text(const std::string& key, const std::string& english,
                               const std::string& language) {
  std::lock_guard lock(gMutex);
  const std::string& lang = language.empty() ? gLanguage : language;
  auto it = gTexts.find(lang + "\n" + key);
  return it == gTexts.end() ? english : it->second;
}

void Localization::SetText(const std::string& language, const std::string& key,
                           const std::string& text) {
  std::lock_guard lock(gMutex);
  gTexts[language + "\n" + key] = text;
}

void Localization::ClearTexts() {
  std::lock_guard lock(gMutex);
  gTexts.clear();
}

std::string Localization::CurrentLanguage() {
  std::lock_guard lock(gMutex);
  return gLanguage;
}

void Localization::SetCurrentLanguage(const std::string& language) {
  std::lock_guard lock(gMutex);
  gLanguage = language.empty() ? "en" : language;
}

std::string Localization::ReplacePlaceholder(const std::string& text, const std::string& placeholder,
                                             const std::string& value) {
  return ReplaceAll(text, placeholder, value);
}
