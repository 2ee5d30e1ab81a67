/*
 * Checks the update window's layout, texts and lifetime without a server. A subclass opens the
 * protected state changes, and the layout tests step through them by number, often from state 0,
 * because a layout builds on the one before it. The text tests call the static formatting
 * functions and feed progress signals to the window on a clock they control. The last tests start
 * checks the way the shell does and try the notes view on its own, with events delivered by hand
 * where a deletion is due.
 */
#include "update/UpdateWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/framework/MenuItem.h"
#include "platform/framework/ShowURL.h"
#include "update/UpdateCheck.h"

namespace {

// The window with its state changes open to the test.
class StateWindow : public UpdateWindow {
public:
  // The caption measure is replaced because real font widths differ between machines. At eight
  // pixels a character "Cancel" is 48 wide and "Download && Install" 152, well to either side of
  // the limit of 70 that decides the button's width.
  StateWindow() {
    ApplicationName = "Plumora Duvida";
    CompanyName = "Kelvanto";
    LicenseFileURL = "https://example.com/legal/sla/License.txt";
    // Eight pixels a character: "Cancel" and "Close" are narrow, the rest wide.
    MeasureCaption = [this](const std::string& caption) {
      return measured >= 0 ? measured : 8.0 * caption.size();
    };
  }
  using UpdateWindow::ChangeInterface;
  using UpdateWindow::ShowError;
  // A width to report for every caption; any negative value means that the eight-pixel rule
  // applies.
  double measured = -1;
};

struct Place {
  const char* name;
  QWidget* control;
  QRect rect;
  bool shown;
};

// Asks isHidden() and not isVisible(): a child of a window that has not been shown is never
// visible, while isHidden() tells whether the control itself was hidden.
void expectPlaces(const std::vector<Place>& places) {
  for (const Place& p : places) {
    EXPECT_EQ(p.control->geometry(), p.rect) << p.name;
    EXPECT_EQ(!p.control->isHidden(), p.shown) << p.name;
  }
}

TEST(UpdateWindowStates, TheDetailsLayoutFollowsTheUpdateOnOffer) {
  StateWindow w;
  // The states are entered in the order of a real check: checking, update found, details. The
  // positions below are the result of all three steps.
  w.ChangeInterface(0);
  w.ChangeInterface(1);
  w.ChangeInterface(2);
  EXPECT_EQ(w.CurrentState(), 2);
  EXPECT_EQ(w.size(), QSize(555, 500));
  expectPlaces({{"appIcon", &w.appIcon, {25, 17, 64, 64}, true},
                {"Message", &w.Message, {107, 17, 389, 43}, true},
                {"InstallingMessage", &w.InstallingMessage, {107, 43, 428, 30}, true},
                {"HTMLViewer1", &w.HTMLViewer1, {14, 85, 527, 321}, true},
                {"LicenseMessage", &w.LicenseMessage, {14, 415, 527, 36}, true},
                {"restartMessage", &w.restartMessage, {14, 459, 389, 40}, true},
                {"InstallButton", &w.InstallButton, {375, 459, 160, 20}, true},
                {"CancelButton", &w.CancelButton, {266, 459, 97, 20}, false},
                {"ShowDetails", &w.ShowDetails, {107, 459, 118, 20}, false},
                {"myProgress", &w.myProgress, {107, 85, 428, 22}, false}});
  // The text starts with a line break, so the address stands on the label's second line.
  EXPECT_EQ(w.LicenseMessage.text().toStdString(), "\nhttps://example.com/legal/sla/License.txt");
  EXPECT_EQ(w.restartMessage.text().toStdString(),
            "The update will automatically restart Plumora Duvida.");
  // In a Qt button a single ampersand marks a shortcut key. The doubled one is shown as one plain
  // ampersand.
  EXPECT_EQ(w.InstallButton.text().toStdString(), "Download && Install");
}

TEST(UpdateWindowStates, TheLicenceNoteShowsItsWholeAddress) {
  StateWindow w;
  // Long enough to need more than the usual height, so the label has to grow instead of cutting
  // the address off.
  w.LicenseFileURL =
      "https://www.plumora-duvida.example.com/legal/sla/Plumora Duvida License Agreement.txt";
  for (int state : {1, 2}) {
    w.ChangeInterface(state);
    const QLabel& note = w.LicenseMessage;
    // heightForWidth() gives the height the wrapped text needs at the label's present width. A
    // smaller label would hide its last lines.
    EXPECT_GE(note.height(), note.heightForWidth(note.width())) << state;
    // QRect::bottom() is y + height - 1. A label at 415 with height 36 ends at 450, above a button
    // at 459.
    EXPECT_LE(note.geometry().bottom(), w.InstallButton.y()) << state;
  }
}

TEST(UpdateWindowStates, ALongErrorWrapsAboveTheButtons) {
  StateWindow w;
  w.ChangeInterface(0);
  // The 120 letters have no space in them, so wrapping at words alone could not keep this text
  // inside the label.
  w.ShowError("Failed to expand the compressed file: the archive was refused (an entry's name "
              "leaves the folder: " +
              std::string(120, 'x') + ").");
  const QLabel& status = w.restartMessage;
  EXPECT_GE(status.height(), status.heightForWidth(status.width()));
  EXPECT_LT(status.geometry().bottom(), w.InstallButton.y());
  // The long name wraps within the label too.
  const QFontMetrics metrics(status.font());
  // U+200B is a zero-width space, where a line may break unseen. The text is split there, and what
  // follows the last space of each piece is a run that cannot be broken further, so that run must
  // fit the label's width.
  for (const QString& line : status.text().split(QChar(0x200B)))
    EXPECT_LE(metrics.horizontalAdvance(line.section(' ', -1)), status.width())
        << line.toStdString();
  EXPECT_TRUE(w.InstallButton.isEnabled());
}

TEST(UpdateWindowStates, APaidUpdatePassesThroughTheDetails) {
  StateWindow w;
  w.ChangeInterface(0);
  // State 7 is entered straight from 0 and still gets the large 555 by 500 layout with the notes,
  // so the change to the details is made on the way.
  w.ChangeInterface(7);
  EXPECT_EQ(w.CurrentState(), 7);
  EXPECT_EQ(w.size(), QSize(555, 500));
  EXPECT_FALSE(w.HTMLViewer1.isHidden());
  EXPECT_TRUE(w.restartMessage.text().isEmpty());
  EXPECT_TRUE(w.LicenseMessage.text().isEmpty());
  // The second button is shown here, unlike in the details of a free update. Its right edge is 266
  // + 97 = 363, which leaves 12 pixels before the wide button.
  expectPlaces({{"CancelButton", &w.CancelButton, {266, 459, 97, 20}, true},
                {"InstallButton", &w.InstallButton, {375, 459, 160, 20}, true}});
  EXPECT_EQ(w.CancelButton.text().toStdString(), "Not Now");
  EXPECT_EQ(w.InstallButton.text().toStdString(), "More Information");
  EXPECT_EQ(w.InstallingMessage.text().toStdString(),
            "This new version of Plumora Duvida is available from Kelvanto's website, click "
            "\"More Information\" for more details on this new version.");
}

TEST(UpdateWindowStates, DownloadingReturnsToTheCompactLayout) {
  StateWindow w;
  w.ChangeInterface(0);
  w.ChangeInterface(1);
  w.ChangeInterface(2);
  w.ChangeInterface(3);
  EXPECT_EQ(w.size(), QSize(555, 180));
  // The notes view is hidden and also parked at x 592, to the right of the 555 pixel window, with
  // a height of 1. The remaining controls return to the compact rows.
  expectPlaces({{"HTMLViewer1", &w.HTMLViewer1, {592, 85, 527, 1}, false},
                {"InstallingMessage", &w.InstallingMessage, {107, 43, 428, 30}, false},
                {"restartMessage", &w.restartMessage, {107, 60, 389, 40}, true},
                {"InstallButton", &w.InstallButton, {438, 139, 97, 20}, true},
                {"CancelButton", &w.CancelButton, {266, 139, 97, 20}, false},
                {"ShowDetails", &w.ShowDetails, {107, 139, 118, 20}, false},
                {"LicenseMessage", &w.LicenseMessage, {14, 95, 527, 36}, true},
                {"myProgress", &w.myProgress, {107, 85, 428, 22}, true}});
  EXPECT_TRUE(w.LicenseMessage.text().isEmpty());
  EXPECT_EQ(w.restartMessage.text().toStdString(), "Connecting to Kelvanto...");
  // Installing keeps the disabled "Cancel" and File > Close leaves the window open.
  w.Show();
  // The window was shown just before, because isVisible() at the end would otherwise be false
  // whatever the menu command did.
  w.ChangeInterface(4);
  EXPECT_FALSE(w.InstallButton.isEnabled());
  EXPECT_EQ(w.InstallButton.text().toStdString(), "Cancel");
  EXPECT_EQ(w.myProgress.maximum(), 4);
  MenuItem close("FileClose", "Close");
  // True means that the command counts as handled, so the caller looks no further, although the
  // window stays open while the install runs.
  EXPECT_TRUE(w.HandleMenuItem(close));
  EXPECT_TRUE(w.isVisible());
}

TEST(UpdateWindowStates, CheckingShowsOnlyTheNarrowCancel) {
  StateWindow w;
  w.ChangeInterface(0);
  // "Cancel" measures 6 * 8 = 48, so the button is the narrow one of 97 pixels, and its right edge
  // is 438 + 97 = 535.
  expectPlaces({{"InstallButton", &w.InstallButton, {438, 139, 97, 20}, true},
                {"CancelButton", &w.CancelButton, {266, 139, 97, 20}, false},
                {"ShowDetails", &w.ShowDetails, {107, 139, 118, 20}, false},
                {"myProgress", &w.myProgress, {107, 85, 428, 22}, true}});
  EXPECT_EQ(w.InstallButton.text().toStdString(), "Cancel");
  EXPECT_EQ(w.myProgress.maximum(), 0); // no known total: indeterminate
  EXPECT_EQ(w.Message.text().toStdString(),
            "Plumora Duvida is checking online to see if there is a newer version of Plumora "
            "Duvida available for your computer.");
  EXPECT_TRUE(w.Message.font().bold());
}

TEST(UpdateWindowStates, TheMainButtonIsWideFromSeventyPixels) {
  StateWindow w;
  // The limit itself counts as wide: 69.9 gives 97 pixels and 70.0 gives 160. A caption of 400
  // gets no more than 160, so there are two widths and no growth with the text.
  for (const auto& [width, left, wide] :
       {std::tuple{69.9, 438, 97}, {70.0, 375, 160}, {400.0, 375, 160}}) {
    w.measured = width;
    w.ChangeInterface(5);
    EXPECT_EQ(w.InstallButton.x(), left) << width;
    EXPECT_EQ(w.InstallButton.width(), wide) << width;
    // The right edge stays put and the left one moves, which keeps the button aligned in both
    // widths.
    EXPECT_EQ(w.InstallButton.x() + w.InstallButton.width(), 535);
  }
}

TEST(UpdateWindowStates, AnUnknownStateOnlySizesTheButton) {
  StateWindow w;
  w.ChangeInterface(5);
  const QString headline = w.Message.text();
  w.measured = 100;
  // State 9 has no layout of its own. The number is recorded and the headline of state 5 stays,
  // but the caption is measured again: 100 is over the limit, so the button turns wide.
  w.ChangeInterface(9);
  EXPECT_EQ(w.CurrentState(), 9);
  EXPECT_EQ(w.Message.text(), headline);
  EXPECT_EQ(w.InstallButton.width(), 160);
}

TEST(UpdateWindowStates, AnErrorShowsTheGeneralHeadlineAndClose) {
  StateWindow w;
  w.ChangeInterface(0);
  // Entering state 6 directly leaves the status line empty and shows the general headline.
  // ShowError() is the way to get a particular reason into that line.
  w.ChangeInterface(6);
  EXPECT_EQ(w.Message.text().toStdString(),
            "There was an error while checking for an update. Please try again later.");
  EXPECT_TRUE(w.restartMessage.text().isEmpty());
  EXPECT_EQ(w.InstallButton.text().toStdString(), "Close");
  EXPECT_TRUE(w.myProgress.isHidden());
  EXPECT_EQ(w.height(), 180);
}

TEST(UpdateWindowTexts, ByteCounts) {
  // The unit changes at exact powers of 1024: 1023 is still bytes, with a thousands separator, and
  // 1024 is 1 KB. Kilobytes have no decimals, larger units have two, as in 1572864 / 1048576 =
  // 1.50. A negative count keeps its sign. The 1 is made 64 bits wide before the shift, since an
  // int cannot hold 1 << 40.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0 b"},           {1023, "1,023 b"},
      {1024, "1 KB"},       {1048576, "1.00 MB"},
      {1572864, "1.50 MB"}, {1073741824, "1.00 GB"},
      {-2048, "-2 KB"},     {int64_t(1) << 40, "1.00 TB"}};
  for (const auto& [n, text] : cases)
    EXPECT_EQ(UpdateWindow::formatBytes(n), text) << n;
}

