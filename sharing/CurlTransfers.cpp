#include "sharing/CurlTransfers.h"

// The calls go through a table, which libcurl's checking macros cannot wrap.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "platform/framework/System.h"
#include "platform/framework/SystemLibrary.h"

namespace CurlTransfers {
namespace {

int64_t connectLimitMs = 30000;
int64_t idleLimitMs = 60000;
// No service's answer comes near this; a longer one ends the transfer.
constexpr size_t kMaxReplyBytes = size_t(16) << 20;
size_t replyLimit = kMaxReplyBytes;
std::string caFile;

using Clock = std::chrono::steady_clock;

// libcurl, loaded with the first transfer.
// clang-format off
#define PD_CURL_CALLS(X)                                                                \
  X(curl_easy_cleanup) X(curl_easy_getinfo) X(curl_easy_init) X(curl_easy_setopt)       \
  X(curl_easy_strerror) X(curl_global_init) X(curl_mime_addpart) X(curl_mime_data)      \
  X(curl_mime_filedata) X(curl_mime_free) X(curl_mime_init) X(curl_mime_name)           \
  X(curl_mime_type) X(curl_multi_add_handle) X(curl_multi_info_read) X(curl_multi_init) \
  X(curl_multi_remove_handle) X(curl_multi_setopt) X(curl_multi_socket_action)          \
  X(curl_slist_append) X(curl_slist_free_all)
// clang-format on
struct Curl {
  PD_CURL_CALLS(PD_SYSTEM_FUNCTION)
};
const Curl* lib = nullptr;

// Whether a transfer can start; asked at each one. Transfers under way keep
// the table they started with.
bool load(std::string* why) {
  const Curl* found = PD_SYSTEM_TABLE(Curl, PD_CURL_CALLS, PD_LIBCURL_SONAME, why);
  if (found)
    lib = found;
  return found != nullptr;
}

struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::string body;  // kept alive for the transfer
  std::string reply; // what came back
  std::function<void(Reply)> done;
  curl_off_t lastBytes = -1;
  Clock::time_point lastProgress = Clock::now();
  bool verbose = false;

  ~Transfer() {
    if (easy)
      lib->curl_easy_cleanup(easy);
    if (headers)
      lib->curl_slist_free_all(headers);
    if (mime)
      lib->curl_mime_free(mime);
  }
};

// Taking fewer bytes than were handed ends the transfer with a write error,
// which only a reply over the limit causes.
size_t writeReply(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->reply.size() > replyLimit || n > replyLimit - t->reply.size())
    return 0;
  t->reply.append(data, n);
  return n;
}

bool idleTooLong(const Transfer& t, Clock::time_point now) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(now - t.lastProgress).count() >
         idleLimitMs;
}

// Notes each byte moved, and gives up on a transfer that moved none for the
// idle limit. libcurl calls it only while it works on the transfer: the
// engine's ticker looks at transfers that wait on a silent peer.
int progress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
             curl_off_t ulNow) {
  (void)dlTotal;
  (void)ulTotal;
  auto* t = static_cast<Transfer*>(user);
  const curl_off_t bytes = dlNow + ulNow;
  const auto now = Clock::now();
  if (bytes != t->lastBytes) {
    t->lastBytes = bytes;
    t->lastProgress = now;
    return 0;
  }
  return idleTooLong(*t, now) ? 1 : 0;
}

// Whether a transfer that failed so had sent nothing yet: no address, no
// connection or no secure one was made.
bool beforeSending(CURLcode code) {
  switch (code) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
  case CURLE_COULDNT_CONNECT:
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_SSL_CERTPROBLEM:
  case CURLE_SSL_CACERT_BADFILE:
  case CURLE_UNSUPPORTED_PROTOCOL:
  case CURLE_URL_MALFORMAT:
    return true;
  default:
    return false;
  }
}

// Why a transfer failed, in words that end a sentence.
std::string failureText(CURLcode code) {
  switch (code) {
  case CURLE_OK:
    return {};
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
    return "the service's address could not be found (is the computer online?)";
  case CURLE_COULDNT_CONNECT:
    return "the service could not be reached (the connection was refused)";
  case CURLE_OPERATION_TIMEDOUT:
    return "the service could not be reached in time";
  case CURLE_ABORTED_BY_CALLBACK:
    return IdleLimitText();
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_SSL_CERTPROBLEM:
  case CURLE_SSL_CACERT_BADFILE:
    return "the service's identity could not be verified (a secure connection failed)";
  case CURLE_GOT_NOTHING:
  case CURLE_RECV_ERROR:
  case CURLE_SEND_ERROR:
  case CURLE_PARTIAL_FILE:
    return "the connection to the service was lost";
  case CURLE_READ_ERROR:
    return "the photo file could not be read";
  case CURLE_WRITE_ERROR:
    return "the service's answer was longer than any it gives";
  case CURLE_UNSUPPORTED_PROTOCOL:
  case CURLE_URL_MALFORMAT:
    return "the service's address is not a valid https address";
  default: {
    std::string text = lib->curl_easy_strerror(code);
    if (!text.empty())
      text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
  }
  }
}

