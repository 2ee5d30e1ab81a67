// The program's colours on an X server with openbox (run by
// xvfb-run-test.sh --wm), each case in a private home: a ProPhoto RGB photo
// of sRGB red is on the screen as that red in the editor and in a thumbnail;
// its untouched export shows as the original does; and where the screen
// publishes a profile of its own, the photo is drawn in it while the
// interface stays as it is, Export's preview and Get Info's picture too,
// and the file Export writes stays sRGB. The program reports what it did through its
// checkpoints (PD_CHECKPOINT_TIMES); what is on the screen is read back.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

#include "tests/support/ColorFixtures.h"
#include "tests/support/MeanDifference.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/ScreenReading.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/CaseScreenshot.h"

namespace {

constexpr int kWait = 60000;
const QColor kRed(220, 40, 40);

using ScreenReading::Geometry;

QImage onScreen(const QRect& r) {
  return ScreenReading::OnScreen(r).convertToFormat(QImage::Format_RGB32);
}

bool near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of the image within the tolerance of the colour.
int count(const QImage& image, QColor colour, int tolerance) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += near(image.pixelColor(x, y), colour, tolerance);
  return n;
}

// The root window's _ICC_PROFILE, as a colour daemon sets it; empty bytes delete it.
void setScreenProfile(const std::string& icc) {
  xcb_connection_t* c = WindowSystem::detail::connection();
  ASSERT_TRUE(c);
  static const char kName[] = "_ICC_PROFILE";
  const std::unique_ptr<xcb_intern_atom_reply_t, WindowSystem::detail::FreeReply> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(sizeof kName - 1), kName), nullptr));
  ASSERT_TRUE(atom);
  if (icc.empty())
    xcb_delete_property(c, WindowSystem::detail::root(), atom->atom);
  else
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, WindowSystem::detail::root(), atom->atom,
                        XCB_ATOM_CARDINAL, 8, uint32_t(icc.size()), icc.data());
  xcb_flush(c);
  WindowSystem::Sync();
}

// A colour in the numbers of another profile, by Little CMS's unoptimised conversion.
QColor inProfile(QColor srgb, const std::string& icc) {
  cmsHPROFILE from = cmsCreate_sRGBProfile();
  cmsHPROFILE to = cmsOpenProfileFromMem(icc.data(), cmsUInt32Number(icc.size()));
  cmsHTRANSFORM t =
      cmsCreateTransform(from, TYPE_RGB_8, to, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE);
  const uint8_t in[3] = {uint8_t(srgb.red()), uint8_t(srgb.green()), uint8_t(srgb.blue())};
  uint8_t out[3];
  cmsDoTransform(t, in, out, 1);
  cmsDeleteTransform(t);
  cmsCloseProfile(to);
  cmsCloseProfile(from);
  return QColor(out[0], out[1], out[2]);
}

class ProgramColours : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    env_ = PrivateHome(home_.path());
  }

  void TearDown() override {
    SaveCaseScreenshot("program-colours-");
    program_.reset();
    setScreenProfile("");
  }

  QString path(const QString& relative) const { return home_.path() + "/" + relative; }

  // sRGB's red (or a photograph) converted into ProPhoto RGB and tagged with it.
  QString proPhoto(const QString& name, const std::vector<std::string>& source) {
    const std::string file = path("Pictures/" + name).toStdString();
    std::vector<std::string> args = source;
    for (const std::string& a :
         {std::string("-profile"), ColorFixtures::SRGBPath(), std::string("-profile"),
          ColorFixtures::Written("program-prophoto.icc", ColorFixtures::ProPhoto()),
          std::string("-quality"), std::string("95"), file})
      args.push_back(a);
    EXPECT_TRUE(ColorFixtures::Magick(args));
    return QString::fromStdString(file);
  }

  // Starts the program on the arguments; waits for its start-up and its main window.
  void start(const QStringList& arguments, const QString& ready) {
    program_ = std::make_unique<StartedProgram>();
    ASSERT_TRUE(program_->Start(QStringLiteral(PD_PROGRAM), arguments, env_));
    ASSERT_TRUE(program_->WaitFor(ready, kWait)) << program_->Errors().toStdString();
    ASSERT_TRUE(program_->WaitForStartUp(kWait)) << program_->Errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow() != 0; }, kWait));
    main_ = mainWindow();
  }

  WId mainWindow() {
    const QString id = ScreenReading::Run(
        "xdotool", {"search", "--all", "--onlyvisible", "--pid",
                    QString::number(program_->process.processId()), "--name", "^Plumora Duvida"});
    const QStringList ids = id.split('\n', Qt::SkipEmptyParts);
    return ids.isEmpty() ? 0 : ids.front().toULongLong();
  }

  // The middle of the main window, where the editor shows the photo.
  QImage middle() {
    const QPoint c = Geometry(main_).center();
    return onScreen(QRect(c - QPoint(20, 20), QSize(40, 40)));
  }
  bool shows(QColor colour, int tolerance) {
    const QImage patch = middle();
    return !patch.isNull() && count(patch, colour, tolerance) == patch.width() * patch.height();
  }

  bool keys(WId window, const QString& combination) {
    return QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(window), "key",
                                         "--clearmodifiers", combination}) == 0;
  }
  QList<WId> windows(const QString& name) {
    QList<WId> found;
    for (const QString& id :
         ScreenReading::Run("xdotool",
                            {"search", "--all", "--onlyvisible", "--pid",
                             QString::number(program_->process.processId()), "--name", "^" + name})
             .split('\n', Qt::SkipEmptyParts))
      found << id.toULongLong();
    return found;
  }

  QColor redPhotoOnAdobeScreen();
  void expectDrawnInTheProfile(WId window, QColor inProfile, int pixels);

  QTemporaryDir home_;
  QProcessEnvironment env_;
  std::unique_ptr<StartedProgram> program_;
  WId main_ = 0;
};

