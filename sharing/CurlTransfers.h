// Transfers through libcurl's multi interface on the GUI event loop (socket
// notifiers and one timer), so that a transfer never blocks the loop. Every
// transfer verifies the peer's certificate and host name, speaks only http
// and https, follows no redirect, and gives up after a while without a
// connection or without a byte either way (the wait for the reply included),
// which reads as an empty reply with its reason. GUI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace CurlTransfers {

struct Part {
  std::string name;
  std::string text;     // a text part's value
  std::string filePath; // a file part's path (then text is unused)
  bool isFile = false;
};

struct Request {
  std::string method; // "GET" or "POST"
  std::string url;
  std::vector<std::string> headers; // "Name: value"
  bool hasBody = false;             // POST with a form-encoded body
  std::string body;
  std::vector<Part> parts; // multipart form, in order
  bool verbose = false;    // libcurl's trace, masked, to the debug log
};

struct Reply {
  std::string body;    // "" for a failed transfer
  long status = 0;     // the HTTP status, 0 when none came
  std::string failure; // why the transfer failed, in plain words; "" when it did not
  bool notSent = false; // the request certainly never reached the service
};

// Starts the transfer; done runs later on the GUI loop with the reply, never
// from inside Start.
void Start(const Request& request, std::function<void(Reply reply)> done);
// Transfers under way.
int Running();

// Limits: no connection within connectMs, or no byte either way for idleMs.
// Tests shorten them; 0 restores 30 s and 60 s.
void SetTimeoutsForTesting(int64_t connectMs, int64_t idleMs);
// The idle limit in force, for every wait on a service, and why a wait ended
// at it, in words that end a sentence ("the service sent nothing for 60 seconds").
int64_t IdleLimitMs();
std::string IdleLimitText();
// The longest reply taken, 16 MiB; tests lower it, 0 restores it. A longer
// reply ends as a failed transfer.
void SetReplyLimitForTesting(size_t bytes);
// A CA bundle to trust instead of the system's (tests); "" restores it.
void SetCAFileForTesting(const std::string& path);

} // namespace CurlTransfers
