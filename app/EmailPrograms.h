// The e-mail programs the user can prefer: the text shown for each and the
// name App.usersEmailApp and the preference "usersEmailApp" keep.
#pragma once

#include <iterator>

struct EmailProgram {
  const char* caption;
  const char* name;
};

inline constexpr EmailProgram kEmailPrograms[] = {{"Apple Mail", "Mail"},
                                                  {"Microsoft Entourage", "Entourage"},
                                                  {"Bare Bones Mailsmith", "Mailsmith"},
                                                  {"Eudora", "Eudora"},
                                                  {"GyazMail", "GyazMail"}};
inline constexpr int kEmailProgramCount = static_cast<int>(std::size(kEmailPrograms));
