/*
 * Checks the OAuth 1.0 signing of oAuthClass and its exchange of tokens with a service. The
 * signing tests fix the clock and the nonce, so that whole headers and signatures can be compared
 * as text. The request tests talk to a FakeService and run the event loop until a callback has
 * fired. In between stands the client's status: 0 without tokens, 1 with a request token, 2 with
 * an access token just received and 3 with one read back from a saved record. The calls have to
 * follow that order, and a call in the wrong state ends in the Error callback.
 */
#include "sharing/oAuthClass.h"

#include <gtest/gtest.h>

#include "FakeService.h"

namespace {

// The clock and nonce hooks belong to the class, not to one client, so TearDown has to take them
// out again. A fixed nonce left behind would fail the test that wants two different ones.
class OAuthFixed : public ::testing::Test {
protected:
  void SetUp() override {
    oAuthClass::SetClockForTesting([] { return int64_t{1300000000}; });
    oAuthClass::SetNonceForTesting([] { return std::string("abcdefghijklmnopqrstuvwxyzabcdef"); });
    client.consumerKey = "ck";
    client.consumerSecret = "cs";
  }
  void TearDown() override {
    oAuthClass::SetClockForTesting(nullptr);
    oAuthClass::SetNonceForTesting(nullptr);
  }
  oAuthClass client;
};

TEST(OAuthSignature, ReproducesTheRfcExample) {
  // The fields are listed out of order on purpose of the check: the base string has to begin with
  // file, the first name when sorted.
  const FormFields params{{"file", "vacation.jpg"},
                          {"size", "original"},
                          {"oauth_consumer_key", "dpf43f3p2l4k3l03"},
                          {"oauth_token", "nnpp935s01sl7vtp"},
                          {"oauth_signature_method", "HMAC-SHA1"},
                          {"oauth_timestamp", "137131202"},
                          {"oauth_nonce", "chapoH"}};
  std::string base;
  // Signature returns plain Base64, here ending in "=". In an Authorization header the same kind
  // of value is percent-encoded, so the "=" shows up there as %3D.
  EXPECT_EQ(oAuthClass::Signature("GET", "http://photos.example.net/photos", params,
                                  "kd94hf93k423kf44", "pfkkdhi9sl3r4s00", &base),
            "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
  EXPECT_EQ(base.rfind("GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26", 0),
            0u);
}

TEST_F(OAuthFixed, SignsTheCredentialCheckAndTheRequestToken) {
  client.token = "tok";
  client.tokenSecret = "ts";
  client.verifier = "ver";
  CURL check;
  check.Method = "GET";
  check.URL = "https://api.example.test/1/account/verify_credentials.json";
  check.addData("skip_status", "true");
  // The arguments 1, 0 put the OAuth fields into an Authorization header; the form test passes 0,
  // 1 and finds them in formData instead. The request's own skip_status does not appear in the
  // header.
  client.signCURLObject(check, 1, 0);
  ASSERT_EQ(check.Header.size(), 1u);
  EXPECT_EQ(check.Header[0].first, "Authorization");
  EXPECT_EQ(check.Header[0].second,
            "OAuth oauth_consumer_key=\"ck\", oauth_nonce=\"abcdefghijklmnopqrstuvwxyzabcdef\", "
            "oauth_signature_method=\"HMAC-SHA1\", oauth_timestamp=\"1300000000\", "
            "oauth_token=\"tok\", oauth_verifier=\"ver\", oauth_version=\"1.0\", "
            "oauth_signature=\"d9PqJGcfvCvYpDgx05bhEiPkTs0%3D\"");

  oAuthClass fresh;
  fresh.consumerKey = "ck";
  fresh.consumerSecret = "cs";
  fresh.callBackURL = "oob";
  CURL request;
  request.Method = "POST";
  request.URL = "https://api.example.test/oauth/request_token";
  request.addData("oauth_callback", "oob");
  fresh.signCURLObject(request, 1, 0);
  EXPECT_NE(
      request.Header[0].second.find("oauth_signature=\"a6fwcR6zvV%2FP%2FogLkxAQG%2FY%2FM24%3D\""),
      std::string::npos);
  // The header lists its fields by name, so oauth_callback comes before oauth_consumer_key.
  EXPECT_EQ(request.Header[0].second.rfind("OAuth oauth_callback=\"oob\", oauth_consumer_key", 0),
            0u);
  // The base string opens with the method, and the four letters of "POST" put the first "&" at
  // index 4.
  EXPECT_EQ(fresh.baseString.find("&"), 4u);
}

TEST(OAuthEncoding, FollowsTheRfc) {
  // A space becomes %20 and not "+", "*" is encoded while "~" is left alone, and the two UTF-8
  // bytes of the accented letter are encoded one by one.
  EXPECT_EQ(oAuthClass::Encode("a b*~+&=\xC3\xA9"), "a%20b%2A~%2B%26%3D%C3%A9");
}

TEST_F(OAuthFixed, HeaderRulesForRealmTokenAndKey) {
  FormFields params;
  client.realm = "Photos";
  client.token = "tok"; // no verifier: neither is sent
  // The call fills params as well as returning the header, which is how the count below can tell
  // that no verifier was added.
  const std::string header = client.generateAuthorizationHeader("GET", "https://x.test/a", params);
  EXPECT_EQ(header.rfind("OAuth realm=\"Photos\", oauth_consumer_key=", 0), 0u);
  EXPECT_EQ(header.find("oauth_token"), std::string::npos);
  EXPECT_EQ(params.count("oauth_verifier"), 0u);
  client.realm.clear();
  const std::string plain = client.generateAuthorizationHeader("GET", "https://x.test/a", params);
  EXPECT_EQ(plain.rfind("OAuth oauth_consumer_key=", 0), 0u);
}

TEST_F(OAuthFixed, FormPlacementAddsTheOAuthFieldsAfterTheSignedOnes) {
  CURL post;
  post.Method = "post";
  post.URL = "https://up.test/services/upload";
  post.addFormData("title", "T");
  post.addFormData("description", "D");
  client.signCURLObject(post, 0, 1);
  // No token is set, so six OAuth fields join the two of the form: consumer key, nonce, signature
  // method, timestamp, version and signature.
  ASSERT_GE(post.formData.size(), 8u);
  EXPECT_EQ(post.formData[0].name, "title");
  EXPECT_EQ(post.formData[1].name, "description");
  bool signature = false;
  for (const auto& f : post.formData)
    signature |= f.name == "oauth_signature" && f.text.find('=') != std::string::npos;
  EXPECT_TRUE(signature); // in its Base64 form
  // The form's own fields are signed too; "description=D" stands in the base string with its "="
  // encoded as %3D.
  EXPECT_NE(client.baseString.find("description%3DD"), std::string::npos);
}

// Two headers made back to back can carry the same timestamp, so the nonce alone has to tell the
// requests apart. This test does not use the fixture, as it needs the real nonce source.
TEST(OAuthNonce, DiffersWithinOneSecond) {
  oAuthClass client;
  FormFields a, b;
  client.generateAuthorizationHeader("GET", "https://x.test/", a);
  client.generateAuthorizationHeader("GET", "https://x.test/", b);
  EXPECT_EQ(a["oauth_nonce"].size(), 32u);
  EXPECT_NE(a["oauth_nonce"], b["oauth_nonce"]);
  for (char c : a["oauth_nonce"])
    EXPECT_TRUE(c >= 'a' && c <= 'z');
}

TEST(OAuthStates, AccessTokenInTheWrongStateSendsNothing) {
  oAuthClass client;
  std::string message;
  client.Error = [&](const std::string& m, const FormFields* r) {
    message = m;
    EXPECT_EQ(r, nullptr);
  };
  // The message is there as soon as the call returns, without the event loop running, and the
  // fields pointer is null because there is no reply to hand over.
  client.getAccessToken("http://127.0.0.1:9/none", "POST");
  EXPECT_EQ(message, "oAuthError: Calling getAccessToken, before we have a request token.");
  // A record is token, secret, verifier and the marker PD, separated by two spaces each. With all
  // of them present the client counts as having an access token.
  client.setSecureInformation("a  b  c  PD");
  EXPECT_EQ(client.status(), 3);
  EXPECT_TRUE(client.hasAccessToken());
  client.getAccessToken("http://127.0.0.1:9/none", "POST");
  EXPECT_EQ(message, "oAuthError: Calling getAccessToken, when we already have one");
}

TEST(OAuthStates, RecordsReadBackOrLeaveTheClientAlone) {
  oAuthClass client;
  client.setSecureInformation("");
  EXPECT_EQ(client.status(), 0);
  // The four spaces are two separators around an empty verifier. The token is still taken over,
  // but the status stays 0.
  client.setSecureInformation("tok  sec    PD"); // empty verifier
  EXPECT_EQ(client.token, "tok");
  EXPECT_EQ(client.verifier, "");
  EXPECT_EQ(client.status(), 0);
  // With a verifier the record is complete, so another client that reads it back reaches status 3.
  client.verifier = "v";
  const std::string record = client.getSecureInformation();
  oAuthClass other;
  other.setSecureInformation(record);
  EXPECT_EQ(other.tokenSecret, "sec");
  EXPECT_EQ(other.status(), 3);
  client.resetAuthData();
  EXPECT_EQ(client.status(), 0);
  EXPECT_TRUE(client.token.empty());
}

TEST(OAuthRequests, TokenExchangeAgainstTheFakeService) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  oAuthClass client;
  client.consumerKey = "ck";
  client.consumerSecret = "cs";
  client.callBackURL = "oob";
  int requestTokens = 0, accessTokens = 0;
  client.receivedRequestToken = [&] { ++requestTokens; };
  client.receivedAccessToken = [&] { ++accessTokens; };
  client.getRequestToken(service.Base() + "/oauth/request_token", "POST");
  ASSERT_TRUE(RunLoopUntil([&] { return requestTokens == 1; }));
  EXPECT_EQ(client.status(), 1);
  EXPECT_EQ(client.token, "reqtok");
  // The verifier has to be set between the two requests, because the second one sends it. It is
  // kept when the access token replaces the request token.
  client.verifier = "1234567";
  client.getAccessToken(service.Base() + "/oauth/access_token", "POST");
  ASSERT_TRUE(RunLoopUntil([&] { return accessTokens == 1; }));
  EXPECT_EQ(client.status(), 2);
  EXPECT_EQ(client.token, "acctok");
  EXPECT_EQ(client.verifier, "1234567");
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const QJsonObject& r : requests)
    EXPECT_TRUE(r["signature_ok"].toBool());
  EXPECT_EQ(requests[0]["oauth"].toObject()["oauth_callback"].toString(), "oob");
  EXPECT_FALSE(requests[0].contains("body")); // the callback travels in the header only
  EXPECT_EQ(requests[1]["oauth"].toObject()["oauth_verifier"].toString(), "1234567");
}

