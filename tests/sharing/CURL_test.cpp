/*
 * Checks CURL in two ways: its parsing, classifying and wording on replies set by hand, and its
 * transfers against a FakeService on 127.0.0.1. A transfer test fills in a request, hands it to
 * run(), which turns the GUI loop until the callback comes, then reads the request's fields and
 * often what the service recorded. Limits, timeouts and the CA file are set through static
 * CurlTransfers calls that outlast one request, so the tests that change them set them back.
 */
#include "sharing/CURL.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>

#include "FakeService.h"
#include "platform/framework/SystemLibrary.h"
#include "sharing/CurlTransfers.h"

namespace {

// Execute reports through its callback while the GUI loop turns, so the wait has to run that loop.
// After 8 seconds without a callback the expectation fails but does not stop the test: the caller
// goes on and checks the request as it stands.
CURLRef run(const CURLRef& request) {
  bool done = false;
  request->Execute([&] { done = true; });
  EXPECT_TRUE(RunLoopUntil([&] { return done; }, 8000));
  return request;
}

TEST(CURLClassify, ReplyKinds) {
  // The rows pin which rule wins. A brace as the very first byte makes JSON even with oauth_token
  // inside, and one leading space is enough to lose it. Markup holding oauth_token is kOAuth
  // before it is kHTML, and tag names match in either case.
  struct Case {
    const char* reply;
    int32_t kind;
  } cases[] = {
      {"{\"oauth_token\":1}", CURL::kJSON},
      {" {\"a\":1}", CURL::kOther},
      {"<?XML version=\"1.0\"?><a/>", CURL::kXML},
      {"<html>oauth_token</html>", CURL::kOAuth},
      {"<HTML><body>x</body></html>", CURL::kHTML},
      {"", CURL::kOther},
      {"oauth_token=a&oauth_token_secret=b&oauth_callback_confirmed=true", CURL::kOAuth},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CURL::Classify(c.reply), c.kind) << c.reply;
}

TEST(CURLForm, OAuthResultRules) {
  CURL r;
  r.result = "oauth_token=a%20b&x=1=2&x=3&oauth_callback_confirmed=true";
  FormFields f = r.oAuthResult();
  EXPECT_EQ(f["oauth_token"], "a b");
  EXPECT_EQ(f["x"], "3");
  EXPECT_EQ(f.size(), 3u);
  // A whole callback address works too: the fields start after the first question mark, and a
  // second one ends them, so the verifier is v and not v?rest.
  r.result = "https://h.test/cb?oauth_token=t&oauth_verifier=v?rest";
  f = r.oAuthResult();
  EXPECT_EQ(f["oauth_verifier"], "v");
  EXPECT_EQ(CURL::ParseFormFields("a=1=2")["a"], "1");
  EXPECT_EQ(CURL::ParseFormFields("single")["single"], "");
}

TEST(CURLAddresses, OnlyHttpsOrLoopbackHttp) {
  EXPECT_TRUE(CURL::AddressAllowed("https://api.twitter.com/x"));
  EXPECT_TRUE(CURL::AddressAllowed("http://127.0.0.1:8080/x"));
  EXPECT_TRUE(CURL::AddressAllowed("http://localhost/x"));
  EXPECT_FALSE(CURL::AddressAllowed("http://api.twitter.com/x"));
  EXPECT_FALSE(CURL::AddressAllowed("ftp://127.0.0.1/x"));
  EXPECT_FALSE(CURL::AddressAllowed("file:///etc/passwd"));
}

TEST(CURLTransport, SendsWhatWasAddedAsReceived) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  QTemporaryDir dir;
  const QString path = dir.filePath("my, \"odd\" photo.jpg");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Since 7 is odd, the pattern runs through all 256 byte values, zero and line ends included,
  // before it repeats. A stop at a zero byte or a change of line ends would show in the length or
  // the SHA-1 below.
  QByteArray bytes(70000, '\0');
  for (int i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 7);
  f.write(bytes);
  f.close();

  auto get = std::make_shared<CURL>();
  get->Method = "GET";
  get->URL = service.Base() + "/echo";
  get->addData("q", "a b");
  get->addData("x", "1&2");
  run(get);
  EXPECT_EQ(get->result, "echo");

