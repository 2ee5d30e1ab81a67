/*
 * Feeds small iPhoto library files to ThreadediPhotoReader and checks the albums, events, photos,
 * icons, statuses and log lines that come out. The fixture writes a library and eight coloured
 * icons to a temporary place; its read() points a reader at them, starts a pass and runs the event
 * loop until the pass has ended. Successful reads are judged by the Library list, where the events
 * album comes first, and failed ones by Status -1 and the last log lines. Further tests cover how
 * the file is found, how the change poll restarts a read, and the dates and previews of single
 * photos.
 */
#include "sidebar/ThreadediPhotoReader.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "sidebar/iPhotoAlbum.h"
#include "sidebar/iPhotoRoll.h"
#include "sidebar/iPhotoUpdater.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/EnvScope.h"

namespace {

// Builds one entry of the master image list, with the key worked into the other values: photo("1",
// "Beach") gives the GUID g1 and the path /nowhere/1.jpg. No such picture exists, so a library has
// to load without opening its photos.
std::string photo(const char* key, const char* caption, const char* type = "Image") {
  return std::string("<key>") + key + "</key><dict><key>MediaType</key><string>" + type +
         "</string><key>Caption</key><string>" + caption + "</string><key>GUID</key><string>g" +
         key +
         "</string><key>DateAsTimerInterval</key><real>400000000</real>"
         "<key>ImagePath</key><string>/nowhere/" +
         key + ".jpg</string></dict>";
}

// A small library: three photos, two events, four albums.
const std::string kLibrary = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Application Version</key><string>8.1.2 (424)</string>
<key>List of Albums</key><array>
 <dict><key>AlbumId</key><integer>1</integer><key>albumName</key><string>Photos</string><key>Master</key><true/><key>KeyList</key><array><string>1</string><string>2</string><string>3</string><string>1</string></array></dict>
 <dict><key>albumName</key><string>Smart &amp;amp; Co</string><key>Album Type</key><string>smart</string><key>KeyList</key><array/></dict>
 <dict><key>albumName</key><string>Broken</string><key>Album Type</key><string>Shelf</string><key>KeyList</key><string>1</string></dict>
 <dict><key>Album Type</key><string>Published</string></dict>
</array>
<key>List of Rolls</key><array>
 <dict><key>RollID</key><integer>10</integer><key>RollName</key><string>Summer</string><key>KeyList</key><array><string>1</string><string>9</string><string>2</string></array></dict>
 <dict><key>AlbumName</key><string>Winter</string></dict>
</array>
<key>Master Image List</key><dict>)") +
                             photo("1", "Beach") + photo("2", "Dune") +
                             photo("3", "Clip", "Movie") +
                             "<key>odd</key><string>not a photo</string></dict></dict></plist>";

// Holds the library file and the icon folder that read() hands to a reader. A test that needs
// other input assigns file before it calls read().
class Library : public AppTest {
protected:
  // Icon i is a plain square with a red value of i * 20, so the eight files run from 0 to 140 and
  // a loaded picture can be traced back to its place in kIconFiles.
  void SetUp() override {
    AppTest::SetUp();
    file = makeFile("AlbumData.xml", kLibrary);
    icons = makeFolder("icons");
    for (size_t i = 0; i < 8; ++i) {
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(qRgb(int(i) * 20, 0, 0));
      image.save(
          QString::fromStdString(icons->Child(ThreadediPhotoReader::kIconFiles[i])->NativePath()));
    }
  }
  // Starts a read of file and waits for its end; true when Completed came.
  bool read(ThreadediPhotoReader& reader) {
    // The spy has to exist before LoadLibrary starts the pass. It is new on each call, so a count
    // of 1 means this read completed, even when the same reader is used twice.
    QSignalSpy completed(&reader, &ThreadediPhotoReader::Completed);
    reader.iPhotoLibrary = file;
    reader.LoadIcons(icons);
    reader.LoadLibrary();
    // Waits for the end of the pass and not for Completed, because a failed read raises no
    // Completed and would otherwise use up the whole five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reader.PassRunning(); }, 5000));
    return completed.count() == 1;
  }
  // Library counts from 1 and its first item is the events album, so the albums of the file start
  // at 2. The item arrays inside albums and events count from 0.
  static iPhotoAlbumRef album(const ThreadediPhotoReader& r, int i) {
    return r.Library->Item(i).As<iPhotoAlbum>();
  }
  // Undoes the colouring of SetUp: a red value of 60 gives icon 3. A null picture gives -1, which
  // matches no icon.
  static int iconIndex(const PictureRef& p) { return p ? qRed(p->image().pixel(0, 0)) / 20 : -1; }
  // Sets the access and modification times to a fixed second, so a change of the file does not
  // depend on how fast the test runs.
  void touch(int64_t seconds) {
    struct utimbuf t {
      seconds, seconds
    };
    ASSERT_EQ(::utime(file->NativePath().c_str(), &t), 0);
  }
  FolderItemRef file, icons;
};