TEST(OAuthRequests, AReplyWithoutConfirmationIsAnErrorWithoutTokens) {
  FakeService service("missing");
  ASSERT_TRUE(service.Running());
  oAuthClass client;
  std::string message;
  client.Error = [&](const std::string& m, const FormFields*) { message = m; };
  client.getRequestToken(service.Base() + "/oauth/request_token", "POST");
  ASSERT_TRUE(RunLoopUntil([&] { return !message.empty(); }));
  // Both tokens came back empty, so the status stays 0 and getAccessToken would still be refused.
  EXPECT_EQ(message, "oAuthError: An error occured while getting request token: "
                     "oauth_token=&oauth_token_secret=");
  EXPECT_EQ(client.status(), 0);
}

TEST(OAuthRequests, AnHtmlReplyIsHandedOverWhole) {
  FakeService service("html");
  ASSERT_TRUE(service.Running());
  oAuthClass client;
  std::string page;
  // An HTML reply goes to this callback as it came.
  client.displayHTMLPage = [&](const std::string& p) { page = p; };
  client.getRequestToken(service.Base() + "/oauth/request_token", "POST");
  ASSERT_TRUE(RunLoopUntil([&] { return !page.empty(); }));
  EXPECT_EQ(page, "<html><body>Service page</body></html>");
}

} // namespace