TEST_F(ProgramColours, AProPhotoRedIsOnScreenAsSrgbRedInTheEditor) {
  const QString red = proPhoto("Red.jpg", {"-size", "800x600", "xc:rgb(220,40,40)"});
  start({red}, "Photo shown in the editor");
  // JPEG's own loss moves the saturated red by a few steps.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shows(kRed, 6); }, kWait))
      << "the middle shows " << middle().pixelColor(20, 20).name().toStdString();
}

TEST_F(ProgramColours, AProPhotoRedIsOnScreenAsSrgbRedInAThumbnail) {
  proPhoto("Red.jpg", {"-size", "800x600", "xc:rgb(220,40,40)"});
  start({path("Pictures")}, "First thumbnail painted");
  ASSERT_TRUE(program_->WaitFor("Thumbnails made", kWait));
  // Raw numbers would show a brown (151, 68, 38); the thumbnail is red.
  auto reds = [&] { return count(onScreen(Geometry(main_)), kRed, 8); };
  EXPECT_TRUE(QTest::qWaitFor([&] { return reds() > 2000; }, kWait)) << reds() << " red pixels";
  EXPECT_LT(count(onScreen(Geometry(main_)), QColor(151, 68, 38), 12), 200);
}

TEST_F(ProgramColours, AnUntouchedExportShowsAsTheOriginal) {
  const QString original = proPhoto("Rose.tif", {"rose:", "-resize", "800x600!"});
  start({original}, "Photo shown in the editor");
  ASSERT_TRUE(keys(main_, "ctrl+shift+e"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windows("Export").isEmpty(); }, kWait));
  ASSERT_TRUE(keys(windows("Export").front(), "Return"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windows("Save As").isEmpty(); }, kWait));
  ASSERT_TRUE(keys(windows("Save As").front(), "Return"));
  const QString exported = path("Pictures/Rose.jpg");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(exported).size() > 0; }, kWait))
      << QDir(path("Pictures")).entryList().join(", ").toStdString();
  // Written whole before its name appears; ImageMagick shows both through their profiles.
  const QImage shownExport = ColorFixtures::ManagedDecode(exported.toStdString());
  const QImage shownOriginal = ColorFixtures::ManagedDecode(original.toStdString());
  ASSERT_FALSE(shownExport.isNull());
  EXPECT_LE(MeanDifference(shownExport.convertToFormat(QImage::Format_RGB32),
                           shownOriginal.convertToFormat(QImage::Format_RGB32)),
            2);
}