TEST(UpdateWindowTexts, RemainingTime) {
  // Sixty is still given in seconds. From 61 on the value is divided by 60 and shown with one
  // decimal: 61 / 60 becomes 1.0 and 90 / 60 becomes 1.5. Only the value 1 takes the singular.
  const std::pair<int64_t, const char*> cases[] = {{60, "60 Seconds"},
                                                   {61, "1.0 Minutes"},
                                                   {90, "1.5 Minutes"},
                                                   {1, "1 Second"},
                                                   {0, "0 Seconds"}};
  for (const auto& [s, text] : cases)
    EXPECT_EQ(UpdateWindow::TimeText(s), text) << s;
}

TEST(UpdateWindowTexts, TheStatusLine) {
  // The rate is in bytes a second: 122880 / 1024 = 120 KB. In the second call the total of -1
  // stands for a length the server did not give and is shown as a question mark.
  EXPECT_EQ(
      UpdateWindow::DownloadStatus(1572864, 12582912, UpdateWindow::TimeRemaining(90, 122880)),
      "Received 1.50 MB of 12.00 MB, Time: 1.5 Minutes at 120 KB");
  EXPECT_EQ(UpdateWindow::DownloadStatus(2048, -1, UpdateWindow::kDefaultTimeMessage()),
            "Received 2 KB of ?, Calculating time remaining...");
}

