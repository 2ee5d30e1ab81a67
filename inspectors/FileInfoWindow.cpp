// The panel itself: its controls, the rows and their painting, scrolling,
// sizing and the remembered frame.
#include "inspectors/FileInfoWindow.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "app/SharedWindow.h"
#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFPreferences.h"
#include "foundation_bridge/CFString.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

constexpr char kFrameKey[] = "fileInfoWindowSize";
constexpr int kLineHeight = 14;
constexpr int kValueWidth = 180;
constexpr int kLabelWidth = 80;
constexpr int kBand = 19;

// Truncates toward zero. NaN, infinities and magnitudes of 2e9 or more give 0, because converting
// a double outside the int range is undefined.
int whole(double v) {
  return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

// The windows made by Show, kept until they have closed.
std::vector<FileInfoWindowRef>& openWindows() {
  static std::vector<FileInfoWindowRef> windows;
  return windows;
}

std::string text(const Variant& v) {
  auto s = v.As<CFString>();
  return s ? s->StringValue() : std::string();
}

QFont rowFont() {
  return Graphics::FontFor("SmallSystem", 0, false, false, false);
}

} // namespace

FileInfoWindow::FileInfoWindow() {
  Title("Untitled");
  setAttribute(Qt::WA_TranslucentBackground, true);
  BackColor = Color(0, 0, 0);
  HasBackColor = true;
  // The HUD draws its only button, the close box; system buttons would bring
  // back the frame the HUD takes off.
  Resizeable = false;
  resize(350, 400);
  MinWidth(350);
  MaxWidth(350);
  MinHeight(366);
  MaxHeight(32000);

  using L = ControlLocks;
  const struct {
    QWidget* control;
    int left, top, width, height, locks;
  } rows[] = {
      {&CGRectHelper1, 0, 19, 330, 382, L::Left | L::Top | L::Right | L::Bottom},
      {&myBar, 330, 36, 16, 339, L::Top | L::Right | L::Bottom},
  };
  for (const auto& r : rows) {
    r.control->setGeometry(r.left, r.top, r.width, r.height);
    locks_.Set(r.control, r.locks);
  }
  // The rectangles above are laid out for a 350 by 400 window, so this base size must change
  // together with them and with the resize above.
  locks_.Reset(350, 400);
  CGRectHelper1.setAttribute(Qt::WA_TranslucentBackground, true);
  myBar.AcceptFocus(false);
  connect(&CGRectHelper1, &Canvas::Paint, this, &FileInfoWindow::CGRectHelper1_Paint);
  CGRectHelper1.MouseWheel = [this](int x, int y, int dx, int dy) {
    return CGRectHelper1_MouseWheel(x, y, dx, dy);
  };
  myBar.Changed = [this] { myBar_Changed(); };
  // File > Close Window closes the active panel, as its close box does.
  AddMenuHandler("FileClose", [this](MenuItem&) {
    Close();
    return true;
  });
  // Comes last, since opening reaches Event_Open, which may move and resize the window and needs
  // the controls and locks in place. A virtual call made from a constructor stops at this class,
  // so an override of Event_Open in a subclass would not run here.
  OpenNow();
}

void FileInfoWindow::Event_EnableMenuItems() {
  if (MenuItemRef close = MenuBar::Item("FileClose"))
    close->Enabled = true;
}

void FileInfoWindow::Event_Close() {
  // A closed window stays in openWindows() until a later Show erases it, so the read is ended here
  // and not left to the destructor.
  previewRead_.Cancel();
}

void FileInfoWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    Close();
    return;
  }
  HUDWindow::keyPressEvent(e);
}

FileInfoWindow::~FileInfoWindow() = default;

// The pointers are borrowed: the list keeps ownership, and a window that has closed since may be
// destroyed by the next Show.
std::vector<FileInfoWindow*> FileInfoWindow::Open() {
  std::vector<FileInfoWindow*> open;
  for (const FileInfoWindowRef& w : openWindows())
    if (!w->IsClosed())
      open.push_back(w.get());
  return open;
}