TEST_F(ProgramColours, PhotosAreDrawnInTheScreensProfileAndTheInterfaceIsNot) {
  QImage red(800, 600, QImage::Format_RGB32);
  red.fill(kRed);
  const QString file = path("Pictures/Plain.png");
  ASSERT_TRUE(red.save(file));
  const std::string& adobe = IccProfile::AdobeRGB();
  const QColor inAdobe = inProfile(kRed, adobe);
  setScreenProfile(adobe);
  start({file}, "Photo shown in the editor");
  EXPECT_TRUE(QTest::qWaitFor([&] { return shows(inAdobe, 2); }, kWait))
      << "the middle shows " << middle().pixelColor(20, 20).name().toStdString() << ", not "
      << inAdobe.name().toStdString();
  // The menu bar and the toolbar's pictures, once the window has settled.
  auto bars = [&] {
    const QRect window = Geometry(main_);
    return onScreen(QRect(window.topLeft(), QSize(window.width(), 44)));
  };
  QImage interface = bars();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QImage now = bars();
        return std::exchange(interface, now) == now;
      },
      kWait));

  // The colour daemon takes the profile away: sRGB as it is.
  setScreenProfile("");
  EXPECT_TRUE(QTest::qWaitFor([&] { return shows(kRed, 2); }, kWait))
      << "the middle shows " << middle().pixelColor(20, 20).name().toStdString();
  EXPECT_EQ(bars(), interface) << "the menus and the toolbar were drawn through the profile";
}

// A red photo in the user's Pictures folder, and the red as the screen's
// profile (Adobe RGB, published before the program starts) shows it.
QColor ProgramColours::redPhotoOnAdobeScreen() {
  QImage red(800, 600, QImage::Format_RGB32);
  red.fill(kRed);
  EXPECT_TRUE(red.save(path("Pictures/Plain.png")));
  setScreenProfile(IccProfile::AdobeRGB());
  return inProfile(kRed, IccProfile::AdobeRGB());
}

// Expects the window, once it is at the front and drawn, to hold more than
// the pixels of the red as the screen shows it, and next to none unconverted.
void ProgramColours::expectDrawnInTheProfile(WId window, QColor inProfile, int pixels) {
  const auto near = [&](QColor colour, int tolerance) {
    QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(window)});
    return count(onScreen(Geometry(window)), colour, tolerance);
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return near(inProfile, 2) > pixels; }, kWait))
      << near(inProfile, 2) << " pixels as the screen's profile shows the red";
  EXPECT_LT(near(kRed, 6), 100) << "pixels of the red unconverted";
}

// Export's preview follows the screen's profile as the canvas beside it
// does; the file Export writes holds the photo's own sRGB numbers.
TEST_F(ProgramColours, ExportsPreviewIsDrawnInTheScreensProfileAndItsFileIsSrgb) {
  const QColor inAdobe = redPhotoOnAdobeScreen();
  start({path("Pictures/Plain.png")}, "Photo shown in the editor");
  ASSERT_TRUE(QTest::qWaitFor([&] { return shows(inAdobe, 2); }, kWait))
      << "the canvas shows " << middle().pixelColor(20, 20).name().toStdString();
  ASSERT_TRUE(keys(main_, "ctrl+shift+e"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windows("Export").isEmpty(); }, kWait));
  const WId exporting = windows("Export").front();
  expectDrawnInTheProfile(exporting, inAdobe, 80000);
  // Save, the name proposed.
  ASSERT_TRUE(keys(exporting, "Return"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windows("Save As").isEmpty(); }, kWait));
  ASSERT_TRUE(keys(windows("Save As").front(), "Return"));
  ASSERT_TRUE(program_->WaitFor("Export closed", kWait));
  const QStringList written = QDir(path("Pictures")).entryList({"Plain.*"}, QDir::Files);
  ASSERT_EQ(written.size(), 2) << written.join(", ").toStdString();
  const QString exported =
      path("Pictures/" + (written[0] == "Plain.png" ? written[1] : written[0]));
  const QImage image = QImage(exported).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(image.isNull()) << exported.toStdString();
  EXPECT_EQ(count(image, kRed, 6), image.width() * image.height())
      << exported.toStdString() << " holds " << image.pixelColor(0, 0).name().toStdString();
}

// Get Info's picture of the photo selected in the browser follows the
// screen's profile.
TEST_F(ProgramColours, GetInfosPictureIsDrawnInTheScreensProfile) {
  const QColor inAdobe = redPhotoOnAdobeScreen();
  start({path("Pictures")}, "Main window painted");
  ASSERT_TRUE(keys(main_, "Right"));
  ASSERT_TRUE(program_->WaitFor("Selection changed to 1", kWait));
  ASSERT_TRUE(keys(main_, "ctrl+i"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windows("Plain.png info").isEmpty(); }, kWait))
      << program_->Errors().toStdString();
  expectDrawnInTheProfile(windows("Plain.png info").front(), inAdobe, 20000);
}

} // namespace