// Follows kLibrary through a whole read. Names end in the number of photos found, and missing or
// odd values in a record give defaults instead of ending the read.
TEST_F(Library, TheEventsAlbumComesFirstThenTheAlbumsInFileOrder) {
  ThreadediPhotoReader reader;
  ASSERT_TRUE(read(reader));
  // Status is 2 after a completed read, -1 after a failed one and 0 when no read was started.
  EXPECT_EQ(reader.Status, 2);
  EXPECT_EQ(reader.LibraryVersion, "8.1.2 (424)");
  ASSERT_EQ(reader.Library->Count(), 5);
  iPhotoAlbumRef events = album(reader, 1);
  EXPECT_EQ(events->Name, "Events (2)");
  EXPECT_EQ(iconIndex(events->Icon), 0);
  ASSERT_EQ(events->Count(), 2);
  iPhotoRollRef summer = events->item[0].As<iPhotoRoll>(),
                winter = events->item[1].As<iPhotoRoll>();
  EXPECT_EQ(summer->Name, "Summer (2)"); // "9" is not in the master list
  EXPECT_EQ(summer->ID, "10");
  EXPECT_EQ(summer->item[0]->Caption, "Beach");
  EXPECT_EQ(iconIndex(summer->Icon), 3);
  EXPECT_EQ(winter->Name, "Winter (0)");
  // The Winter record has no RollID, so the reader makes up an identifier of 36 characters, the
  // length of a GUID written with its hyphens. Its name is taken from AlbumName, as RollName is
  // missing too.
  EXPECT_EQ(winter->ID.size(), 36u); // a new GUID
  struct Expected {
    const char* name;
    int icon;
    // The key list of Photos names photo 1 twice and both places count, which gives 4. The name
    // with a doubly escaped ampersand is decoded twice, once by the XML parser and once more for
    // display. A record without a name shows just its count.
    int count;
  } albums[] = {
      {"Photos (4)", 1, 4}, {"Smart & Co (0)", 5, 0}, {"Broken (0)", 4, 0}, {" (0)", 6, 0}};
  for (int i = 0; i < 4; ++i) {
    iPhotoAlbumRef a = album(reader, i + 2);
    EXPECT_EQ(a->Name, albums[i].name);
    EXPECT_EQ(iconIndex(a->Icon), albums[i].icon) << albums[i].name;
    EXPECT_EQ(a->Count(), albums[i].count) << albums[i].name;
  }
  // Both places of key 1 hold the same object, not two equal ones, and the Summer event shares it
  // as well. A change to a photo is therefore seen in each list that holds it.
  EXPECT_EQ(album(reader, 2)->item[0].As<iPhotoItem>(), album(reader, 2)->item[3].As<iPhotoItem>());
  EXPECT_EQ(album(reader, 2)->item[0].As<iPhotoItem>(), summer->item[0]); // shared photos
  EXPECT_TRUE(album(reader, 2)->Master);
  EXPECT_EQ(album(reader, 2)->AlbumId, "1");
  // The line comes from the Broken album, whose KeyList is a string instead of an array. That
  // album stays empty, but the albums after it are still read and the pass completes.
  EXPECT_TRUE(std::find(logLines.begin(), logLines.end(),
                        "Unable to completely read the iPhoto library as I encountered an "
                        "IllegalCastException") != logLines.end());
}