  auto post = std::make_shared<CURL>();
  post->Method = "POST";
  post->URL = service.Base() + "/echo";
  // In curl's -F syntax a leading @ or < reads a file and ;type= sets a content type. As form text
  // all of it has to arrive literally.
  post->addFormData("status", "@bob");
  post->addFormData("second", "<x;type=text/plain $HOME `ls` \\ \"q\"\n");
  post->addFile("media[]", FolderItem::FromPath(path.toStdString()));
  post->addHeader("X-One", "1");
  post->addHeader("X-Two", "2");
  run(post);

  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["query"].toString(), "q=a%20b&x=1%262");
  const QJsonObject& p = requests[1];
  // libcurl can add Expect: 100-continue to a larger post by itself, and then waits for the
  // server's go-ahead before it sends the body.
  EXPECT_FALSE(p["headers"].toObject().contains("Expect"));
  EXPECT_EQ(p["headers"].toObject()["X-Two"].toString(), "2");
  const QJsonArray parts = p["parts"].toArray();
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0].toObject()["name"].toString(), "status");
  EXPECT_EQ(parts[0].toObject()["text"].toString(), "@bob");
  EXPECT_EQ(parts[1].toObject()["text"].toString(), "<x;type=text/plain $HOME `ls` \\ \"q\"\n");
  EXPECT_EQ(parts[2].toObject()["name"].toString(), "media[]");
  EXPECT_EQ(parts[2].toObject()["bytes"].toInt(), bytes.size());
  EXPECT_EQ(parts[2].toObject()["sha1"].toString(),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
  // The debug text shows no value.
  EXPECT_EQ(post->command.find("@bob"), std::string::npos);
  EXPECT_NE(post->command.find("--form-string status=***"), std::string::npos);
}

// The echo answers the four bytes "echo".
TEST(CURLTransport, AReplyLongerThanTheLimitIsRefusedWithItsReason) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  // The limit is inclusive: four bytes against 3 give an empty result and the reason, against 4
  // the whole reply and no reason.
  const struct {
    size_t limit;
    const char* result;
    const char* failure;
  } cases[] = {{3, "", "the service's answer was longer than any it gives"}, {4, "echo", ""}};
  for (const auto& c : cases) {
    CurlTransfers::SetReplyLimitForTesting(c.limit);
    auto get = std::make_shared<CURL>();
    get->Method = "GET";
    get->URL = service.Base() + "/echo";
    run(get);
    CurlTransfers::SetReplyLimitForTesting(0);
    EXPECT_EQ(get->result, c.result) << c.limit;
    EXPECT_EQ(get->failure, c.failure) << c.limit;
  }
}

TEST(CURLTransport, PostBodyJoinsThePairs) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  auto post = std::make_shared<CURL>();
  post->Method = "post";
  post->URL = service.Base() + "/echo";
  post->addData("a", "1 2");
  post->addData("b", "=");
  run(post);
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The separators stay bare while the values are encoded: the value = becomes %3D and cannot be
  // taken for a separator.
  EXPECT_EQ(requests[0]["body"].toString(), "a=1%202&b=%3D");
}

struct FailureCase {
  const char* mode;
  bool upload;         // a POST of a whole photo file, else a GET
  bool waits;          // the transfer waits long enough for the loop to run meanwhile
  const char* failure; // why, as the reply says
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase; without it a failing row is printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.mode << (c.upload ? " upload" : "");
}

class CURLFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CURLFailures, ReadAsTheEmptyReplyWithTheirReason) {
  // libcurl's own timers end before the idle limit: the wait for a reply
  // must still end at that limit.
  CurlTransfers::SetTimeoutsForTesting(300, 600);
  // The service outlives the wait that run() allows.
  FakeService service(GetParam().mode, false, 20);
  ASSERT_TRUE(service.Running());
  QTemporaryDir dir;
  const QString photo = dir.filePath("photo.jpg");
  QFile file(photo);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(256 * 1024, 'p'));
  file.close();
  auto request = std::make_shared<CURL>();
  request->Method = GetParam().upload ? "POST" : "GET";
  request->URL = service.Base() + (GetParam().upload ? "/me/photos" : "/echo");
  if (GetParam().upload)
    request->addFile("image", FolderItem::FromPath(photo.toStdString()));
  // The loop keeps handling input while the transfer waits.
  int ticks = 0;
  // Were Execute to block until the reply, done would already hold at RunLoopUntil's first look,
  // the loop would not turn and ticks would stay 0.
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(20);
  run(request);
  CurlTransfers::SetTimeoutsForTesting(0, 0);
  EXPECT_FALSE(request->Running());
  EXPECT_EQ(request->result, "");
  EXPECT_EQ(request->resultType, CURL::kOther);
  EXPECT_EQ(request->failure, GetParam().failure);
  // In each mode the failure comes after the request went out, so neither flag may claim that
  // nothing happened: a photo might have been posted.
  EXPECT_FALSE(request->notSent) << "the request reached the service";
  EXPECT_FALSE(request->Refused()) << "what came of it is not known";
  if (GetParam().waits) {
    EXPECT_GT(ticks, 0);
  }
}

// "stall" takes the whole request, then answers nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, CURLFailures,
    ::testing::Values(FailureCase{"closed", false, false, "the connection to the service was lost"},
                      FailureCase{"stall", false, true, "the service sent nothing for 1 second"},
                      FailureCase{"stall", true, true, "the service sent nothing for 1 second"}),
    [](const auto& info) {
      // GoogleTest wants unique names of letters, digits and underscores. The suffix keeps the two
      // stall rows apart: closedGet, stallGet, stallUpload.
      return std::string(info.param.mode) + (info.param.upload ? "Upload" : "Get");
    });