// The download's status line and bar as the bytes arrive, on a fake tick clock.
TEST(UpdateWindowTexts, TheEstimateFollowsTheBytesOfTheLastSecond) {
  StateWindow w;
  double now = 1000;
  // The lambda holds a reference to now, so the loop moves the window's clock by assigning to it.
  // Sixty ticks make one second.
  w.Ticks = [&now] { return now; };
  w.ChangeInterface(3);
  // Chosen so that 90 seconds remain at 1120 ticks: 245760 bytes are in by then, and the other 90
  // * 122880 come at 122880 a second. At 1360 ticks 245760 bytes came in two seconds, the same
  // rate, which leaves 88 seconds, rounded to 1.5 minutes.
  const int64_t total = 245760 + 90 * 122880;
  const struct {
    double ticks;
    int64_t received, total;
    const char* status;
    int maximum, value; // maximum 0: indeterminate
  } steps[] = {
      {1000, 0, total, "Received 0 b of 10.78 MB, ", 100, 0},
      // Within the first second no estimate is made.
      {1060, 122880, total, "Received 120 KB of 10.78 MB, ", 100, 1},
      {1120, 245760, total, "Received 240 KB of 10.78 MB, Time: 1.5 Minutes at 120 KB", 100, 2},
      // Nothing arrived in the last second: no time, no share of the whole.
      {1240, 245760, total, "Received 240 KB of 10.78 MB, Calculating time remaining...", 0, 0},
      {1360, 491520, total, "Received 480 KB of 10.78 MB, Time: 1.5 Minutes at 120 KB", 100, 4},
      // The server gave no length.
      {1480, 614400, -1, "Received 600 KB of ?, Calculating time remaining...", 0, 0},
  };
  for (const auto& s : steps) {
    // The clock is set before the signal, because the window reads the time while it handles the
    // progress.
    now = s.ticks;
    Q_EMIT w.downloader.ReceiveProgress(s.received, s.total);
    EXPECT_EQ(w.restartMessage.text().toStdString(), s.status) << s.ticks;
    EXPECT_EQ(w.myProgress.maximum(), s.maximum) << s.ticks;
    // A maximum of 0 makes the bar indeterminate, and its value then says nothing. Otherwise it is
    // the whole percentage, as in 491520 of 11304960, which is 4.3 and shows as 4.
    if (s.maximum > 0) {
      EXPECT_EQ(w.myProgress.value(), s.value) << s.ticks;
    }
  }
}