// The filter ignores case: "movie" matches the type Movie. Of the keys 1, 2, 3, 1 in Photos just 3
// is left, and Summer, which holds two images, drops to 0.
TEST_F(Library, TheFilterKeepsOneMediaTypeAndANewReadGivesNewGUIDs) {
  ThreadediPhotoReader reader;
  reader.Filter = "movie";
  ASSERT_TRUE(read(reader));
  EXPECT_EQ(album(reader, 2)->Name, "Photos (1)");
  EXPECT_EQ(album(reader, 1)->item[0].As<iPhotoRoll>()->Name, "Summer (0)");
  // Winter has no ID in the file, so its made-up one lasts for a single read. Code that remembers
  // an event by ID across reads cannot count on it for such a record.
  const std::string guid = album(reader, 1)->item[1].As<iPhotoRoll>()->ID;
  ASSERT_TRUE(read(reader));
  EXPECT_NE(album(reader, 1)->item[1].As<iPhotoRoll>()->ID, guid);
}

// The 1234 records are empty dictionaries, so a photo without a media type still counts while no
// filter is set. The file has no list of rolls, and the events album is there all the same with a
// count of 0.
TEST_F(Library, CountsAreGroupedByThousands) {
  std::string keys, master;
  for (int i = 0; i < 1234; ++i) {
    keys += "<string>" + std::to_string(i) + "</string>";
    master += "<key>" + std::to_string(i) + "</key><dict/>";
  }
  file =
      makeFile("big.xml", "<plist><dict><key>List of Albums</key><array><dict><key>albumName"
                          "</key><string>All</string><key>KeyList</key><array>" +
                              keys + "</array></dict></array><key>Master Image List</key><dict>" +
                              master + "</dict></dict></plist>");
  ThreadediPhotoReader reader;
  ASSERT_TRUE(read(reader));
  EXPECT_EQ(album(reader, 2)->Name, "All (1,234)");
  EXPECT_EQ(album(reader, 1)->Name, "Events (0)");
}

// A failed read leaves an empty Library and not a null one, so callers can go through it without a
// check. Each cause has its own log line, except that a null file is reported as invalid, like
// damaged XML.
TEST_F(Library, FailedReadsSetTheStatusAndLogTheirLine) {
  struct Case {
    const char* bytes;
    const char* line;
  } cases[] = {{"", "iPhoto Library is empty"},
               {"<plist><dict><key>List of Albums</key><array>", "iPhoto Library is invalid"}};
  for (const Case& c : cases) {
    file = makeFile("AlbumData.xml", c.bytes);
    logLines.clear();
    ThreadediPhotoReader reader;
    EXPECT_FALSE(read(reader));
    EXPECT_EQ(reader.Status, -1);
    ASSERT_TRUE(reader.Library);
    EXPECT_EQ(reader.Library->Count(), 0);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), c.line), logLines.end()) << c.line;
  }
  ThreadediPhotoReader reader;
  // From here on ReadXML is called directly, without icons or a preset library file, and one
  // reader takes three failures in a row. Each must end its pass before the next call, or that
  // call would start none.
  reader.ReadXML(temp("missing.xml"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !reader.PassRunning(); }, 5000));
  EXPECT_EQ(reader.Status, -1);
  EXPECT_EQ(logLines.back(), "iPhoto Library doesn't exist");
  reader.ReadXML(nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !reader.PassRunning(); }, 5000));
  EXPECT_EQ(logLines.back(), "iPhoto Library is invalid");
  reader.ReadXML(makeFolder("a folder"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !reader.PassRunning(); }, 5000));
  EXPECT_EQ(logLines.back(), "iPhoto Library is unreadable");
}

