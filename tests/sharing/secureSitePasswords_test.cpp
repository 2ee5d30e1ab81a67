/*
 * Checks how a service's tokens are written as one record, read back and stored.
 * secureSitePasswords turns token, secret and verifier into a record and back, while loadSaved
 * fetches a record from the SecretStore and moves an older one out of the preferences if the store
 * has none. The Tokens tests install a store in memory, so they do not depend on the desktop's
 * keyring. The SecretService tests use the real store: one runs this same program again inside a
 * private session bus, where SecretServiceChild does the saving and loading.
 */
#include "sharing/secureSitePasswords.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "foundation_bridge/CFPreferences.h"
#include "foundation_bridge/CFString.h"
#include "sharing/SecretStore.h"

namespace {

class Tokens : public ::testing::Test {
protected:
  void SetUp() override {
    store = std::make_shared<MemorySecretStore>();
    SecretStore::Install(store);
  }
  void TearDown() override {
    // Setting a null value removes the key. The preferences are shared between tests, unlike the
    // store, which is made anew for each.
    CFPreferences::SetValue(std::make_shared<CFString>("smellyFeet"), nullptr);
    CFPreferences::Synchronize();
    SecretStore::Install(nullptr);
  }
  std::shared_ptr<MemorySecretStore> store;
};

TEST_F(Tokens, CurrentFormRoundTrip) {
  secureSitePasswords r("PlumDuvida", "");
  // An empty record leaves decoded false, but the object can still be filled in and converted to a
  // record.
  EXPECT_FALSE(r.decoded);
  EXPECT_EQ(r.passedKey, "PlumDuvida");
  r.token = "t";
  r.tokenSecret = "s";
  r.verifier = "v";
  ASSERT_TRUE(secureSitePasswords::saveToKeychain("plumDuvida.flickr", r.operator_convert()));
  secureSitePasswords back("PlumDuvida",
                           secureSitePasswords::loadSaved("plumDuvida.flickr", "smellyFeet"));
  EXPECT_TRUE(back.decoded);
  EXPECT_EQ(back.token, "t");
  EXPECT_EQ(back.verifier, "v");
  // The last field has to be the marker PD; three good values with another marker are refused.
  secureSitePasswords wrong("PlumDuvida", "t  s  v  XX");
  EXPECT_FALSE(wrong.decoded);
}

TEST_F(Tokens, OlderFormMovesFromThePreferencesUnchanged) {
  secureSitePasswords probe("PlumDuvida", "");
  // The key of the older form depends on a network interface's hardware address. It is empty where
  // there is none, and then no older record can be made.
  const std::string key = probe.OlderFormKey();
  if (key.empty())
    GTEST_SKIP() << "no network interface with a hardware address";
  const std::string older =
      secureSitePasswords::MakeOlderFormForTesting("tok  sec  ver  PD", key, 17);
  CFPreferences::StringValue("smellyFeet") = older;
  CFPreferences::Synchronize();
  EXPECT_EQ(secureSitePasswords::loadSaved("plumDuvida.flickr", "smellyFeet"), older);
  // The store receives the older text as it was, not converted to the current form, and the
  // preference is emptied.
  EXPECT_EQ(store->items["plumDuvida.flickr"], older);
  EXPECT_EQ(CFPreferences::StringValue("smellyFeet", ""), "");
  secureSitePasswords read("PlumDuvida", older);
  EXPECT_TRUE(read.decoded);
  EXPECT_EQ(read.tokenSecret, "sec");
  std::string upper = older;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Letter case does not matter when the older form is read.
  EXPECT_TRUE(secureSitePasswords("PlumDuvida", upper).decoded);
  std::string damaged = older;
  // Whatever the last character was, it is replaced by a different one, so the record is certain
  // to be damaged.
  damaged[damaged.size() - 1] = damaged[damaged.size() - 1] == '0' ? '1' : '0';
  EXPECT_FALSE(secureSitePasswords("PlumDuvida", damaged).decoded);
}

TEST_F(Tokens, LoadSavedTable) {
  // A stored item wins over a leftover preference, which is cleared. If the store refuses to save,
  // the old value is still returned and the preference stays, so the token is not lost.
  struct Case {
    const char* name;
    bool item;
    const char* preference;
    bool refuse;
    const char* expect;
    bool preferenceLeft;
  } cases[] = {
      {"nothing", false, "", false, "", false},
      {"item only", true, "", false, "kept", false},
      {"item and leftover", true, "old", false, "kept", false},
      {"preference moved", false, "old", false, "old", false},
      {"store refuses", false, "old", true, "old", true},
  };
  for (const Case& c : cases) {
    store->items.clear();
    store->refuseSaving = c.refuse;
    if (c.item)
      store->items["plumDuvida.twitter"] = "kept";
    CFPreferences::StringValue("happyFeet") = c.preference;
    EXPECT_EQ(secureSitePasswords::loadSaved("plumDuvida.twitter", "happyFeet"), c.expect)
        << c.name;
    EXPECT_EQ(!CFPreferences::StringValue("happyFeet", "").empty(), c.preferenceLeft) << c.name;
  }
  // TearDown removes only the other key, so this one is removed here.
  CFPreferences::SetValue(std::make_shared<CFString>("happyFeet"), nullptr);
}

// The desktop's Secret Service in a private session bus with an unlocked keyring.
TEST(SecretService, KeepsAndFindsTheTokenOnARealKeyring) {
  if (QStandardPaths::findExecutable("dbus-run-session").isEmpty() ||
      QStandardPaths::findExecutable("gnome-keyring-daemon").isEmpty())
    GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
  const QString self = QCoreApplication::applicationFilePath();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child test skips itself without this variable, so it does nothing in an ordinary run.
  env.insert("PD_SECRET_SERVICE_CHILD", "1");
  QTemporaryDir home; // the keyring's files go with it
  // With its own folders the daemon does not touch the user's keyring.
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
  QDir().mkpath(home.path() + "/data");
  QDir().mkpath(home.path() + "/run");
  QFile::setPermissions(home.path() + "/run",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  p.setProcessEnvironment(env);
  // The daemon is back before it owns its name on the bus: the child starts
  // once it does (or after 20 s, to fail with its own message).
  p.start("dbus-run-session",
          {"--", "sh", "-c",
           "echo -n test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; "
           "i=0; until dbus-send --session --print-reply --dest=org.freedesktop.DBus "
           "/org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "
           "string:org.freedesktop.secrets 2>/dev/null | grep -q true; do "
           "i=$((i+1)); [ $i -gt 400 ] && break; sleep 0.05; done; "
           "exec \"$0\" --gtest_filter=SecretServiceChild.*",
           self});
  // The 30 s leave room after the script's wait of up to 20 s for the child to fail and report.
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString out = QString::fromLocal8Bit(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
  // A skipped test also ends with exit code 0, so the count of passed tests is what shows that the
  // child really ran.
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST(SecretServiceChild, SavesAndLoads) {
  if (qgetenv("PD_SECRET_SERVICE_CHILD").isEmpty())
    GTEST_SKIP() << "runs inside the keyring session of the test above";
  auto store = SecretStore::SecretService();
  ASSERT_TRUE(store->Save("plumDuvida.test", "a  b  c  PD"));
  EXPECT_EQ(store->Load("plumDuvida.test").value_or(""), "a  b  c  PD");
  // An unknown name gives no value at all, which differs from an empty one.
  EXPECT_FALSE(store->Load("plumDuvida.none").has_value());
}

TEST(SecretService, WithoutOneNothingIsFoundAndNothingKept) {
  const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  // The address is changed before the store is made, so that the store finds no bus.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pd-no-bus");
  auto store = SecretStore::SecretService();
  EXPECT_FALSE(store->Load("plumDuvida.flickr").has_value());
  EXPECT_FALSE(store->Save("plumDuvida.flickr", "x"));
  // The old setting is put back, or removed if there was none, because the environment is shared
  // with the tests that follow.
  if (saved.isEmpty())
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  else
    qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
}

} // namespace
