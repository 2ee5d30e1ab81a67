/*
 * Maps the user's locale to a numeric language code and hands it out as a script variable.
 * GetScriptVariable answers a single pair of arguments, first from a replacement function if one
 * is set, otherwise from a default-constructed QLocale. localeCode decides the languages whose
 * code depends on script or territory and leaves the rest to the table in plainCode. Both public
 * functions reach the replacement function under one mutex.
 */
#include "platform/carbon/ScriptManager.h"

#include <QLocale>
#include <mutex>
#include <unordered_map>

namespace {

// Guards gLanguage. It is not recursive and is held while the replacement function runs, so that
// function must not call SetScriptLanguageForTesting or ask GetScriptVariable for the language.
std::mutex gMutex;
std::function<long()> gLanguage;

// Languages whose code does not depend on the script or the region.
long plainCode(QLocale::Language language) {
  // Built once, on the first call, and only read afterwards, so concurrent callers need no lock of
  // their own.
  static const std::unordered_map<int, long> codes = {
      {QLocale::English, 0},
      // The C and POSIX locale: English texts and United States formats.
      {QLocale::C, 0},
      {QLocale::French, 1},
      {QLocale::German, 2},
      {QLocale::Italian, 3},
      {QLocale::Dutch, 4},
      {QLocale::Swedish, 5},
      {QLocale::Spanish, 6},
      {QLocale::Danish, 7},
      {QLocale::Portuguese, 8},
      {QLocale::NorwegianBokmal, 9},
      {QLocale::NorwegianNynorsk, 9},
      {QLocale::Hebrew, 10},
      {QLocale::Japanese, 11},
      {QLocale::Arabic, 12},
      {QLocale::Finnish, 13},
      {QLocale::Greek, 14},
      {QLocale::Icelandic, 15},
      {QLocale::Maltese, 16},
      {QLocale::Turkish, 17},
      {QLocale::Croatian, 18},
      {QLocale::Urdu, 20},
      {QLocale::Hindi, 21},
      {QLocale::Thai, 22},
      {QLocale::Korean, 23},
      {QLocale::Lithuanian, 24},
      {QLocale::Polish, 25},
      {QLocale::Hungarian, 26},
      {QLocale::Estonian, 27},
      {QLocale::Latvian, 28},
      {QLocale::NorthernSami, 29},
      {QLocale::Faroese, 30},
      {QLocale::Persian, 31},
      {QLocale::Russian, 32},
      {QLocale::Irish, 35},
      {QLocale::Albanian, 36},
      {QLocale::Romanian, 37},
      {QLocale::Czech, 38},
      {QLocale::Slovak, 39},
      {QLocale::Slovenian, 40},
      {QLocale::Yiddish, 41},
      {QLocale::Serbian, 42},
      {QLocale::Macedonian, 43},
      {QLocale::Bulgarian, 44},
      {QLocale::Ukrainian, 45},
      {QLocale::Belarusian, 46},
      {QLocale::Uzbek, 47},
      {QLocale::Kazakh, 48},
      {QLocale::Armenian, 51},
      {QLocale::Georgian, 52},
      {QLocale::Kyrgyz, 54},
      {QLocale::Tajik, 55},
      {QLocale::Turkmen, 56},
      {QLocale::Pashto, 59},
      {QLocale::Kurdish, 60},
      {QLocale::Kashmiri, 61},
      {QLocale::Sindhi, 62},
      {QLocale::Tibetan, 63},
      {QLocale::Nepali, 64},
      {QLocale::Sanskrit, 65},
      {QLocale::Marathi, 66},
      {QLocale::Bengali, 67},
      {QLocale::Assamese, 68},
      {QLocale::Gujarati, 69},
      {QLocale::Punjabi, 70},
      {QLocale::Odia, 71},
      {QLocale::Malayalam, 72},
      {QLocale::Kannada, 73},
      {QLocale::Tamil, 74},
      {QLocale::Telugu, 75},
      {QLocale::Sinhala, 76},
      {QLocale::Burmese, 77},
      {QLocale::Khmer, 78},
      {QLocale::Lao, 79},
      {QLocale::Vietnamese, 80},
      {QLocale::Indonesian, 81},
      {QLocale::Filipino, 82},
      {QLocale::Amharic, 85},
      {QLocale::Tigrinya, 86},
      {QLocale::Oromo, 87},
      {QLocale::Somali, 88},
      {QLocale::Swahili, 89},
      {QLocale::Kinyarwanda, 90},
      {QLocale::Rundi, 91},
      {QLocale::Nyanja, 92},
      {QLocale::Malagasy, 93},
      {QLocale::Esperanto, 94},
      {QLocale::Welsh, 128},
      {QLocale::Basque, 129},
      {QLocale::Catalan, 130},
      {QLocale::Latin, 131},
      {QLocale::Quechua, 132},
      {QLocale::Guarani, 133},
      {QLocale::Aymara, 134},
      {QLocale::Tatar, 135},
      {QLocale::Uyghur, 136},
      {QLocale::Dzongkha, 137},
      {QLocale::Javanese, 138},
      {QLocale::Sundanese, 139},
  };
  const auto it = codes.find(static_cast<int>(language));
  // A language without an entry gives 32767 rather than 0, because 0 is the code for English.
  return it == codes.end() ? langUnspecified : it->second;
}

long localeCode(const QLocale& locale) {
  const QLocale::Script script = locale.script();
  switch (locale.language()) {
  case QLocale::Chinese: {
    // Script or territory alone is enough for 19: Chinese in Hong Kong gives 19 even in the
    // simplified script, while simplified Chinese in Singapore gives 33.
    const QLocale::Territory t = locale.territory();
    const bool traditional = script == QLocale::TraditionalHanScript || t == QLocale::Taiwan ||
                             t == QLocale::HongKong || t == QLocale::Macao;
    return traditional ? 19 : 33;
  }
  case QLocale::Dutch:
    return locale.territory() == QLocale::Belgium ? 34 : 4;
  case QLocale::Azerbaijani:
    // Only the Arabic script gives 50; Latin, Cyrillic and any other script fall to 49.
    return script == QLocale::ArabicScript ? 50 : 49;
  case QLocale::Romanian:
    return locale.territory() == QLocale::Moldova ? 53 : 37;
  case QLocale::Mongolian:
    return script == QLocale::MongolianScript ? 57 : 58;
  case QLocale::Malay:
    return script == QLocale::ArabicScript ? 84 : 83;
  default:
    return plainCode(locale.language());
  }
}

} // namespace

// The 0 for an unsupported pair equals the code for English, so the value alone does not tell a
// caller whether the pair was known.
long GetScriptVariable(short script, short selector) {
  if (script != smSystemScript || selector != smScriptLang)
    return 0;
  {
    // The lock covers the call itself, so the function cannot be replaced while it runs. The inner
    // block releases it before the locale is read.
    std::lock_guard lock(gMutex);
    if (gLanguage)
      return gLanguage();
  }
  // A default-constructed QLocale follows QLocale::setDefault if the program called it, and the
  // system locale otherwise.
  return localeCode(QLocale());
}

void SetScriptLanguageForTesting(std::function<long()> language) {
  std::lock_guard lock(gMutex);
  gLanguage = std::move(language);
}
