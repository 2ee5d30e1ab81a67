// The OAuth 1.0 client of the uploaders: HMAC-SHA1 request signing (RFC
// 5849), the request-token and access-token requests of the three-legged
// log-in, and the token record for storage. It shows nothing and tells its
// window what happened through four events. Secrets are never logged.
// GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sharing/CURL.h"

class oAuthClass {
public:
  virtual ~oAuthClass() = default;

  std::string callBackURL;
  std::string consumerKey;
  std::string consumerSecret;
  std::string realm;
  std::string token;
  std::string tokenSecret;
  std::string verifier;
  std::string baseString;
  std::string keyChainID;

  int32_t status() const { return mstatus; }

  virtual void resetAuthData();
  // Each ends, once its reply is in, by raising exactly one of
  // receivedRequestToken (receivedAccessToken), Error or displayHTMLPage.
  virtual void getRequestToken(const std::string& url, const std::string& method);
  virtual void getAccessToken(const std::string& url, const std::string& method);
  // Signs one request: adds the oauth_* parameters, the signature among
  // them, to params and answers the Authorization header's value.
  virtual std::string generateAuthorizationHeader(const std::string& method, const std::string& url,
                                                  FormFields& params);
  // source 0 signs the data pairs, 1 the text form fields; placement 1 puts
  // the oauth_* parameters into an Authorization header, 0 into form
  // fields, 2 into data pairs.
  virtual void signCURLObject(CURL& request, int32_t placement, int32_t source);
  virtual bool hasAccessToken();
  virtual std::string getSecureInformation();
  virtual void setSecureInformation(const std::string& record);

  // Events.
  std::function<void(const std::string& text)> displayHTMLPage;
  std::function<void(const std::string& message, const FormFields* response)> Error;
  std::function<void()> receivedAccessToken;
  std::function<void()> receivedRequestToken;

  // The HMAC-SHA1 signature (Base64) of a request's parameters; base
  // receives the signature base string.
  static std::string Signature(const std::string& method, const std::string& url,
                               const FormFields& params, const std::string& consumerSecret,
                               const std::string& tokenSecret, std::string* base);
  // The percent-encoding of RFC 5849 section 3.6.
  static std::string Encode(const std::string& text);
  // Fixes the clock (seconds since 1970) and the nonce (tests); empty functions restore them.
  static void SetClockForTesting(std::function<int64_t()> clock);
  static void SetNonceForTesting(std::function<std::string()> nonce);

  // The site label of the token records.
  static constexpr const char* kSiteLabel = "PlumDuvida";

private:
  void raiseError(const std::string& message, const FormFields* response);
  // Sends a token request and raises the event its reply calls for.
  void run(const CURLRef& request, bool requestToken);
  CURLRef pending_; // the token request under way
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  int32_t mstatus = 0;
};
