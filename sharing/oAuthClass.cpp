/*
 * Carries a log-in through the states in mstatus: 0 has no token, 1 a request token, 2 an access
 * token from the service, 3 one restored from a stored record. getRequestToken and getAccessToken
 * sign a request and hand it to run, whose reply handler stores the token pair and advances the
 * state before it raises an event. Between the two calls the owner must set verifier. Signing
 * reads token, tokenSecret and verifier straight from the fields, so a change to them affects the
 * next request signed.
 */
#include "sharing/oAuthClass.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/framework/URLComponent.h"
#include "sharing/secureSitePasswords.h"

namespace {

std::function<int64_t()>& clockSource() {
  static std::function<int64_t()> f;
  return f;
}

std::function<std::string()>& nonceSource() {
  static std::function<std::string()> f;
  return f;
}

std::string makeNonce() {
  if (nonceSource())
    return nonceSource()();
  std::string out;
  // bounded(26) gives 0 to 25, so each character is a letter from a to z.
  for (int i = 0; i < 32; ++i)
    out += static_cast<char>('a' + QRandomGenerator::system()->bounded(26));
  return out;
}

int64_t now() {
  return clockSource() ? clockSource()() : QDateTime::currentSecsSinceEpoch();
}

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The reply text with the values of the token fields left out.
std::string withoutTokens(const std::string& reply) {
  // For "oauth_token=abc&x=1" the first field ends at 15 and is cut to "oauth_token=", the second
  // starts at 16 and is copied, and the result is "oauth_token=&x=1". A field without "=" is
  // copied unchanged.
  std::string out;
  size_t start = 0;
  while (start <= reply.size()) {
    size_t end = reply.find('&', start);
    if (end == std::string::npos)
      end = reply.size();
    std::string field = reply.substr(start, end - start);
    const size_t eq = field.find('=');
    if (eq != std::string::npos) {
      const std::string name = field.substr(0, eq);
      if (name == "oauth_token" || name == "oauth_token_secret")
        field = name + "=";
    }
    out += field;
    if (end < reply.size())
      out += '&';
    start = end + 1;
  }
  return out;
}

} // namespace

std::string oAuthClass::Encode(const std::string& text) {
  return EncodeURLComponent(text);
}

void oAuthClass::SetClockForTesting(std::function<int64_t()> f) {
  clockSource() = std::move(f);
}

void oAuthClass::SetNonceForTesting(std::function<std::string()> f) {
  nonceSource() = std::move(f);
}

// Consumer key, callback and realm stay, as they belong to the program and not to one log-in.
// getRequestToken calls this first, so that no old token secret enters the key of its signature.
void oAuthClass::resetAuthData() {
  mstatus = 0;
  token.clear();
  tokenSecret.clear();
  verifier.clear();
}

void oAuthClass::raiseError(const std::string& message, const FormFields* response) {
  if (Error)
    Error(message, response);
}

void oAuthClass::getRequestToken(const std::string& url, const std::string& method) {
  resetAuthData();
  auto request = std::make_shared<CURL>();
  request->URL = url;
  request->Method = method;
  request->addData("oauth_callback", callBackURL);
  signCURLObject(*request, 1, 0);
  // The callback already travels in the Authorization header, where signCURLObject puts each
  // oauth_ parameter; Data was only the way to get it signed.
  request->Data.clear();
  run(request, true);
}

// Runs only in state 1. The verifier must be set by then, since generateAuthorizationHeader leaves
// out the token too when there is none.
void oAuthClass::getAccessToken(const std::string& url, const std::string& method) {
  if (mstatus >= 2)
    return raiseError("oAuthError: Calling getAccessToken, when we already have one", nullptr);
  if (mstatus == 0)
    return raiseError("oAuthError: Calling getAccessToken, before we have a request token.",
                      nullptr);
  auto request = std::make_shared<CURL>();
  request->URL = url;
  request->Method = method;
  signCURLObject(*request, 1, 0);
  run(request, false);
}

void oAuthClass::run(const CURLRef& request, bool requestToken) {
  pending_ = request;
  // life_ ends with this object, so the weak pointer tells the handler whether members may still
  // be touched. It has to be tested before the first use of one.
  std::weak_ptr<int> alive = life_;
  request->Execute([this, request, alive, requestToken] {
    if (alive.expired())
      return; // the client's window is gone: the reply is dropped
    pending_.reset();
    if (request->resultType != CURL::kOAuth) {
      if (displayHTMLPage)
        displayHTMLPage(request->result);
      return;
    }
    const FormFields reply = request->oAuthResult();
    auto t = reply.find("oauth_token");
    auto s = reply.find("oauth_token_secret");
    auto confirmed = reply.find("oauth_callback_confirmed");
    // A request token counts only if the service also confirmed the callback; an access token
    // reply needs just the two token fields.
    const bool good = t != reply.end() && s != reply.end() &&
                      (!requestToken || (confirmed != reply.end() && confirmed->second == "true"));
    if (!good)
      return raiseError(std::string("oAuthError: An error occured while getting ") +
                            (requestToken ? "request" : "access") +
                            " token: " + withoutTokens(request->result),
                        &reply);
    token = t->second;
    tokenSecret = s->second;
    // The state changes before the event, because a handler may call getAccessToken or
    // hasAccessToken at once and both look at mstatus.
    mstatus = requestToken ? 1 : 2;
    const auto& event = requestToken ? receivedRequestToken : receivedAccessToken;
    if (event)
      event();
  });
}