// A wrong type in one of these values fails the whole library, unlike the KeyList of the Broken
// album, which costs that album its photos and nothing else.
TEST_F(Library, AValueOfAnotherTypeIsAnInvalidLibraryAndNoErrorDialog) {
  // Each value is read as text, as a Boolean or as a list, and here holds a
  // dictionary or a list instead.
  const struct {
    const char* what;
    const char* from;
    const char* to;
  } cases[] = {
      {"the version", "<string>8.1.2 (424)</string>",
       "<dict><key>a</key><string>b</string></dict>"},
      {"a caption", "<string>Beach</string>", "<array><string>Beach</string></array>"},
      {"a media type", "<string>Movie</string>", "<dict/>"},
      {"an album's name", "<string>Photos</string>", "<array/>"},
      {"an album's master flag", "<true/>", "<array><true/></array>"},
      {"an event's name", "<string>Summer</string>", "<dict><key>x</key><dict/></dict>"},
      {"an event's key", "<string>9</string>", "<array><string>9</string></array>"},
  };
  for (const auto& c : cases) {
    std::string library = kLibrary;
    // Finds the first match, so each text must occur first in the record that is meant: the string
    // 9 stands in the key list of Summer, and the first true flag is the Master value of Photos.
    const size_t at = library.find(c.from);
    // Without a match, replace would throw std::out_of_range and the failure would not say which
    // case was wrong.
    ASSERT_NE(at, std::string::npos) << c.what;
    library.replace(at, std::strlen(c.from), c.to);
    file = makeFile("AlbumData.xml", library);
    logLines.clear();
    ThreadediPhotoReader reader;
    EXPECT_FALSE(read(reader)) << c.what;
    EXPECT_EQ(reader.Status, -1) << c.what;
    EXPECT_EQ(reader.Error, XMLDictionaryReader::kErrorInvalid) << c.what;
    EXPECT_EQ(reader.Library->Count(), 0) << c.what;
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "iPhoto Library is invalid"),
              logLines.end())
        << c.what;
    // The wrong type must be caught within the read: it may reach the log, but neither an error
    // report nor a dialog.
    EXPECT_TRUE(reports.empty()) << c.what;
    EXPECT_TRUE(dialogs.empty() && messages.empty()) << c.what;
  }
  // The same reader reads the whole library once it is mended.
  file = makeFile("AlbumData.xml", kLibrary);
  ThreadediPhotoReader reader;
  EXPECT_TRUE(read(reader));
  EXPECT_EQ(reader.Status, 2);
}

