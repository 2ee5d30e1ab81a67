// Building the window: its own properties, then the 32 members in creation
// order with their holders, bounds, Lock flags and initial values, and the
// handlers of their events.
#include "mainwindow/MainWindow.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>

#include "app/GlobalApplicationSpecificProperties.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/Screen.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Short names for the flags that end each place() call below, joined with |; a 0 there sets none.
constexpr int L = ControlLocks::Left;
constexpr int T = ControlLocks::Top;
constexpr int R = ControlLocks::Right;
constexpr int B = ControlLocks::Bottom;

// The live-resize timer's delay: a window-manager resize reports neither the
// drag nor the button, so the render waits until the sizes stop coming.
constexpr int kResizeSettleMs = 200;

// The range starts as 0 to 0, so the bar has nowhere to scroll until a maximum is set for real
// content. Only the line step differs between the bars; the page step of 128 is shared.
void scrollBar(ScrollBar& bar, int lineStep) {
  bar.Minimum(0);
  bar.Value(0);
  bar.Maximum(0);
  bar.LineStep(lineStep);
  bar.PageStep(128);
  bar.LiveScroll(true);
  bar.setFocusPolicy(Qt::StrongFocus);
}

// A slider over 0 to 100 that acts while it is dragged.
void slider(ifkSlider& s, int32_t value, int32_t size) {
  // The bounds go in before the value, so that a start value such as BlendAlpha's 100 already lies
  // within them when it is assigned.
  s.Minimum = 0;
  s.Maximum = 100;
  s.value(value);
  s.LiveScroll = true;
  s.Size(size);
  s.Kind(0);
}

void segments(ifkSegmentView& v, int32_t style, int32_t mode) {
  v.Size(0);
  v.Style(style);
  v.Mode = mode;
}

void label(Label& l, const std::string& text, bool selectable) {
  l.Text(text);
  l.TextFont("SmallSystem");
  l.Selectable(selectable);
  l.setAutoFillBackground(true);
}

} // namespace

void MainWindow::Layout() {
  Title(GlobalApplicationSpecificProperties::ApplicationName());
  if (QMenuBar* bar = MenuBar::Widget())
    setMenuBar(bar);
  // QMainWindow takes ownership of its central widget and deletes it when another is set. content_
  // belongs to this object, so no other widget may take its place.
  setCentralWidget(&content_);
  MinWidth(400);
  MinHeight(300);
  MaxWidth(32000);
  MaxHeight(32000);
  HasBackColor = false;
  CloseButton(true);
  Resizeable = true;
  MaximizeButton(true);
  MinimizeButton(true);
}

// The order matters: both creation steps run before the browser side is connected and the window
// is sized, and centring comes last because it reads the size fitContent leaves.
void MainWindow::CreateControls() {
  _CreateControls0();
  _CreateControls1();
  connectBrowseSide();
  fitContent();
  const Screen main = ScreenAt(0);
  // On an available width of 1920 an 800 wide window sits 560 from the left. On a screen narrower
  // than the window max() gives 0, so the left edge stays on screen; the top works the same way.
  Left(main.AvailableLeft + std::max(0, (main.AvailableWidth - width()) / 2));
  Top(main.AvailableTop + std::max(0, (main.AvailableHeight - height()) / 2));
}