// libcurl's trace with every header value and every byte of data left out.
int trace(CURL*, curl_infotype type, char* data, size_t size, void*) {
  std::string text(data, size);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  switch (type) {
  case CURLINFO_TEXT:
    System::DebugLog("curl: " + text);
    break;
  case CURLINFO_HEADER_IN:
  case CURLINFO_HEADER_OUT: {
    // Request and status lines hold the path and query: only their first word goes out.
    std::string shown;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos)
        end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      const size_t colon = line.find(':');
      const size_t space = line.find(' ');
      if (colon != std::string::npos && (space == std::string::npos || colon < space))
        shown += line.substr(0, colon) + ": ***\n";
      else if (!line.empty())
        shown += line.substr(0, space) + " ***\n";
      start = end + 1;
    }
    System::DebugLog(std::string(type == CURLINFO_HEADER_IN ? "curl < " : "curl > ") + shown);
    break;
  }
  default:
    break; // bodies are never logged
  }
  return 0;
}

class Engine : public QObject {
public:
  Engine() {
    lib->curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = lib->curl_multi_init();
    lib->curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Engine::socketEvent);
    lib->curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    lib->curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Engine::timerEvent);
    lib->curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    // The idle limit needs a look now and then while nothing else happens.
    ticker_.setInterval(100);
    QObject::connect(&ticker_, &QTimer::timeout, this, [this] {
      act(CURL_SOCKET_TIMEOUT, 0);
      endSilentTransfers();
    });
  }

  void start(const Request& r, std::function<void(Reply)> done) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->verbose = r.verbose;
    t->easy = lib->curl_easy_init();
    CURL* e = t->easy;
    lib->curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    lib->curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    lib->curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty())
      lib->curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
    lib->curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    lib->curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectLimitMs));
    lib->curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeReply);
    lib->curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    lib->curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    lib->curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &progress);
    lib->curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    if (r.verbose) {
      lib->curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
      lib->curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &trace);
    }
    if (r.method == "POST") {
      lib->curl_easy_setopt(e, CURLOPT_POST, 1L);
      if (!r.parts.empty()) {
        t->mime = lib->curl_mime_init(e);
        for (const Part& p : r.parts) {
          curl_mimepart* part = lib->curl_mime_addpart(t->mime);
          lib->curl_mime_name(part, p.name.c_str());
          if (p.isFile) {
            lib->curl_mime_filedata(part, p.filePath.c_str());
            lib->curl_mime_type(part, "application/octet-stream");
          } else {
            lib->curl_mime_data(part, p.text.data(), p.text.size());
          }
        }
        lib->curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
      } else {
        t->body = r.hasBody ? r.body : std::string();
        lib->curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
        lib->curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(t->body.size()));
      }
    } else {
      lib->curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const std::string& h : r.headers)
      t->headers = lib->curl_slist_append(t->headers, h.c_str());
    if (t->headers)
      lib->curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    lib->curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    transfers_[e] = std::move(t);
    lib->curl_multi_add_handle(multi_, e);
    if (!ticker_.isActive())
      ticker_.start();
  }

  int running() const { return static_cast<int>(transfers_.size()); }

