// The addresses of the sharing services: each host a setting of the
// installation (empty: the service's documented https address), refused
// unless it is https, or http on this computer. GUI thread only.
#pragma once

#include <string>

namespace ServiceHosts {

// The host of a setting ("https://api.twitter.com", no trailing "/"); "" with
// error set when the setting is not an address the transport may reach.
std::string Host(const char* key, std::string& error);
// A path setting without a leading "/" (a folder's with its trailing one);
// the documented path when empty.
std::string Path(const char* key, bool folder);
// Whether url lies on the host of a setting (same scheme, host and port).
bool OnHost(const std::string& url, const char* key);

} // namespace ServiceHosts