// Opening a FIFO to read waits until something writes to it, and /dev/zero never comes to an end.
// Both must be refused before any reading, with the log line for a file that cannot be opened.
TEST_F(Library, AFifoOrADeviceNamedAsTheLibraryFailsAtOnce) {
  const FolderItemRef fifo = temp("fifo.xml"), zero = temp("zero.xml");
  ASSERT_EQ(::mkfifo(fifo->NativePath().c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", zero->NativePath().c_str()), 0);
  ::alarm(60); // a read that waits on the FIFO ends the program
  for (const FolderItemRef& f : {fifo, zero}) {
    file = f;
    logLines.clear();
    ThreadediPhotoReader reader;
    EXPECT_FALSE(read(reader)) << f->Name();
    EXPECT_EQ(reader.Status, -1) << f->Name();
    EXPECT_EQ(logLines.back(), "iPhoto Library failed to open") << f->Name();
  }
  ::alarm(0);
}

// The album type is compared without regard to case and wins over the flag: Smart with Master set
// gives icon 5, not 1. An unknown or missing type falls back on the flag, with 1 for a master
// album and 7 for the rest.
TEST_F(Library, AlbumIconsFollowTheTypeThenTheMasterFlag) {
  struct Case {
    const char* record;
    int icon;
  } cases[] = {
      {"<key>Album Type</key><string>Selected Event Album</string>", 2},
      {"<key>Album Type</key><string>Special Roll</string>", 3},
      {"<key>Album Type</key><string>SHELF</string>", 4},
      {"<key>Album Type</key><string>Smart</string><key>Master</key><true/>", 5},
      {"<key>Album Type</key><string>Published</string>", 6},
      {"<key>Album Type</key><string>Other</string><key>Master</key><true/>", 1},
      {"<key>Master</key><false/>", 7},
      {"", 7},
  };
  std::string albums;
  for (const Case& c : cases)
    albums += std::string("<dict>") + c.record + "</dict>";
  file = makeFile("icons.xml", "<plist><dict><key>List of Albums</key><array>" + albums +
                                   "</array></dict></plist>");
  ThreadediPhotoReader reader;
  ASSERT_TRUE(read(reader));
  // Eight records and the events album in front of them make nine items, which is why case i is
  // found at i + 2 below.
  ASSERT_EQ(reader.Library->Count(), 1 + int(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(iconIndex(album(reader, int(i) + 2)->Icon), cases[i].icon) << cases[i].record;
}

// The constructor looks for the library, so each step changes the folders or the preference and
// then makes a new reader. The order matters: the early steps need a home without a library.
TEST_F(Library, TheLibraryIsFoundByTheIAppsPreferenceThenInThePicturesFolder) {
  EnvScope home("HOME", temp("home")->NativePath());
  EnvScope config("XDG_CONFIG_HOME", makeFolder("config")->NativePath());
  CFPreferencesDiscardForTesting();
  {
    ThreadediPhotoReader none;
    EXPECT_FALSE(none.iPhotoLibrary && none.iPhotoLibrary->Exists());
    // With no library to read, LoadLibrary returns without starting a pass, and Status keeps its
    // initial 0 instead of turning to -1.
    none.LoadLibrary();
    EXPECT_FALSE(none.PassRunning());
    EXPECT_EQ(none.Status, 0);
  }
  makeFolder("home/Pictures/iPhoto Library");
  EXPECT_EQ(ThreadediPhotoReader().iPhotoLibrary, nullptr); // the folder without its file
  FolderItemRef standard = makeFile("home/Pictures/iPhoto Library/AlbumData.xml", kLibrary);
  EXPECT_EQ(ThreadediPhotoReader().iPhotoLibrary->NativePath(), standard->NativePath());

  FolderItemRef elsewhere = makeFile("elsewhere/AlbumData.xml", kLibrary);
  // Stores a list with one URL under the iApps domain, the form in which the reader looks up
  // recent libraries.
  auto setRecent = [](const std::string& url) {
    CFStringRef key = CFStringCreateWithUTF8String("iPhotoRecentDatabases");
    CFStringRef domain = CFStringCreateWithUTF8String("com.apple.iApps");
    CFStringRef first = CFStringCreateWithUTF8String(url);
    CFArrayRef list =
        CFArrayCreate(nullptr, reinterpret_cast<const void**>(&first), 1, &kCFTypeArrayCallBacks);
    CFPreferencesSetAppValue(key, list, domain);
    // The create functions hand over references that the caller owns, so all four are released
    // here. The array holds its own reference to the URL through kCFTypeArrayCallBacks.
    for (CFTypeRef r : {CFTypeRef(key), CFTypeRef(domain), CFTypeRef(first), CFTypeRef(list)})
      CFRelease(r);
  };
  setRecent(elsewhere->URLPath());
  EXPECT_EQ(ThreadediPhotoReader().iPhotoLibrary->NativePath(), elsewhere->NativePath());
  // A recent library whose file is gone is passed over, and the search goes on to the Pictures
  // folder.
  setRecent("file:///gone/AlbumData.xml");
  EXPECT_EQ(ThreadediPhotoReader().iPhotoLibrary->NativePath(), standard->NativePath());
  CFPreferencesDiscardForTesting();
}

TEST_F(Library, TheProgramsOwnAlbumIconsAreSixteenPixels) {
  ThreadediPhotoReader reader;
  reader.LoadIcons(SpecialFolder::Resources()->Child("Icons"));
  ASSERT_EQ(reader.icons.size(), 8u);
  for (const PictureRef& icon : reader.icons) {
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 16);
    EXPECT_EQ(icon->Height(), 16);
  }
}

// Icons are picked by fixed index, so the list keeps its eight places when files are missing. The
// second call also replaces the first set: place 0 turns null instead of keeping the old picture.
TEST_F(Library, LoadIconsAlwaysGivesEight) {
  ThreadediPhotoReader reader;
  reader.LoadIcons(icons);
  reader.LoadIcons(makeFolder("empty"));
  ASSERT_EQ(reader.icons.size(), 8u);
  EXPECT_EQ(reader.icons[0], nullptr);
}

// Goes through the life of the poll: no change, a change, a damaged file, a deleted file and its
// return. The poll is off while a pass runs and back on after it, whether the pass completed or
// failed.
TEST_F(Library, TheChangePollReadsOncePerChangeAndGoesOnAfterFailures) {
  ThreadediPhotoReader reader;
  // Set before the first read, so that the reader remembers a known time and the later steps of
  // 100 seconds are sure to differ from it.
  touch(1000000000);
  ASSERT_TRUE(read(reader));
  EXPECT_FALSE(reader.hasChangedSinceLastRead());
  iPhotoUpdater* poll = reader.Updater();
  ASSERT_TRUE(poll);
  // Made after the first read, so it counts just the reads that the poll starts: 1 after the
  // change, and 2 at the end, because the damaged file raises no Completed.
  QSignalSpy completed(&reader, &ThreadediPhotoReader::Completed);
  poll->Fire();
  EXPECT_FALSE(reader.PassRunning());
  touch(1000000100);
  EXPECT_TRUE(reader.hasChangedSinceLastRead());
  poll->Fire();
  EXPECT_TRUE(reader.PassRunning());
  EXPECT_EQ(poll->Mode(), Timer::ModeOff);
  poll->Fire(); // off: nothing more during the read
  EXPECT_TRUE(QTest::qWaitFor([&] { return !reader.PassRunning(); }, 5000));
  EXPECT_EQ(completed.count(), 1);
  // A damaged save is read once, and the poll goes on.
  ASSERT_TRUE(QFile::resize(QString::fromStdString(file->NativePath()), 40));
  touch(1000000200);
  // Updater() is asked again after each read instead of using the pointer from the start, so the
  // test does not depend on the reader keeping the same timer object.
  reader.Updater()->Fire();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !reader.PassRunning(); }, 5000));
  EXPECT_EQ(reader.Status, -1);
  ASSERT_TRUE(reader.Updater());
  EXPECT_EQ(reader.Updater()->Mode(), Timer::ModeMultiple);
  // A failed read records the file time as well. Without that, each tick of the poll would read
  // the same damaged file again.
  EXPECT_FALSE(reader.hasChangedSinceLastRead());
  // Vanished: no change, the poll keeps going; back: read again.
  const std::string path = file->NativePath();
  ASSERT_TRUE(file->Delete());
  reader.Updater()->Fire();
  EXPECT_FALSE(reader.PassRunning());
  EXPECT_EQ(reader.Updater()->Mode(), Timer::ModeMultiple);
  file = makeFile("AlbumData.xml", kLibrary);
  touch(1000000300);
  reader.Updater()->Fire();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !reader.PassRunning(); }, 5000));
  EXPECT_EQ(completed.count(), 2);
  EXPECT_EQ(reader.Status, 2);
}

