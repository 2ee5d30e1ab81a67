// The Script Manager's script variables: here only the language of the
// system script, from the user's locale.
#pragma once

#include <functional>

enum : short { smSystemScript = -1 };
enum : short { smScriptLang = 28 };
enum : long { langUnspecified = 32767 };

// For smSystemScript and smScriptLang the platform's language code of the
// current locale (langEnglish 0, langFrench 1, ..., langWelsh 128, ...;
// langUnspecified for a language without a code); 0 for anything else.
long GetScriptVariable(short script, short selector);

// Replaces the locale's language code (tests); an empty function restores it.
void SetScriptLanguageForTesting(std::function<long()> language);
