// The web addresses an update uses: only https ones are fetched or opened.
#pragma once

#include <string>

namespace UpdateAddresses {

// An absolute https address with a host.
bool IsSecure(const std::string& address);
// The last part of the address's path, decoded; "" when it is not one plain file name.
std::string FileName(const std::string& address);

} // namespace UpdateAddresses
