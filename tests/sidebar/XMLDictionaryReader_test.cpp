/*
 * Checks the property list reader that turns an XML file into dictionaries, lists and plain
 * values. The fixture calls ReadPass directly on the test's thread and records each callback as an
 * Event, so order, node paths and error codes can be compared as lists. Two tests leave this
 * pattern: one drives ReadXML, where the events need a running event loop to arrive, and one sets
 * the stop flag from inside a callback. The failure tests hold the reader to refusing special
 * files, oversized files and files that are no XML early.
 */
#include "sidebar/XMLDictionaryReader.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Collection.h"
#include "tests/support/EnvScope.h"
#include "tests/support/PeakMemory.h"

namespace {

// One callback of the sink. node is filled for node events alone and position for progress alone;
// otherwise they keep their defaults.
struct Event {
  std::string what; // "progress", "node <path>", "error <n>", "completed"
  Variant node;
  int32_t position = 0;
};

class Reader : public ::testing::Test {
protected:
  // Returns the path after the QFile has gone out of scope, which closes it, so the bytes are in
  // the file before a pass opens it.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = dir.path().toStdString() + "/" + name;
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
    return path;
  }
  // Runs one whole pass and returns what it raised, in order. The callbacks refer to local
  // variables, which works because ReadPass has finished with the sink when it returns.
  std::vector<Event> pass(const std::string& path) {
    std::vector<Event> events;
    std::atomic<bool> stop{false};
    XMLDictionaryReader::Sink sink;
    sink.Progress = [&](int32_t, int32_t position) {
      events.push_back({"progress", {}, position});
    };
    sink.NodeAdded = [&](const std::string& p, const Variant& n) {
      events.push_back({"node " + p, n});
    };
    sink.ErrorOccured = [&](int32_t e) { events.push_back({"error " + std::to_string(e), {}}); };
    // Keeps the results of the last completed pass. They are not cleared when a pass fails, so a
    // test should look at them only after it has seen "completed".
    sink.Completed = [&](const DictionaryRef& root, int32_t version, const std::string& encoding,
                         const std::string& type, const std::string&) {
      root_ = root;
      version_ = version;
      encoding_ = encoding;
      type_ = type;
      events.push_back({"completed", {}});
    };
    XMLDictionaryReader::ReadPass(path, stop, sink);
    return events;
  }
  enum class Special { Fifo, Zero, Huge };
  // A FIFO, a link to /dev/zero, or a file that claims 600 MB (no blocks).
  std::string special(const std::string& name, Special kind) {
    const std::string path = dir.path().toStdString() + "/" + name;
    switch (kind) {
    case Special::Fifo:
      EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Special::Zero:
      EXPECT_EQ(::symlink("/dev/zero", path.c_str()), 0);
      break;
    case Special::Huge:
      // Extends a file of seven bytes to 600 MiB by its length alone, so the size limit can be
      // tested without filling the disk.
      EXPECT_EQ(::truncate(write(name, "<plist>").c_str(), off_t(600) << 20), 0);
      break;
    }
    return path;
  }
  // Leaves out the progress events, whose number is of no interest to tests that compare the
  // sequence of nodes.
  std::vector<std::string> names(const std::vector<Event>& events) {
    std::vector<std::string> n;
    for (const Event& e : events)
      if (e.what != "progress")
        n.push_back(e.what);
    return n;
  }
  QTemporaryDir dir;
  DictionaryRef root_;
  int32_t version_ = 0;
  std::string encoding_, type_;
};

const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n";

// A node is raised when its container closes, hence children before parents and the root last.
// Plain values such as the captions raise none. List items have no key, so their part of the path
// is empty and it ends in two backslashes.
TEST_F(Reader, ContainersComeChildrenFirstWithTheirNodePathsAndTheRootLast) {
  const std::string path = write("a.xml", std::string(kHead) + R"(<dict>
  <key>Master Image List</key><dict>
    <key>7</key><dict><key>Caption</key><string>Beach</string></dict>
  </dict>
  <key>List of Albums</key><array>
    <dict><key>albumName</key><string>One</string></dict>
    <array><string>x</string></array>
    <dict><key>albumName</key><string>Two</string></dict>
  </array>
</dict></plist>)");
  std::vector<Event> events = pass(path);
  EXPECT_EQ(names(events), (std::vector<std::string>{
                               "node plist\\Master Image List\\7\\",
                               "node plist\\Master Image List\\", "node plist\\List of Albums\\\\",
                               "node plist\\List of Albums\\\\", "node plist\\List of Albums\\\\",
                               "node plist\\List of Albums\\", "node plist\\", "completed"}));
  // Positions may repeat but never go back. Looking at events[i + 1] relies on a progress event
  // never being the last one, which holds as long as the pass ends with "completed".
  int32_t last = 0;
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].what == "progress") {
      EXPECT_GE(events[i].position, last);
      last = events[i].position;
      EXPECT_EQ(events[i + 1].what.substr(0, 4), "node"); // each node follows its progress
    }
  CollectionRef albums;
  for (const Event& e : events)
    if (e.what == "node plist\\List of Albums\\")
      albums = e.node.As<Collection>();
  ASSERT_TRUE(albums);
  ASSERT_EQ(albums->Count(), 3); // the inner list keeps what follows it
  EXPECT_EQ(albums->Item(3).As<Dictionary>()->Value(Variant("albumName")).StringValue(), "Two");
  ASSERT_TRUE(root_);
  EXPECT_EQ(version_, 1);
  EXPECT_EQ(encoding_, "UTF-8");
  EXPECT_EQ(type_, "plist");
}