// The shell's way in: a window per check that goes away once it has closed.
TEST(UpdateCheck, AWindowPerCheckThatDeletesItselfWhenClosed) {
  // Start() hands back no window, so the test looks for it among the application's top-level
  // widgets.
  auto updateWindows = [] {
    std::vector<UpdateWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* u = qobject_cast<UpdateWindow*>(w))
        out.push_back(u);
    return out;
  };
  // A window left over from an earlier test would spoil the counts below, so the test stops here
  // if there is one.
  ASSERT_TRUE(updateWindows().empty());
  // An address that is not https is never fetched: the check ends in the error state at once.
  const UpdateCheck::Request request{"Plumora Duvida", "Kelvanto",
                                     "http://example.com/plumoraduvida/updateMac.xml",
                                     "https://example.com/legal/sla/License.txt"};
  UpdateCheck::Start(request, 0);
  ASSERT_EQ(updateWindows().size(), 1u);
  // A QPointer turns null when its object is deleted, so it can be asked afterwards where a plain
  // pointer would dangle.
  QPointer<UpdateWindow> shown = updateWindows().front();
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->CurrentState(), 6);
  EXPECT_EQ(shown->ApplicationName, "Plumora Duvida");
  EXPECT_EQ(shown->CompanyName, "Kelvanto");
  EXPECT_EQ(shown->LicenseFileURL, request.LicenseFileURL);
  shown->InstallButton.click(); // "Close"
  // The deletion is posted as an event, and no event loop runs here. Delivering the deferred
  // deletions by hand makes it happen now; without this line the window would still exist at the
  // next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());

  // A silent check that fails closes its window unseen, and the window goes too.
  UpdateCheck::Start(request, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(updateWindows().empty());
}