// The photo records.

// The seconds count on the calendar from 1904, then 97 years and 8 hours on,
// whatever the time zone.
TEST(iPhotoItemDate, CountedFrom1904ThenMovedOn97YearsAnd8Hours) {
  // Day 59 counted from 1904 is 29 February, which 2001 does not have, so it moves to 1 March and
  // shares that date with day 60. For 400e6 seconds the count gives 3 September 1916, 15:06:40; 97
  // years and 8 hours later it is 3 September 2013, 23:06:40. Not a number counts as 0.
  struct Case {
    double seconds;
    int year, month, day, hour, minute, second;
  } cases[] = {{0, 2001, 1, 1, 8, 0, 0},
               {16.5 * 3600, 2001, 1, 2, 0, 30, 0},
               {59 * 86400.0, 2001, 3, 1, 8, 0, 0},
               {60 * 86400.0, 2001, 3, 1, 8, 0, 0},
               {400e6, 2013, 9, 3, 23, 6, 40},
               {std::nan(""), 2001, 1, 1, 8, 0, 0}};
  // The zones lie on both sides of UTC, one of them half an hour off the full hours, and must all
  // give the same fields.
  for (const char* zone : {"UTC", "America/Los_Angeles", "Asia/Kolkata"}) {
    EnvScope tz("TZ", zone);
    for (const Case& c : cases) {
      iPhotoItem item;
      item.DateAsTimerInterval = c.seconds;
      const Date d = item.DateTime();
      EXPECT_EQ((std::vector<int>{d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second()}),
                (std::vector<int>{c.year, c.month, c.day, c.hour, c.minute, c.second}))
          << zone << " " << c.seconds;
    }
  }
  // A count far beyond any calendar must still give a date. Just the direction is checked, not the
  // year it ends at.
  iPhotoItem far;
  far.DateAsTimerInterval = 1e300;
  EXPECT_GT(far.DateTime().Year(), 2001);
}