// Numbers come back as the text in the file, so 1.5 is not reformatted. Dates turn into local
// time, data is decoded from base64, and entities are resolved in keys as well as in values.
TEST_F(Reader, ValuesKeepTheirKindsAndNumbersTheirText) {
  EnvScope tz("TZ", "Europe/Paris");
  const std::string path =
      write("b.xml", std::string("<plist><dict>") +
                         "<key>s</key><string>a &amp; b &#38; c &lt;</string>"
                         "<key>i</key><integer>42</integer><key>r</key><real>1.5</real>"
                         "<key>t</key><true/><key>f</key><false/>"
                         "<key>d</key><date>2008-05-14T10:23:45Z</date>"
                         "<key>b</key><data>aGVsbG8=</data>"
                         "<key>e</key><array/><key>ed</key><dict/><key>es</key><string/>"
                         "<key>K &amp; L</key><dict/>"
                         "</dict></plist>");
  std::vector<Event> events = pass(path);
  ASSERT_EQ(events.back().what, "completed");
  const Dictionary& d = *root_;
  EXPECT_EQ(d.Value(Variant("s")).StringValue(), "a & b & c <");
  EXPECT_EQ(d.Value(Variant("i")).StringValue(), "42");
  EXPECT_EQ(d.Value(Variant("r")).StringValue(), "1.5");
  EXPECT_EQ(d.Value(Variant("t")).Type(), Variant::TypeBoolean);
  EXPECT_TRUE(d.Value(Variant("t")).BooleanValue());
  EXPECT_FALSE(d.Value(Variant("f")).BooleanValue());
  const Date date = d.Value(Variant("d")).DateValue();
  EXPECT_EQ(date.Hour(), 12); // universal 10:23:45 is 12:23:45 in Paris in May
  EXPECT_EQ(date.Minute(), 23);
  EXPECT_EQ(date.Day(), 14);
  EXPECT_EQ(d.Value(Variant("b")).StringValue(), "hello");
  // An empty list or dictionary is an object with a count of 0, not a null value, and an empty
  // string element gives an empty string.
  ASSERT_TRUE(d.Value(Variant("e")).As<Collection>());
  EXPECT_EQ(d.Value(Variant("e")).As<Collection>()->Count(), 0);
  EXPECT_EQ(d.Value(Variant("ed")).As<Dictionary>()->Count(), 0);
  EXPECT_EQ(d.Value(Variant("es")).StringValue(), "");
  bool entityPath = false;
  for (const Event& e : events)
    entityPath |= e.what == "node plist\\K & L\\";
  EXPECT_TRUE(entityPath);
}

// The codes tell the causes apart: 0 for no path, 1 for a missing file, 2 for a folder, 3 for a
// FIFO or device, 4 for an empty file and 5 for content that is refused. Code 5 covers broken XML,
// entity declarations, a root of the wrong kind and a file that is too large.
TEST_F(Reader, FailuresGiveTheirCodes) {
  const std::string missing = dir.path().toStdString() + "/none.xml";
  const std::string folder = dir.path().toStdString();
  struct Case {
    const char* what;
    std::string path;
    const char* event;
  } cases[] = {
      {"no file", "", "error 0"},
      {"missing", missing, "error 1"},
      {"a folder", folder, "error 2"},
      {"empty", write("e.xml", ""), "error 4"},
      {"cut short", write("c.xml", std::string(kHead) + "<dict><key>a</key><dict>"), "error 5"},
      {"damaged", write("d.xml", std::string(kHead) + "<dict><key>a</key></dict></plist>"),
       "error 5"},
      {"an entity declaration",
       write("x.xml", "<!DOCTYPE plist [<!ENTITY a \"aaaa\">]><plist><dict/></plist>"), "error 5"},
      {"a root that is no dictionary", write("r.xml", "<plist><array/></plist>"), "error 5"},
      {"a FIFO", special("fifo.xml", Special::Fifo), "error 3"},
      {"a link to /dev/zero", special("zero.xml", Special::Zero), "error 3"},
      {"larger than any library", special("huge.xml", Special::Huge), "error 5"},
  };
  ::alarm(60); // a pass that waits on the FIFO ends the program
  for (const Case& c : cases) {
    std::vector<Event> events = pass(c.path);
    ASSERT_FALSE(events.empty()) << c.what;
    // Just the last event is compared, as progress and nodes may come before the damage is met. It
    // also shows that no "completed" follows an error.
    EXPECT_EQ(events.back().what, c.event) << c.what;
  }
  ::alarm(0);
}