std::string oAuthClass::generateAuthorizationHeader(const std::string& method,
                                                    const std::string& url, FormFields& params) {
  params["oauth_nonce"] = makeNonce();
  params["oauth_timestamp"] = std::to_string(now());
  params["oauth_signature_method"] = "HMAC-SHA1";
  params["oauth_version"] = "1.0";
  params["oauth_consumer_key"] = consumerKey;
  // Both or neither are sent. On the request-token step both are empty after resetAuthData, so the
  // request carries only the consumer's own parameters.
  if (!verifier.empty() && !token.empty()) {
    params["oauth_verifier"] = verifier;
    params["oauth_token"] = token;
  }
  // A signature left in params by an earlier signing must not become part of the text being
  // signed.
  params.erase("oauth_signature");
  const std::string signature =
      Signature(method, url, params, consumerSecret, tokenSecret, &baseString);
  params["oauth_signature"] = signature;

  // oauth_* names are unreserved text: their order is that of their encoded form.
  std::string header = "OAuth ";
  if (!realm.empty())
    header += "realm=\"" + realm + "\", ";
  std::string items;
  for (const auto& [name, value] : params)
    if (startsWith(name, "oauth_") && name != "oauth_signature")
      items += (items.empty() ? "" : ", ") + Encode(name) + "=\"" + Encode(value) + "\"";
  header += items + ", oauth_signature=\"" + Encode(signature) + "\"";
  return header;
}

std::string oAuthClass::Signature(const std::string& method, const std::string& url,
                                  const FormFields& params, const std::string& consumerSecret,
                                  const std::string& tokenSecret, std::string* base) {
  // Sorted by encoded name (names are unique).
  std::vector<std::pair<std::string, std::string>> encoded;
  for (const auto& [name, value] : params)
    encoded.emplace_back(Encode(name), Encode(value));
  std::sort(encoded.begin(), encoded.end());
  std::string parameters;
  for (const auto& [name, value] : encoded)
    parameters += (parameters.empty() ? "" : "&") + name + "=" + value;
  std::string upper = method;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The joined parameters are encoded a second time: a=1 and b=2 join as "a=1&b=2" and enter the
  // text as "a%3D1%26b%3D2", so the only bare "&" signs are the two between method, address and
  // parameters.
  const std::string text = upper + "&" + Encode(url) + "&" + Encode(parameters);
  if (base)
    *base = text;
  // The "&" stays when there is no token secret yet: a consumer secret "abc" alone gives the key
  // "abc&".
  const std::string key = Encode(consumerSecret) + "&" + Encode(tokenSecret);
  return QMessageAuthenticationCode::hash(QByteArray::fromStdString(text),
                                          QByteArray::fromStdString(key), QCryptographicHash::Sha1)
      .toBase64()
      .toStdString();
}

void oAuthClass::signCURLObject(CURL& request, int32_t placement, int32_t source) {
  std::string method = request.Method;
  for (char& c : method)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  FormFields params;
  if (source == 0) {
    for (const auto& [name, value] : request.Data)
      params[name] = value;
  } else if (source == 1) {
    for (const CURL::FormField& f : request.formData)
      if (!f.file)
        params[f.name] = f.text;
  }
  const std::string header = generateAuthorizationHeader(method, request.URL, params);
  switch (placement) {
  case 1:
    request.addHeader("Authorization", header);
    break;
  case 0:
  case 2:
    // params also holds the request's own signed fields, which the request already has; the name
    // test keeps them from being added twice.
    for (const auto& [name, value] : params)
      if (startsWith(name, "oauth_")) {
        if (placement == 0)
          request.addFormData(name, value);
        else
          request.addData(name, value);
      }
    break;
  default:
    break;
  }
}

bool oAuthClass::hasAccessToken() {
  return mstatus == 2 || mstatus == 3;
}

std::string oAuthClass::getSecureInformation() {
  secureSitePasswords record(kSiteLabel, "");
  record.token = token;
  record.tokenSecret = tokenSecret;
  record.verifier = verifier;
  return record.operator_convert();
}

// A record that can't be decoded changes nothing. State 3 needs the verifier as well as the token
// pair, because later signatures include the token only when a verifier is present.
void oAuthClass::setSecureInformation(const std::string& text) {
  secureSitePasswords record(kSiteLabel, text);
  if (!record.decoded)
    return;
  token = record.token;
  tokenSecret = record.tokenSecret;
  verifier = record.verifier;
  if (!token.empty() && !tokenSecret.empty() && !verifier.empty())
    mstatus = 3;
}
