// Who signs the program: the id of the key built into it that its updates
// must be signed with. The software update fills it in with its key.
#pragma once

#include <string>

namespace CodeSigning {

// "" while the program has no built-in key.
std::string BuiltInKeyID();

} // namespace CodeSigning