private:
  struct Watch {
    std::unique_ptr<QSocketNotifier> read, write;
  };

  static int socketEvent(CURL*, curl_socket_t s, int what, void* user, void*) {
    auto* self = static_cast<Engine*>(user);
    if (what == CURL_POLL_REMOVE) {
      auto it = self->watches_.find(s);
      if (it != self->watches_.end()) {
        // A notifier may be the one whose signal is running: let Qt delete it later.
        for (auto* n : {it->second.read.release(), it->second.write.release()})
          if (n) {
            n->setEnabled(false);
            n->deleteLater();
          }
        self->watches_.erase(it);
      }
      return 0;
    }
    Watch& w = self->watches_[s];
    auto want = [&](std::unique_ptr<QSocketNotifier>& n, QSocketNotifier::Type type, bool on,
                    int flag) {
      if (on && !n) {
        n = std::make_unique<QSocketNotifier>(static_cast<qintptr>(s), type);
        QObject::connect(n.get(), &QSocketNotifier::activated, self,
                         [self, s, flag] { self->act(s, flag); });
      }
      if (n)
        n->setEnabled(on);
    };
    want(w.read, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT,
         CURL_CSELECT_IN);
    want(w.write, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT,
         CURL_CSELECT_OUT);
    return 0;
  }

  static int timerEvent(CURLM*, long timeoutMs, void* user) {
    auto* self = static_cast<Engine*>(user);
    if (timeoutMs < 0)
      self->timer_.stop();
    else
      self->timer_.start(static_cast<int>(timeoutMs));
    return 0;
  }

  void act(curl_socket_t s, int flags) {
    int still = 0;
    lib->curl_multi_socket_action(multi_, s, flags, &still);
    finishDone();
  }

  // A transfer that waits on a peer that sends nothing (the reply to a whole
  // upload, say) is never shown to the progress function: end it here.
  void endSilentTransfers() {
    const auto now = Clock::now();
    std::vector<CURL*> silent;
    for (const auto& [easy, t] : transfers_)
      if (idleTooLong(*t, now))
        silent.push_back(easy);
    for (CURL* e : silent) {
      lib->curl_multi_remove_handle(multi_, e);
      auto it = transfers_.find(e);
      std::unique_ptr<Transfer> t = std::move(it->second);
      transfers_.erase(it);
      if (t->verbose)
        System::DebugLog("curl: transfer ended: " + IdleLimitText());
      finish(std::move(t), Reply{{}, 0, IdleLimitText()});
    }
    if (transfers_.empty())
      ticker_.stop();
  }

  // Never from inside libcurl's own calls: the handler may start a new transfer.
  void finish(std::unique_ptr<Transfer> t, Reply reply) {
    auto done = std::move(t->done);
    t.reset();
    QTimer::singleShot(0, this, [done = std::move(done), reply = std::move(reply)]() mutable {
      if (done)
        done(std::move(reply));
    });
  }

  void finishDone() {
    int left = 0;
    while (CURLMsg* m = lib->curl_multi_info_read(multi_, &left)) {
      if (m->msg != CURLMSG_DONE)
        continue;
      CURL* e = m->easy_handle;
      const CURLcode code = m->data.result;
      lib->curl_multi_remove_handle(multi_, e);
      auto it = transfers_.find(e);
      if (it == transfers_.end())
        continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      transfers_.erase(it);
      if (t->verbose && code != CURLE_OK)
        System::DebugLog(std::string("curl: transfer failed: ") + lib->curl_easy_strerror(code));
      Reply reply;
      lib->curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &reply.status);
      if (code == CURLE_OK)
        reply.body = std::move(t->reply);
      else
        reply.failure = failureText(code);
      reply.notSent = beforeSending(code);
      finish(std::move(t), std::move(reply));
    }
    if (transfers_.empty())
      ticker_.stop();
  }

  CURLM* multi_ = nullptr;
  QTimer timer_;
  QTimer ticker_;
  std::map<curl_socket_t, Watch> watches_;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

// Made with the first transfer, once libcurl is loaded; it lives as long as
// the process: transfers may end at any time.
Engine* theEngine = nullptr;

Engine& engine() {
  if (!theEngine)
    theEngine = new Engine;
  return *theEngine;
}

} // namespace

void Start(const Request& request, std::function<void(Reply)> done) {
  std::string failure;
  if (request.method != "POST" && request.method != "GET")
    failure = "the service's address is not a valid https address";
  else if (std::string why; !load(&why))
    failure = "the network library is missing (" + why + ")";
  if (!failure.empty()) {
    QTimer::singleShot(0, [done = std::move(done), failure] { done(Reply{{}, 0, failure, true}); });
    return;
  }
  engine().start(request, std::move(done));
}

int Running() {
  return theEngine ? theEngine->running() : 0;
}

void SetTimeoutsForTesting(int64_t connectMs, int64_t idleMs) {
  connectLimitMs = connectMs > 0 ? connectMs : 30000;
  idleLimitMs = idleMs > 0 ? idleMs : 60000;
}

int64_t IdleLimitMs() {
  return idleLimitMs;
}

std::string IdleLimitText() {
  const int64_t seconds = (idleLimitMs + 999) / 1000;
  return "the service sent nothing for " + std::to_string(seconds) +
         (seconds == 1 ? " second" : " seconds");
}

void SetReplyLimitForTesting(size_t bytes) {
  replyLimit = bytes > 0 ? bytes : kMaxReplyBytes;
}

void SetCAFileForTesting(const std::string& path) {
  caFile = path;
}

} // namespace CurlTransfers