// Sizes the window so that its content area is 800 by 600 under the menu bar
// and the toolbar as they are now; a width the window already has from a
// saved frame stays.
void MainWindow::fitContent() {
  // The toolbar lays its new row out when its layout request arrives.
  QCoreApplication::sendPostedEvents(&rbToolBar_, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
  // Brings content_ to its current size before it is measured below; a stale size would make the
  // difference wrong.
  if (QLayout* l = layout())
    l->activate();
  // Window size minus content size is what the frame's bars take. A window 480 high with 400 of
  // content has 80 of bars, so it becomes 480 + 600 - 400 = 680. The height is always recomputed,
  // the width only before the window is open.
  const int w = IsOpen() ? width() : width() + kWidth - content_.width();
  resize(w, height() + kHeight - content_.height());
  if (QLayout* l = layout())
    l->activate();
}

void MainWindow::_CreateControls0() {
  content_.resize(kWidth, kHeight);
  add("myIPhotoReader", myIPhotoReader_);

  add("myProcessor", *myProcessor_);
  myProcessor_->BlendAlpha = 1.0f;
  myProcessor_->CurrentStack = 0;
  myProcessor_->nonLiveMode = false;

  add("rbToolBar", rbToolBar_);
  rbToolBar_.setObjectName("rbToolBar");
  addToolBar(Qt::TopToolBarArea, &rbToolBar_);
  connect(&rbToolBar_, &Toolbar::Action, this, &MainWindow::rbToolBar_Action);

  add("mySpotlightSearch", mySpotlightSearch_);

  add("ResizedUpdateTimer", ResizedUpdateTimer_);
  // Starts off, so nothing fires until the mode is changed; the period set next then decides the
  // delay before ResizedUpdateTimer_Action.
  ResizedUpdateTimer_.Mode(Timer::ModeOff);
  ResizedUpdateTimer_.Period(kResizeSettleMs);
  connect(&ResizedUpdateTimer_, &Timer::Action, this, &MainWindow::ResizedUpdateTimer_Action);

  add("UndoGizmo", UndoGizmo_);
  UndoGizmo_.StateChanged = [this] { UndoGizmo_StateChanged(); };

  // The editor.
  add("EditorSeat", EditorSeat_);
  // Its top of 619 lies below the 600 high content, so the editor starts out of view while
  // BrowserSeat_ fills the window. The bounds of its children count from the seat's own corner.
  place(EditorSeat_, content_, 0, 619, 1052, 600, R | B);
  add("dummySlider", dummySlider_);
  place(dummySlider_, EditorSeat_, 1, 567, 165, 12, B);
  scrollBar(dummySlider_, 25);
  add("styleSlider", styleSlider_);
  place(styleSlider_, EditorSeat_, 166, 567, 604, 12, L | R | B);
  scrollBar(styleSlider_, 10);
  add("myStylesBar", myStylesBar_);
  place(myStylesBar_, EditorSeat_, 1, 444, 770, 123, L | R | B);
  myStylesBar_.tileOffset = 0;
  myStylesBar_.selectedCategory = -1;
  myStylesBar_.SelectedItem = -1;
  add("MyDisplay", MyDisplay_);
  // The editor's left column is stacked without gaps: title 0 to 24, display to 444, styles bar to
  // 567, sliders to 579. Changing one height means moving its neighbours.
  place(MyDisplay_, EditorSeat_, 1, 24, 770, 420, L | T | R | B);
  MyDisplay_.AcceptFocus(true);
  add("EffectScrollbar", EffectScrollbar_);
  place(EffectScrollbar_, EditorSeat_, 1035, 60, 16, 517, T | R | B);
  scrollBar(EffectScrollbar_, 16);
  // Disabled to match its empty range; code that gives it a range has to enable it too.
  EffectScrollbar_.setEnabled(false);
  add("savePanel", savePanel_);
  place(savePanel_, EditorSeat_, 770, 0, 281, 59, R);
  savePanel_.FillColor = Color(0xFF, 0xFF, 0xFF);
  savePanel_.BorderWidth = 1;
  add("AdvancedSectionheader", AdvancedSectionheader_);
  place(AdvancedSectionheader_, savePanel_, 6, 6, 268, 22, 0);
  segments(AdvancedSectionheader_, 0, 0);
  AdvancedSectionheader_.AcceptFocus(true);
  add("BlendAlpha", BlendAlpha_);
  place(BlendAlpha_, savePanel_, 149, 31, 125, 22, 0);
  slider(BlendAlpha_, 100, 0);
  add("BlendMode", BlendMode_);
  place(BlendMode_, savePanel_, 6, 31, 130, 22, 0);
  add("AdvancedPanel", AdvancedPanel_);
  place(AdvancedPanel_, EditorSeat_, 770, 58, 264, 519, T | R | B);
  AdvancedPanel_.AcceptFocus(true);
  add("PreviewTitle", PreviewTitle_);
  place(PreviewTitle_, EditorSeat_, 1, 0, 770, 24, L | R);
  segments(PreviewTitle_, 3, 1);

  // The browser.
  add("BrowserSeat", BrowserSeat_);
  place(BrowserSeat_, content_, -1, 0, 802, 600, L | T | R | B);
  add("infotext", infotext_);
  place(infotext_, BrowserSeat_, 0, 580, 801, 20, L | R | B);
  label(infotext_, "", true);
  infotext_.setAlignment(Qt::AlignCenter);
  add("mySideBar", mySideBar_);
  place(mySideBar_, BrowserSeat_, 0, 0, 200, 578, T | B);
  add("imageBrowser", imageBrowser_);
  // Fills the space between the 28 high path bar and the bar at 539 (28 + 511), right of the 200
  // wide side bar.
  place(imageBrowser_, BrowserSeat_, 200, 28, 602, 511, L | T | R | B);
  add("Rectangle3", Rectangle3_);
  place(Rectangle3_, BrowserSeat_, 200, 539, 602, 40, L | R | B);
  add("thumbnailUpdatingMessage", thumbnailUpdatingMessage_);
  place(thumbnailUpdatingMessage_, Rectangle3_, 181, 12, 130, 20, 0);
  // Only a first text: thumbnailUpdatingMessage_Open puts the browser's own caption in its place.
  // The label and its wheel stay hidden until a thumbnail update starts.
  label(thumbnailUpdatingMessage_, "Updating Thumbnails", false);
  thumbnailUpdatingMessage_.setVisible(false);
  add("thumbnailUpdatingWheel", thumbnailUpdatingWheel_);
  place(thumbnailUpdatingWheel_, Rectangle3_, 153, 13, 16, 16, 0);
  thumbnailUpdatingWheel_.setVisible(false);
  add("browserViewStyle", browserViewStyle_);
  place(browserViewStyle_, Rectangle3_, 15, 9, 80, 23, 0);
  segments(browserViewStyle_, 1, 0);
  browserViewStyle_.AcceptFocus(true);
  add("browserSearchField", browserSearchField_);
  // These bounds agree with fitBrowserBottomBar at the bar's first width of 602: right is 584, so
  // the search field starts at 584 - 150 = 434 and the slider at 434 - 12 - 100 = 322. Change both
  // places together.
  place(browserSearchField_, Rectangle3_, 434, 10, 150, 23, R);
  browserSearchField_.DescriptiveText("");
  browserSearchField_.SearchIcon(false);
  browserSearchField_.useLiveSearch(false);
  add("iconSize", iconSize_);
  place(iconSize_, Rectangle3_, 322, 10, 100, 23, R);
  // The 0 to 100 range is provisional: imageBrowser_modeChanged replaces it with the browser's own
  // icon size limits and value.
  slider(iconSize_, 0, 2);
  add("sourceDivider", sourceDivider_);
  place(sourceDivider_, BrowserSeat_, 199, 0, 10, 573, T | B);
  sourceDivider_.Direction = 0;
  sourceDivider_.Minimum = 137;
  sourceDivider_.Maximum = 0;
  sourceDivider_.Style = 0;
  add("myPathBar", myPathBar_);
  place(myPathBar_, BrowserSeat_, 199, 0, 603, 28, L | R);
  myPathBar_.Style(1);
  myPathBar_.hasNavButtons(true);
  myPathBar_.Background(true);
}

// The members' own opening steps, in creation order, before the window's.
void MainWindow::openMembers() {
  // Runs once per window, as browserViewStyle_Open adds its three segments on each call. Their
  // tags 0 to 2 are what imageBrowser_modeChanged compares with the browser's mode.
  openEditorView();
  MyDisplay_Open();
  savePanel_Open();
  AdvancedSectionheader_Open();
  BlendMode_Open();
  PreviewTitle_Open();
  infotext_Open();
  Rectangle3_Open();
  thumbnailUpdatingMessage_Open();
  browserViewStyle_Open();
}

void MainWindow::_CreateControls1() {
  add("myCombiner", myCombiner_);
  // Placed beyond the right and bottom edges of the 800 by 600 content and hidden as well, so it
  // takes no part in the first display.
  place(myCombiner_, content_, 1063, 619, 800, 602, L | T | R | B);
  myCombiner_.setVisible(false);
  // Lets this window's eventFilter see the combiner's events before the combiner handles them.
  myCombiner_.installEventFilter(this);
  myCombiner_.ShowBrowser = [this] { myCombiner_ShowBrowser(); };
  add("myColorPanel", myColorPanel_);
  myColorPanel_.currentControl = -1;
  myColorPanel_.UseTransparency = false;
}