TEST(CURLTransport, ProblemsReadAsSentencesNamingTheService) {
  // A failure text goes before the status: it is capitalised and closed with a full stop, so the
  // second 500 row tells of the lost connection. That row does not count as refused, while the 500
  // with a complete body does.
  struct Case {
    long status;
    const char* failure;
    const char* reply;
    const char* problem;
    bool refused; // the service refused for certain
    bool notSent = false;
  } cases[] = {
      {0, "the service could not be reached (the connection was refused)", "",
       "The service could not be reached (the connection was refused).", true, true},
      {401, "", "<html>no</html>", "Facebook refused the log-in (HTTP 401).", true},
      {500, "", "oops", "Facebook answered with an error (HTTP 500).", true},
      // An error status whose body broke off: the break is what is told.
      {500, "the connection to the service was lost", "", "The connection to the service was lost.",
       false},
      {200, "", "", "Facebook sent an empty answer.", false},
      {200, "", "<html><body>Service page</body></html>",
       "Facebook answered with a web page instead of its data.", false},
      {200, "", "{not json", "Facebook's answer could not be read.", false},
  };
  for (const Case& c : cases) {
    CURL request;
    request.httpStatus = c.status;
    request.failure = c.failure;
    request.result = c.reply;
    request.resultType = CURL::Classify(c.reply);
    request.notSent = c.notSent;
    EXPECT_EQ(request.Problem("Facebook"), c.problem) << c.status << " " << c.reply;
    EXPECT_EQ(request.Refused(), c.refused) << c.status << " " << c.reply;
  }
}

TEST(CURLTransport, NoServerAndARefusedAddressReadEmpty) {
  auto refused = std::make_shared<CURL>();
  refused->Method = "GET";
  refused->URL = "http://example.com/x"; // plain http off this computer: never sent
  run(refused);
  EXPECT_EQ(refused->result, "");
  EXPECT_TRUE(refused->notSent);
  auto nobody = std::make_shared<CURL>();
  nobody->Method = "GET";
  nobody->URL = "http://127.0.0.1:9/x";
  run(nobody);
  EXPECT_EQ(nobody->result, "");
  EXPECT_TRUE(nobody->notSent) << "no connection, nothing sent";
}

// Without the network library nothing leaves, and the reason names it.
TEST(CURLTransport, WithoutTheNetworkLibraryNothingIsSent) {
  const SystemLibrary::ScopedMissingLibrary missing(PD_LIBCURL_SONAME);
  auto post = std::make_shared<CURL>();
  post->Method = "POST";
  post->URL = "http://127.0.0.1:9/me/photos";
  run(post);
  const std::string soname = PD_LIBCURL_SONAME;
  // The soname comes twice: once in the reason's own words and once at the start of the dynamic
  // loader's message, whose wording is glibc's.
  EXPECT_EQ(post->failure, "the network library is missing (" + soname +
                               " cannot be loaded: " + soname +
                               ": cannot open shared object file: No such file or directory)");
  EXPECT_TRUE(post->notSent);
  EXPECT_TRUE(post->Refused());
}

TEST(CURLTransport, HttpsWithTheTestCaAndAnUntrustedCertificate) {
  FakeService service("ok", true);
  // The constructor returns before it starts the server when a certificate cannot be made, so
  // Running() is false and the test is skipped, not failed.
  if (!service.Running())
    GTEST_SKIP() << "openssl could not make the test certificates";
  auto untrusted = std::make_shared<CURL>();
  untrusted->Method = "GET";
  untrusted->URL = service.Base() + "/echo";
  // The server's CA was made a moment ago and is in no trust store, so the TLS handshake fails
  // before any HTTP is sent.
  run(untrusted);
  EXPECT_EQ(untrusted->result, "");
  EXPECT_TRUE(untrusted->notSent) << "no request before the peer is trusted";

  CurlTransfers::SetCAFileForTesting(service.CAFile());
  auto trusted = std::make_shared<CURL>();
  trusted->Method = "GET";
  trusted->URL = service.Base() + "/echo";
  run(trusted);
  CurlTransfers::SetCAFileForTesting("");
  EXPECT_EQ(trusted->result, "echo");
}

TEST(CURLReaders, JsonAndXml) {
  CURL r;
  r.result = "{\"id\": 7}";
  ASSERT_TRUE(r.JSONResult());
  r.result = "{bad";
  EXPECT_FALSE(r.JSONResult());
  // The line breaks and blanks around photoid must not become children: rsp has exactly one.
  r.result = "<?xml version=\"1.0\"?>\n<rsp stat=\"ok\">\n <photoid>51</photoid>\n</rsp>";
  const auto root = r.XMLResult();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Attribute("stat"), "ok");
  ASSERT_EQ(root->children.size(), 1u);
  EXPECT_EQ(root->children[0].text, "51");
  // The a element is still open when rsp closes, so there is no tree at all, not a partial one.
  r.result = "<?xml version=\"1.0\"?><rsp><a></rsp>";
  EXPECT_FALSE(r.XMLResult());
}

} // namespace
