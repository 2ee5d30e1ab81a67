// The framework's encoding of a text for one part of a web address.
#pragma once

#include <string>
#include <string_view>

// Every byte but the unreserved letters, digits and "-._~" as "%XX"
// (upper-case hex); the text's bytes are taken as they are (UTF-8).
std::string EncodeURLComponent(std::string_view text);