FileInfoWindow& FileInfoWindow::Show(const FolderItemRef& file) {
  std::vector<FileInfoWindowRef>& windows = openWindows();
  // The static's initializer runs once, so the release is registered on the first Show and not
  // again for later windows.
  static const bool registered = (AddSharedWindowRelease([] { openWindows().clear(); }), true);
  (void)registered;
  // Closed windows are dropped here and not as they close, so closing one does not destroy it
  // through this list while its own handlers run.
  std::erase_if(windows, [](const FileInfoWindowRef& w) { return w->IsClosed(); });
  windows.push_back(std::make_shared<FileInfoWindow>());
  // The reference outlives later growth of the vector, which moves the shared pointers and not the
  // windows.
  FileInfoWindow& w = *windows.back();
  w.displayFolderitem(file);
  return w;
}

// --- Rows

void FileInfoWindow::AddData(const std::string& label, const std::string& value) {
  // A fact without a value leaves no row. Headings and spacer rows therefore pass a single blank
  // as their value.
  if (value.empty())
    return;
  data.push_back(Pair::Create(Variant(std::make_shared<CFString>(label)),
                              Variant(std::make_shared<CFString>(value))));
}

std::vector<std::pair<std::string, std::string>> FileInfoWindow::Rows() const {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const PairRef& row : data)
    rows.emplace_back(text(row->Left), text(row->Right));
  return rows;
}

// --- Painting and scrolling

QRectF FileInfoWindow::PreviewBounds(int cw, int pw, int ph) {
  if (pw <= 0 || ph <= 0)
    return QRectF();
  const int W = cw - 20;
  const int hMax = whole(W / 4.0 * 3);
  // Fits the width first, with 10 points free on each side. For cw 330 and a 256 by 128 picture, W
  // is 310, k is 1.21 and the box is 310 by 155 at x 10.
  float k = static_cast<float>(W) / static_cast<float>(pw);
  // The height is held to three quarters of the width. A 256 by 256 picture would be 310 high
  // against an hMax of 232, so k becomes 232/256 and the box is 232 square at x 49.
  if (hMax < ph * k)
    k = static_cast<float>(hMax) / static_cast<float>(ph);
  const double dw = pw * k, dh = ph * k;
  return QRectF((W - dw) / 2 + 10, 0, dw, dh);
}

void FileInfoWindow::CGRectHelper1_Paint(::Graphics& g) {
  if (data.empty())
    return;
  QPainter* p = g.Handle();
  if (!p)
    return;
  layout_ = PaintedLayout{};
  const int cw = CGRectHelper1.Width(), ch = CGRectHelper1.Height();
  // For a canvas 330 wide xv is 125: values span 125 to 305 and labels 41 to 121, which leaves 4
  // points between the columns.
  const int xv = whole((cw - 300) / 2.0 + 110);
  const int s = myBar.Maximum() != 0 ? myBar.Value() : 0;
  const double contentTop = -s;
  double top = contentTop;
  double total = 0;
  p->save();
  if (preview && preview->Width() > 0 && preview->Height() > 0) {
    // The picture is converted again only when preview points to another image. drawnPreview_
    // holds a reference, so a new image cannot turn up at the old address and pass for the old
    // one.
    if (drawnPreview_ != preview) {
      drawnPreview_ = preview;
      previewPicture_ = preview->PictureValue();
    }
    QRectF box = PreviewBounds(cw, preview->Width(), preview->Height());
    box.translate(0, contentTop);
    if (previewPicture_ && !box.isEmpty()) {
      g.DrawPicture(*shownPreview_.Get(previewPicture_), box.x(), box.y(), box.width(),
                    box.height());
      layout_.picture = box;
      top = box.bottom() + 10;
      total += box.height() + 10;
    }
  }
  const QFont font = rowFont();
  p->setFont(font);
  p->setPen(Qt::white);
  const QFontMetrics metrics(font);
  for (const PairRef& row : data) {
    const QString value = ReadableQString(text(row->Right));
    const QString label = ReadableQString(text(row->Left));
    // Measured with the same font, width and wrapping as the drawText below; if they differed,
    // long values would be cut off or run into the next row. The huge height leaves the text room
    // to wrap.
    const int measured =
        metrics.boundingRect(QRect(0, 0, kValueWidth, INT_MAX / 2), Qt::TextWordWrap, value)
            .height();
    // A value that wraps makes its row taller, while the label stays on the row's first line.
    const int H = std::max(kLineHeight, measured);
    const QRectF valueBox(xv, top, kValueWidth, H);
    const QRectF labelBox(xv - 84, top, kLabelWidth, kLineHeight);
    p->drawText(valueBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, value);
    p->drawText(labelBox, Qt::AlignRight | Qt::AlignTop, label);
    layout_.values.push_back(valueBox);
    layout_.labels.push_back(labelBox);
    top += H;
    total += H;
  }
  p->restore();
  total += kLineHeight;
  // The range is known only after all rows are measured, so it is set at the end of the paint.
  // Content of 500 plus the spare line is 514, which in a canvas 382 high gives 132; content that
  // fits gives 0.
  myBar.Maximum(whole(std::max(0.0, total - ch)));
}

