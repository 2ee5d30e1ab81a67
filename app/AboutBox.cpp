/*
 * Lays out one fixed-size window and gives it two roles. The constructor builds the About layout
 * from a table of labels and centres it on the first screen. UseAsOpeningScreen strips that layout
 * down to the version line over a loading picture, while ShowAbout loads a backdrop and shows the
 * window. The flag enableCGDrawing and the two pictures tie the roles to painting: Event_Paint
 * draws the backdrop only while the flag is false, and Event_CGPaint draws nothing until the
 * loading picture is there.
 */
#include "app/AboutBox.h"

#include <QCoreApplication>

#include "app/App.h"
#include "app/ControlFont.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "app/SharedWindow.h"
#include "app/menus/Menus.h"
#include "app/otherSharedComponents.h"
#include "graphics/AdvancedGraphics.h"
#include "graphics/CoreGraphics.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"

namespace {

constexpr int kWidth = 602;
constexpr int kHeight = 277;

// The publisher's rights, then the trademarks of the services the program works with.
constexpr const char* kNotice = "Copyright \xC2\xA9 Kelvanto. All rights reserved.\r"
                                "Facebook is a trademark of Meta Platforms, Inc.\r"
                                "Flickr is a trademark of Flickr, Inc.\r"
                                "Twitter is a trademark of X Corp.\r"
                                "Other product names are trademarks of their owners.";

// One label's place and look. The label is a pointer to member, not an object, so the table can be
// a compile-time constant and the constructor binds each row to its own window with this->*.
struct LabelRow {
  QLabel AboutBox::*label;
  int left, top, width, height;
  const char* font;
  double size;
  bool bold;
  QRgb colour;
};

constexpr LabelRow kLabels[] = {
    {&AboutBox::appName, 305, 80, 277, 23, "System", 26, true, 0x000000},
    {&AboutBox::appVersion, 306, 111, 276, 20, "System", 11, true, 0x8C8C8C},
    {&AboutBox::StaticText1, 305, 143, 259, 93, "SmallSystem", 9, false, 0x595959},
};

// QColor built from a QRgb ignores the alpha byte, so a table value such as 0x8C8C8C, whose alpha
// is zero, still gives opaque grey text.
void colour(QLabel& label, QRgb rgb) {
  QPalette p = label.palette();
  p.setColor(QPalette::WindowText, QColor(rgb));
  label.setPalette(p);
}

} // namespace

AboutBox::AboutBox() {
  // Its title bar and its Window-menu entry read as the menu item that opens it.
  Title(ReplaceAll(Menus::kHelpAboutappName(), "<ApplicationName>",
                   GlobalApplicationSpecificProperties::ApplicationName()));
  Resizeable = false;
  CloseButton(true);
  MinimizeButton(false);
  MaximizeButton(false);
  setFixedSize(kWidth, kHeight);
  const Screen main = ScreenAt(0);
  // Centres within the available area, whose origin need not be zero: with AvailableLeft 100 and
  // AvailableWidth 1440 the left edge is 100 + (1440 - 602) / 2 = 519.
  Left(main.AvailableLeft + (main.AvailableWidth - kWidth) / 2);
  Top(main.AvailableTop + (main.AvailableHeight - kHeight) / 2);

  for (const LabelRow& row : kLabels) {
    QLabel& label = this->*row.label;
    label.setGeometry(row.left, row.top, row.width, row.height);
    label.setFont(ControlFont(row.font, row.size, row.bold));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setTextInteractionFlags(Qt::NoTextInteraction);
    colour(label, row.colour);
  }
  appName.setText(QString::fromStdString(GlobalApplicationSpecificProperties::ApplicationName()));
  StaticText1.setWordWrap(true);
  StaticText1.setText(QString::fromStdString(ReplaceAllB(kNotice, "\r", "\n")));
  ClickableLink.setGeometry(305, 238, 277, 19);
  ClickableLink.TextFont = "SmallSystem";
  ClickableLink.TextColor = RGB(0, 0, 0);
  ClickableLink.Transparent = true;
  const std::string page = GlobalApplicationSpecificProperties::URLApplicationWebPage();
  ClickableLink.Text(page);
  ClickableLink.URL(page);
  appVersion_Open();
}

AboutBox& AboutBox::Instance() {
  return SharedWindow<AboutBox>::Instance();
}

void AboutBox::appVersion_Open() {
  const App& app = App::Instance();
  appVersion.setText(
      QString::fromStdString(kVersion() + " " + app.ShortVersion + " (" + Str(app.Build()) + ")"));
}

// Reworks the finished About layout instead of building another, so it relies on the constructor
// having placed the labels. The look is settled and the picture loaded before Show, so the first
// paint already has both.
void AboutBox::UseAsOpeningScreen() {
  CloseButton(false);
  MinimizeButton(false);
  StaticText1.hide();
  appName.hide();
  ClickableLink.hide();
  appVersion.setFont(ControlFont("SmallSystem", 9, true));
  appVersion.move(40, 178);
  enableCGDrawing = true;
  TitleBar(false);
  Transparency(99);
  FolderItemRef resources = otherSharedComponents::ResourcesFolder();
  FolderItemRef file = resources ? resources->Child("AboutBoxLoadingScreen.png") : nullptr;
  // Without the file loadingImage stays as it was; the window is shown all the same, with the
  // version line.
  if (file && file->Exists())
    loadingImage = ExtendedPicture::CreateConvertingToCGImage(OpenResourcePicture(*file));
  Show();
  UpdateNow();
  // Start-up code may still be running outside the event loop, so pending events are delivered
  // here by hand.
  QCoreApplication::processEvents();
}

void AboutBox::ShowAbout() {
  appName.setText(QString::fromStdString(GlobalApplicationSpecificProperties::ApplicationName()));
  FolderItemRef resources = otherSharedComponents::ResourcesFolder();
  FolderItemRef file = resources ? resources->Child("AboutImage.png") : nullptr;
  // The picture is loaded afresh on each call; a null result makes Event_Paint draw nothing.
  backdrop_ = file ? OpenAsPicture(*file) : nullptr;
  Show();
}

void AboutBox::Event_CGPaint(CGContextRef context) {
  auto g = std::make_shared<AdvancedGraphics>(context);
  g->Height = Height();
  g->DisableRectCorrection = false;
  if (!loadingImage || !loadingImage->handle)
    return;
  const CGRect whole =
      CoreGraphics::CGRectMake(0, 0, static_cast<float>(Width()), static_cast<float>(Height()));
  // Clearing first keeps an earlier paint from showing through wherever the picture is
  // transparent.
  g->ClearRect(whole);
  g->DrawImage(loadingImage->handle, whole);
}

void AboutBox::Event_Paint(::Graphics& g) {
  if (backdrop_ && !enableCGDrawing)
    g.DrawPicture(*backdrop_, 0, 0);
}
