/*
 * Turns a request's method, address, headers and fields into a CurlTransfers request, then
 * interprets what comes back. Callers fill the fields first, because Execute reads them when
 * called. The reply arrives later in a callback that stores body, status and failure and
 * classifies the body before the caller's handler runs. The parsers and Problem read that stored
 * state, so they are meaningful only from then on. A masked text of the request is built alongside
 * for the debug log and is never run.
 */
#include "sharing/CURL.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>

#include "platform/framework/System.h"
#include "platform/framework/URLComponent.h"
#include "sharing/CurlTransfers.h"

namespace {

constexpr const char* kMask = "***";

std::string lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // plain char can give for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string encodedPairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty())
      out += '&';
    // Encoding both sides keeps a "&" or "=" inside a value from splitting it: the pair a, "1&2"
    // becomes a=1%262.
    out += EncodeURLComponent(name) + "=" + EncodeURLComponent(value);
  }
  return out;
}

std::string decode(const std::string& text) {
  return QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

// Expects the reader on the element's start tag and returns true on its matching end tag.
// Malformed or cut-off input makes atEnd true first, so the loop ends and false spreads up through
// every caller.
bool readElement(QXmlStreamReader& r, XmlElement& e, int depth) {
  e.name = r.name().toString().toStdString();
  for (const QXmlStreamAttribute& a : r.attributes())
    e.attributes[a.name().toString().toStdString()] = a.value().toString().toStdString();
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      // Bounds the recursion against deeply nested replies. The root has depth 0, so an element at
      // depth 65 is still read, but a child inside it fails the whole parse.
      if (depth > 64)
        return false;
      XmlElement child;
      if (!readElement(r, child, depth + 1))
        return false;
      e.children.push_back(std::move(child));
    } else if (r.isCharacters()) {
      // Text arrives in pieces around the children and is joined: <a>x<b>y</b>z</a> gives a the
      // text "xz", and b keeps "y".
      e.text += r.text().toString().toStdString();
    } else if (r.isEndElement()) {
      return true;
    }
  }
  return false;
}

} // namespace

// A missing attribute and an empty one both give "".
std::string XmlElement::Attribute(const std::string& key) const {
  auto it = attributes.find(key);
  return it == attributes.end() ? "" : it->second;
}

void CURL::addHeader(const std::string& name, const std::string& value) {
  Header.emplace_back(name, value);
}

void CURL::addData(const std::string& name, const std::string& value) {
  Data.emplace_back(name, value);
}

void CURL::addFile(const std::string& name, const FolderItemRef& file) {
  // Only the reference is kept here; the path is asked for in Execute. A null reference makes this
  // an empty text field, since the file member alone tells the two kinds apart.
  formData.push_back({name, "", file});
}

void CURL::addFormData(const std::string& name, const std::string& value) {
  formData.push_back({name, value, nullptr});
}

bool CURL::AddressAllowed(const std::string& url) {
  const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  // An address without a host is refused before its scheme counts.
  if (!u.isValid() || u.host().isEmpty())
    return false;
  const QString scheme = u.scheme().toLower();
  if (scheme == "https")
    return true;
  const QString host = u.host().toLower();
  return scheme == "http" && (host == "localhost" || host == "::1" || host.startsWith("127."));
}

// Field names, header names and file paths stay readable; parameter, text field and header values
// become the mask.
void CURL::buildCommand() {
  const std::string method = lower(Method);
  command = "curl";
  auto add = [this](const std::string& arg) { command += " " + arg; };
  // The address without its query: the query holds values.
  auto bare = [](const std::string& url) {
    const size_t q = url.find('?');
    return q == std::string::npos ? url : url.substr(0, q) + "?" + kMask;
  };
  if (method == "post") {
    add("--request");
    add("POST");
    add(bare(URL));
    if (!Data.empty()) {
      add("--data");
      add(kMask);
    }
    for (const FormField& f : formData) {
      if (f.file) {
        add("--form");
        add(f.name + "=@" + f.file->NativePath() + ";type=application/octet-stream");
      } else {
        add("--form-string");
        add(f.name + "=" + kMask);
      }
    }
    if (!formData.empty()) {
      add("-H");
      add("Expect:");
    }
  } else if (method == "get") {
    add(Data.empty() ? bare(URL) : bare(URL) + "?" + kMask);
  }
  for (const auto& h : Header) {
    add("--header");
    add(h.first + ": " + kMask);
  }
  add(verbose ? "--verbose" : "--silent");
}