bool FileInfoWindow::CGRectHelper1_MouseWheel(int, int, int, int deltaY) {
  myBar.Value(myBar.Value() + deltaY);
  return true;
}

void FileInfoWindow::myBar_Changed() {
  // The paint reads the bar's value itself, so a repaint is all that scrolling needs.
  CGRectHelper1.Invalidate(false);
}

void FileInfoWindow::Event_Resized() {
  locks_.Apply(width(), height());
}

// --- Opening and closing

void FileInfoWindow::Event_Open() {
  ResizableHUD = true;
  CFTypeRef stored = CFPreferences::CopyAppValue(std::make_shared<CFString>(kFrameKey));
  if (!stored)
    return;
  CFArrayPtr frame =
      CFGetTypeID(stored) == CFArrayGetTypeID() ? CFArray::Create(stored, false) : nullptr;
  if (!frame) {
    CFRelease(stored);
    CFPreferences::LogValueOfOtherType(kFrameKey);
    return;
  }
  int32_t values[3] = {0, 0, 0};
  // The three numbers are applied together or not at all: a short array or one entry of another
  // type leaves the default frame. Their order is the one Event_CancelClose writes.
  bool numbers = frame->Count() >= 3;
  for (int32_t i = 0; numbers && i < 3; ++i) {
    CFTypeRef n = frame->GetValue(i);
    numbers = n && CFGetTypeID(n) == CFNumberGetTypeID();
    if (numbers)
      values[i] = CFNumber::ConvertToInteger(n, true);
  }
  if (!numbers)
    CFPreferences::LogValueOfOtherType(kFrameKey);
  if (numbers) {
    Top(values[0]);
    Left(values[1]);
    Height(values[2]);
    // Runs after the frame is set, because it judges the window by its current position and size.
    fitOntoScreen();
  }
}

void FileInfoWindow::fitOntoScreen() {
  if (!PlacementAllowed() || ScreenCount() == 0)
    return;
  // The test point is the middle of the window's width, 9 points below its top. A window at left
  // 100 and top 50 is tested at 275, 59 and stays put if that point is in a screen's available
  // area, even if other parts hang outside.
  const int middle = Left() + Width() / 2, band = Top() + kBand / 2;
  for (int i = 0; i < ScreenCount(); ++i) {
    const Screen s = ScreenAt(i);
    if (middle >= s.AvailableLeft && middle < s.AvailableLeft + s.AvailableWidth &&
        band >= s.AvailableTop && band < s.AvailableTop + s.AvailableHeight)
      return;
  }
  const Screen s = ScreenAt(InterfaceKitSupport::isOnScreen(this));
  Left(whole(s.AvailableLeft + (s.AvailableWidth - Width()) / 2.0));
  // A third of the free height goes above the window: 1000 available and a height of 400 put it
  // 200 down. A window taller than the area starts at the area's top.
  Top(whole(s.AvailableTop + std::max(0.0, (s.AvailableHeight - Height()) / 3.0)));
}

bool FileInfoWindow::Event_CancelClose(bool) {
  auto frame = CFArray::CreateMutable(3, nullptr);
  // The width is not stored, since the minimum and maximum width both fix it at 350.
  for (int32_t v : {Top(), Left(), Height()})
    frame->AddValue(std::make_shared<CFNumber>(Variant(v)));
  CFPreferences::SetValue(std::make_shared<CFString>(kFrameKey), frame->Handle());
  CFPreferences::Synchronize();
  return false;
}