// The file is held once while it is parsed, and one that does not begin as
// XML is refused before the rest of it is read (sparse files: no disk used).
TEST_F(Reader, TheFileIsHeldOnceAndOneThatIsNoXMLIsNotReadOn) {
  const uint64_t MiB = uint64_t(1) << 20;
  const struct {
    const char* what;
    std::string start;
    uint64_t size;
    // With the valid declaration the parser has to take in the file, so the limit is set between
    // one copy and two: 64 MiB held once stays below 96, held twice it would be 128. The files
    // that do not begin as XML get just 16 MiB for 500.
    uint64_t most; // the highest rise of the memory allowed
  } cases[] = {
      {"500 MiB of zeros", "", 500 * MiB, 16 * MiB},
      {"a BOM and a line, then zeros", "\xEF\xBB\xBF\n\0", 500 * MiB, 16 * MiB},
      {"an XML declaration, then 64 MiB of zeros", "<?xml version=\"1.0\"?>\n", 64 * MiB, 96 * MiB},
  };
  for (const auto& c : cases) {
    const std::string path = write("zeros.xml", c.start);
    // The zeros come from this call and not from start, which as a C string ends at its first zero
    // byte. In the second case four bytes are written, the mark and the line break.
    ASSERT_EQ(::truncate(path.c_str(), off_t(c.size)), 0) << c.what;
    const PeakMemory peak;
    std::vector<Event> events = pass(path);
    ASSERT_FALSE(events.empty()) << c.what;
    EXPECT_EQ(events.back().what, "error 5") << c.what;
    EXPECT_LT(peak.Rise(), c.most) << c.what;
    QFile::remove(QString::fromStdString(path));
  }
}

// Without a doctype the type is taken from the root tag, and without an XML declaration the
// encoding is reported as ASCII.
TEST_F(Reader, ADocumentWithoutDoctypeIsReadThroughItsPlistTag) {
  std::vector<Event> events =
      pass(write("n.xml", "<plist><dict><key>a</key><dict/></dict></plist>"));
  EXPECT_EQ(names(events),
            (std::vector<std::string>{"node plist\\a\\", "node plist\\", "completed"}));
  EXPECT_EQ(type_, "plist");
  EXPECT_EQ(encoding_, "ASCII");
}

// Counts the event hooks of the reader. Plain integers are enough because the hooks run on the GUI
// thread, the same one that checks them.
class CountingReader : public XMLDictionaryReader {
public:
  int started = 0, completed = 0, errors = 0;
  std::vector<std::string> paths;

protected:
  void Event_Started() override { ++started; }
  void Event_NodeAdded(const std::string& p, const Variant&) override { paths.push_back(p); }
  void Event_ErrorOccured() override { ++errors; }
  void Event_Completed() override { ++completed; }
};

// ReadXML raises Started before it returns, while the other events wait until the event loop runs.
// A call during a pass therefore starts no second one, and the counts can be checked between the
// two.
TEST_F(Reader, OnePassRunsAtATimeAndItsEventsArriveOnTheGUIThreadInOrder) {
  const std::string path = write("t.xml", "<plist><dict><key>a</key><dict/></dict></plist>");
  CountingReader reader;
  reader.ReadXML(FolderItem::FromPath(path));
  EXPECT_EQ(reader.started, 1);
  reader.ReadXML(FolderItem::FromPath(path)); // running: only the file changes
  EXPECT_EQ(reader.started, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return reader.completed == 1; }, 5000));
  EXPECT_FALSE(reader.PassRunning());
  EXPECT_EQ(reader.paths, (std::vector<std::string>{"plist\\a\\", "plist\\"}));
  // A null file still starts a pass, so started goes to 2, and the error arrives through the event
  // loop like any other.
  reader.ReadXML(nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return reader.errors == 1; }, 5000));
  EXPECT_EQ(reader.Error, XMLDictionaryReader::kErrorNoFile);
  EXPECT_EQ(reader.started, 2);
  EXPECT_EQ(reader.completed, 1);
}

// The flag is set inside the first node callback. The document would raise three nodes, for a, b
// and the root, but the pass has to end silently after the first, with neither an error nor
// Completed.
TEST_F(Reader, AStoppedPassRaisesNothingMore) {
  const std::string path =
      write("s.xml", "<plist><dict><key>a</key><dict/><key>b</key><dict/></dict></plist>");
  std::atomic<bool> stop{false};
  int nodes = 0;
  bool ended = false;
  XMLDictionaryReader::Sink sink;
  sink.NodeAdded = [&](const std::string&, const Variant&) {
    ++nodes;
    stop = true;
  };
  sink.ErrorOccured = [&](int32_t) { ended = true; };
  sink.Completed = [&](const DictionaryRef&, int32_t, const std::string&, const std::string&,
                       const std::string&) { ended = true; };
  XMLDictionaryReader::ReadPass(path, stop, sink);
  EXPECT_EQ(nodes, 1);
  EXPECT_FALSE(ended);
}

} // namespace