void CURL::Execute(std::function<void()> done) {
  buildCommand();
  CurlTransfers::Request r;
  const std::string method = lower(Method);
  // An empty method is how an unusable request is marked: CurlTransfers::Start answers it with a
  // failure instead of sending.
  r.method = method == "post" ? "POST" : method == "get" ? "GET" : "";
  r.verbose = verbose;
  r.url = URL;
  if (r.method == "POST") {
    if (!Data.empty()) {
      r.hasBody = true;
      r.body = encodedPairs(Data);
    }
    for (const FormField& f : formData) {
      CurlTransfers::Part p;
      p.name = f.name;
      if (f.file) {
        p.isFile = true;
        p.filePath = f.file->NativePath();
      } else {
        p.text = f.text;
      }
      r.parts.push_back(std::move(p));
    }
    // No "100-continue" round trip before the body.
    if (!formData.empty())
      r.headers.push_back("Expect:");
  } else if (r.method == "GET" && !Data.empty()) {
    r.url += "?" + encodedPairs(Data);
  }
  for (const auto& [name, value] : Header)
    r.headers.push_back(name + ": " + value);
  if (!AddressAllowed(URL)) {
    System::DebugLog("Not sent: the address is neither https nor http on this computer.");
    // Clearing the method lets a refused address take the ordinary reply path, so done still runs,
    // later, with failure and notSent set.
    r.method.clear();
  }
  if (verbose)
    System::DebugLog(command);
  running_ = true;
  // The callback's copy keeps this object alive until the reply is in. shared_from_this throws
  // unless a shared_ptr already owns the object.
  std::shared_ptr<CURL> self = shared_from_this();
  CurlTransfers::Start(r, [self, done = std::move(done)](CurlTransfers::Reply reply) {
    self->running_ = false;
    self->result = std::move(reply.body);
    self->httpStatus = reply.status;
    self->failure = std::move(reply.failure);
    self->notSent = reply.notSent;
    self->resultType = Classify(self->result);
    // An OAuth reply can carry tokens, so not even its size is logged; other replies show only
    // size and kind.
    if (self->verbose)
      System::DebugLog(self->resultType == kOAuth || self->result.empty()
                           ? std::string("reply: ") + kMask
                           : "reply of " + std::to_string(self->result.size()) + " bytes, kind " +
                                 std::to_string(self->resultType));
    if (done)
      done();
  });
}

std::string CURL::Problem(const std::string& service) const {
  std::string sentence;
  // The order matters: a failed transfer also has an empty result, and an error status often comes
  // with a web page, so the more telling cause is tested first.
  if (!failure.empty())
    sentence = failure;
  else if (httpStatus == 401 || httpStatus == 403)
    sentence = service + " refused the log-in (HTTP " + std::to_string(httpStatus) + ")";
  else if (httpStatus >= 400)
    sentence = service + " answered with an error (HTTP " + std::to_string(httpStatus) + ")";
  else if (result.empty())
    sentence = service + " sent an empty answer";
  else if (resultType == kHTML)
    sentence = service + " answered with a web page instead of its data";
  else
    sentence = service + "'s answer could not be read";
  // Index 0 exists because each branch above leaves a non-empty sentence.
  sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  return sentence + ".";
}

int32_t CURL::Classify(const std::string& reply) {
  // Only a "{" as the very first byte counts, so an array or leading white space falls through to
  // the later tests.
  if (!reply.empty() && reply[0] == '{')
    return kJSON;
  const std::string low = lower(reply);
  if (low.rfind("<?xml", 0) == 0)
    return kXML;
  // Tested before HTML, so a page that mentions "oauth_" counts as OAuth and stays masked in the
  // log.
  if (low.find("oauth_") != std::string::npos)
    return kOAuth;
  if (low.find("<html") != std::string::npos)
    return kHTML;
  return kOther;
}

FormFields CURL::ParseFormFields(const std::string& source, bool decodeNames) {
  std::string text = source;
  const size_t q = text.find('?');
  if (q != std::string::npos) {
    text = text.substr(q + 1);
    const size_t q2 = text.find('?');
    if (q2 != std::string::npos)
      text = text.substr(0, q2);
  }
  FormFields out;
  if (text.empty())
    return out;
  size_t start = 0;
  // With "<=", a trailing "&" yields one last empty field, which is skipped below; substr still
  // accepts a start equal to the size.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos)
      end = text.size();
    const std::string field = text.substr(start, end - start);
    const size_t eq = field.find('=');
    std::string name = eq == std::string::npos ? field : field.substr(0, eq);
    std::string value;
    if (eq != std::string::npos) {
      // The value ends at a second "=": "a=b=c" gives a the value "b". A field without "=" gets an
      // empty value.
      const size_t eq2 = field.find('=', eq + 1);
      value = field.substr(eq + 1, eq2 == std::string::npos ? std::string::npos : eq2 - eq - 1);
    }
    // Percent escapes are decoded only after splitting, so an encoded "&" or "=" stays part of its
    // value. A "+" is left as it is.
    if (!field.empty())
      out[decodeNames ? decode(name) : name] = decode(value);
    start = end + 1;
  }
  return out;
}

std::optional<QJsonObject> CURL::JSONResult() const {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(result), &error);
  // An empty reply fails to parse, and a valid array is refused too. The stored resultType is not
  // consulted.
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    return std::nullopt;
  return doc.object();
}

std::optional<XmlElement> CURL::XMLResult() const {
  QXmlStreamReader r(QByteArray::fromStdString(result));
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      XmlElement root;
      if (!readElement(r, root, 0))
        return std::nullopt;
      // Nothing but white space and comments may follow the root.
      while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
          return std::nullopt;
      }
      // Input running out after the root's end tag is tolerated because the root is already
      // complete; other parse errors discard it.
      if (r.hasError() && r.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return std::nullopt;
      return root;
    }
  }
  return std::nullopt;
}

FormFields CURL::oAuthResult() const {
  // Names are decoded too, and an empty reply gives an empty map.
  return ParseFormFields(result);
}