TEST_F(Library, ThePreviewLoadsOnceUntilItIsDropped) {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::blue);
  FolderItemRef thumb = makeFolder("thumbs")->Child("a&b.jpg");
  ASSERT_TRUE(image.save(QString::fromStdString(thumb->NativePath()), "JPEG"));
  iPhotoItem item;
  // The path is stored as the library file writes it, with the ampersand still escaped. The
  // picture is found only if the item decodes it to a&b.jpg first.
  item.ThumbPath = temp("thumbs")->NativePath() + "/a&amp;b.jpg";
  ExtendedPictureRef first = item.DynamicPreview();
  ASSERT_TRUE(first);
  EXPECT_EQ(item.DynamicPreview(), first);
  item.DisposeDynamicPreview();
  ExtendedPictureRef again = item.DynamicPreview();
  ASSERT_TRUE(again);
  // first is still held here, so the second picture has to be a new object and cannot be the old
  // one at a reused address.
  EXPECT_NE(again, first);

  iPhotoItem missing;
  missing.ThumbPath = "/nowhere/x&amp;y.jpg";
  logLines.clear();
  EXPECT_EQ(missing.DynamicPreview(), nullptr);
  ASSERT_EQ(logLines.size(), 1u);
  // The log shows the path as stored, still escaped, and ends in two spaces. An item without any
  // thumb path gives null too but logs nothing, so the count stays at 1 below.
  EXPECT_EQ(logLines[0], "Dynamic Preview unavailable for \"/nowhere/x&amp;y.jpg\"  ");
  iPhotoItem none;
  EXPECT_EQ(none.DynamicPreview(), nullptr);
  EXPECT_EQ(none.File(), nullptr);
  EXPECT_EQ(logLines.size(), 1u);
  none.ImagePath = thumb->NativePath();
  ASSERT_TRUE(none.File());
  EXPECT_EQ(none.File()->NativePath(), thumb->NativePath());
}

// Asking a new event for its first photo gives null instead of failing, so callers need not check
// the count first.
TEST(iPhotoRecords, ANewEventIsEmpty) {
  iPhotoRoll roll;
  EXPECT_EQ(roll.Count(), 0);
  EXPECT_EQ(roll.FirstItem(), nullptr);
  EXPECT_EQ(iPhotoAlbum().Count(), 0);
}

} // namespace