TEST(UpdateNotesView, NotesLoadNothingAndRunNothing) {
  UpdateNotesView v;
  v.LoadPage("<p>New</p><script>document.write('ran')</script>"
             "<img src=\"file:///etc/hostname\"><link rel=\"stylesheet\" href=\"file:///etc/x\">");
  v.grab(); // lays out and paints, which loads images
  // At least one resource was requested, so the empty image below means that the view refused it
  // and not that it was never asked for.
  EXPECT_GE(v.ResourcesAsked(), 1);
  const QString text = v.toPlainText();
  EXPECT_TRUE(text.contains("New"));
  // The word occurs in the script's source too, so its absence shows that the script neither ran
  // nor had its source displayed as text.
  EXPECT_FALSE(text.contains("ran"));
  EXPECT_TRUE(v.document()
                  ->resource(QTextDocument::ImageResource, QUrl("file:///etc/hostname"))
                  .toByteArray()
                  .isEmpty());
}

TEST(UpdateNotesView, OnlySecureLinksOpen) {
  std::vector<std::string> opened;
  // The handler refers to a local vector, so it has to be cleared before the test returns, or a
  // later link would write to a vector that is gone.
  SetShowURLHandlerForTesting([&](const std::string& a) { opened.push_back(a); });
  UpdateNotesView v;
  // The signals are sent by hand in place of clicks. The http and file links come first, so the
  // one entry expected at the end also shows that neither of them was passed on.
  Q_EMIT v.anchorClicked(QUrl("http://example.com/notes"));
  Q_EMIT v.anchorClicked(QUrl("file:///etc/hostname"));
  Q_EMIT v.anchorClicked(QUrl("https://example.com/notes"));
  SetShowURLHandlerForTesting(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/notes"});
}

} // namespace
