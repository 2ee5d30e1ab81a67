/*
 * Shows one picture large, either in a tool window or over a whole screen. DisplayFile puts what
 * it can have at once into items, while askPicture reads image files through picture_ and
 * pictureArrived swaps the result in. Event_CGPaint draws the current item and records the button
 * rectangles that Event_MouseDown later tests. Full screen is normally a second window, made by
 * openFullScreenView, whose Parent is the first one and which starts with the same picture.
 * Leaving full screen closes that view and, if asked, its parent too.
 */
#include "inspectors/QuickLookWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/Preferences.h"
#include "app/SharedWindow.h"
#include "app/otherSharedComponents.h"
#include "borders/BorderModuleItem.h"
#include "browser/IBrowserPhotoLibrary.h"
#include "browser/browserItem.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "document/PlumoraDocument.h"
#include "document/VolumeItem.h"
#include "graphics/AdvancedGraphics.h"
#include "graphics/CGImage.h"
#include "imagefiles/ImageIO.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/Screen.h"
#include "sidebar/iPhotoItem.h"
#include "styles/RuzUvozoRididi.h"
#include "thumbnails/PictureRoad.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

using Answer = PictureRequests::Answer;

constexpr char kDimensionsKey[] = "QuickLookWindow.Dimensions";
constexpr int kBrowserIconSize = 512;

int whole(double v) {
  return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

bool inside(const CGRect& r, int x, int y) {
  return r.origin.x <= x && x <= r.origin.x + r.size.width && r.origin.y <= y &&
         y <= r.origin.y + r.size.height;
}

// The first image of a picture file in the resources' "Icons" folder.
ExtendedPictureRef resourceIcon(const std::string& name) {
  // Each step may come up empty; the result is then null, which drawPicture skips, so a missing
  // icon file leaves a button without its image.
  FolderItemRef icons = otherSharedComponents::ResourcesFolder();
  icons = icons ? icons->Child("Icons") : nullptr;
  ImageFileRef file = icons ? ImageIO::OpenAsImageFile(icons->Child(name), 1) : nullptr;
  return file && !file->Image.empty() ? file->Image.front() : nullptr;
}

// The longer side of the largest screen: nothing draws a picture larger.
int largestScreenSide() {
  // Screens of 2560 by 1440 and 1080 by 1920 give 2560.
  int side = 0;
  for (int i = 0; i < ScreenCount(); ++i) {
    const Screen s = ScreenAt(i);
    side = std::max({side, s.Width, s.Height});
  }
  return side;
}

void drawPicture(AdvancedGraphics& g, const ExtendedPictureRef& picture, const CGRect& r) {
  if (picture && picture->handle)
    g.DrawImage(picture->handle, r);
}

} // namespace

QuickLookWindow::QuickLookWindow() {
  setWindowFlag(Qt::Tool, true);
  Title("Untitled");
  resize(512, 384);
  MinWidth(64);
  MinHeight(64);
  MaxWidth(32000);
  MaxHeight(32000);
  Resizeable = true;
  // The field lies left of the window's visible area, from -54 to -28. It is there to hold the
  // focus, so that key presses reach eventFilter.
  EditField1.setGeometry(-54, 8, 26, 22);
  EditField1.installEventFilter(this);
}

QuickLookWindow::~QuickLookWindow() = default;

QuickLookWindow& QuickLookWindow::Instance() {
  return SharedWindow<QuickLookWindow>::Instance();
}

bool QuickLookWindow::Exists() {
  return SharedWindow<QuickLookWindow>::Exists();
}

// --- Showing an item

ExtendedPictureRef QuickLookWindow::filePicture(const FolderItemRef& file,
                                                ExtendedPictureRef picture) {
  // The picture passed in is what shows if nothing better is found. Borders and styles replace it
  // at once; documents and image files return it unchanged and may have it replaced later by
  // pictureArrived.
  if (FolderitemExtensions::isFileType(file, InternalFileTypes::PlumoraDuvidaDocument())) {
    // The stored previews as they are: the mid-size one, else the thumbnail.
    auto document = std::make_shared<PlumoraDocument>();
    if (document->LoadWithoutPictures(file))
      askPicture(document->StoredPreviews(), 0);
    return picture;
  }
  // A file its reader refuses says why, as opening it would; its icon stays.
  const auto refused = [&](const std::string& why) {
    if (!why.empty())
      FolderitemExtensions::StandardFileErrorDialog(file, FolderitemExtensions::kModeOpen,
                                                    isVisible() ? this : nullptr, why);
  };
  if (FolderitemExtensions::isFileType(file, InternalFileTypes::PlumoraDuvidaBorder())) {
    BorderModuleItem border;
    if (border.Load(file))
      picture = ExtendedPicture::CreateWithCGImage(border.Preview);
    else
      refused(border.LastFailure);
    return picture;
  }
  if (FolderitemExtensions::isFileType(file, InternalFileTypes::PlumoraDuvidaRuzUvozoRididi())) {
    RuzUvozoRididi style;
    if (style.Load(file))
      picture = ExtendedPicture::CreateConvertingToCGImage(style.Preview());
    else
      refused(style.LastFailure);
    return picture;
  }
  // The first image, upright and no larger than a screen.
  if (!file->Directory())
    askPicture({file}, largestScreenSide());
  // A folder gets no request and keeps the picture it came with.
  return picture;
}

// Tries the files in order until one gives pixels. With two files, a failed first answer asks for
// the second; if that fails too, the list is empty and the picture already on show stays.
void QuickLookWindow::askPicture(std::vector<FolderItemRef> files, int maxPixelSize) {
  if (files.empty())
    return;
  PictureRequests::Request request;
  request.path = files.front()->NativePath();
  request.maxPixelSize = maxPixelSize;
  request.fromImageAlways = true;
  // One picture on its own, read by a helper no other file has used.
  request.rules = PictureRoad::Showing();
  // Removed only after its path is in the request, so the callback carries just the files still to
  // try.
  files.erase(files.begin());
  picture_.Ask(request, [this, files = std::move(files), maxPixelSize](Answer& a) {
    if (a.pixels.isNull())
      askPicture(files, maxPixelSize);
    else
      pictureArrived(ExtendedPicture::CreateWithCGImage(
          std::make_shared<CGImage>(CGImageCreateWithPixelBuffer(a.pixels), false)));
  });
}

void QuickLookWindow::pictureArrived(const ExtendedPictureRef& picture) {
  if (!picture)
    return;
  // Kept to tell below whether the full-screen view still shows what this window showed before the
  // new picture came.
  const std::vector<ExtendedPictureRef> meanwhile = items;
  items.assign(1, picture);
  showsIcon_ = false;
  Refresh(true);
  QuickLookWindow* view = fullScreenView_.get();
  // The view was given a finished picture and has no read of its own, so the better one is passed
  // on to it. A view that is closed or shows something else is left alone.
  if (view && !view->IsClosed() && !meanwhile.empty() && view->items == meanwhile) {
    view->items = items;
    view->showsIcon_ = false;
    view->Refresh(true);
  }
}

void QuickLookWindow::DisplayFile(const Variant& item, bool fullScreen, const std::string& title) {
  ExtendedPictureRef picture, icon;
  FolderItemRef file;
  // Ends the read for the previous item first; its late answer would otherwise replace the new
  // item's picture.
  picture_.Cancel();
  items.clear();
  if (auto f = item.As<FolderItem>()) {
    file = f;
  } else if (auto entry = item.As<browserItem>()) {
    entry->GetIconRef();
    // Kept under both names so that the comparison further down can tell whether the icon is still
    // what shows.
    icon = picture = ImageIO::iconRefToCGImage(entry->iconRef, kBrowserIconSize);
    if (auto volume = entry->item.As<VolumeItem>())
      file = volume->myRef;
    else
      file = entry->item.As<FolderItem>();
  } else if (auto p = item.As<Picture>()) {
    picture = ExtendedPicture::CreateConvertingToCGImage(p);
    // Only a plain Picture uses the title passed in; an item with a file takes the file's name
    // below.
    Title(title);
  } else if (auto extended = item.As<ExtendedPicture>()) {
    picture = extended;
  } else if (auto photo = item.As<iPhotoItem>()) {
    file = photo->File();
  } else if (auto listed = item.As<IBrowserPhoto>()) {
    // A library photo as the browser lists it.
    file = listed->File();
  }
  if (file) {
    Title(file->Name());
    picture = filePicture(file, picture);
  }
  if (picture)
    items.push_back(picture);
  // True only while the browser's icon itself is on show: if filePicture returned another picture,
  // the two references differ.
  showsIcon_ = picture && picture == icon;
  if (fullScreen)
    FullScreenMode(true);
  Refresh(true);
}

void QuickLookWindow::FullScreenMode(bool on) {
  // Only turns the mode on. It ends by closing the window, as leaveFullScreen does.
  if (!on)
    return;
  isFullScreenMode = true;
  // Holds painting back while the screen, geometry and transparency change. It must be cleared
  // before the Refresh at the end, or that paint would return without drawing.
  dontPaint = true;
  InterfaceKitSupport::GlobalMenuBar(false);
  // The screen of the window the view was asked from, covered also where
  // the window manager leaves the full-screen state to the window.
  const QWidget* from = Parent ? static_cast<QWidget*>(Parent) : Window::LastActivated();
  QScreen* screen = from && from->windowHandle() ? from->windowHandle()->screen() : nullptr;
  if (!screen)
    screen = this->screen();
  if (screen) {
    // Asking for the id makes Qt create the native window; before that windowHandle() may be null
    // and there would be nothing to move to the screen.
    winId();
    if (windowHandle())
      windowHandle()->setScreen(screen);
    setGeometry(screen->geometry());
  }
  FullScreen(true);
  Transparency(100);
  dontPaint = false;
  Refresh(true);
}

// --- Painting

CGRect QuickLookWindow::PictureBounds(int W, int H, int pw, int ph, bool fullScreen) {
  if (pw <= 0 || ph <= 0)
    return CGRect{};
  // In the window, 88 points of height are kept from the picture's area for the button below and
  // the space above; in full screen the picture may reach the edges.
  const double m = fullScreen ? 0 : 40;
  const double A = fullScreen ? H : H - 88;
  // Fits the width first: in a 512 by 384 window a 1024 by 512 picture becomes 472 by 236 at 20,
  // 53.
  double scale = (W - m) / pw;
  // A picture too tall for the area is fitted by height, less the margin. In the same window A is
  // 296, so a 1024 by 1024 picture becomes 256 square at 128, 43.
  if (A < ph * scale)
    scale = (A - m) / ph;
  const int dw = whole(pw * scale), dh = whole(ph * scale);
  // Truncation can bring a very thin picture to 0: 10000 by 1 in a window 512 wide has no height
  // left. The empty rectangle makes the paint skip it.
  if (dw <= 0 || dh <= 0)
    return CGRect{};
  const int x = whole((W - dw) / 2.0);
  const int y = fullScreen ? whole((H - dh) / 2.0) : whole((A - dh) / 2.0 + 23);
  return CGRect{{static_cast<CGFloat>(x), static_cast<CGFloat>(y)},
                {static_cast<CGFloat>(dw), static_cast<CGFloat>(dh)}};
}

void QuickLookWindow::Event_CGPaint(CGContextRef context) {
  if (!context || dontPaint)
    return;
  AdvancedGraphics g(context);
  g.Height = Height();
  const float W = static_cast<float>(Width()), H = static_cast<float>(Height());
  // With no items the picture is skipped, but the buttons are still drawn and placed.
  if (CurrentImage >= 0 && CurrentImage < static_cast<int32_t>(items.size())) {
    const ExtendedPictureRef& picture = items[static_cast<size_t>(CurrentImage)];
    if (picture) {
      const CGRect r =
          PictureBounds(Width(), Height(), picture->Width(), picture->Height(), isFullScreenMode);
      if (r.size.width > 0 && picture->handle)
        g.DrawImage(showsIcon_ ? picture->handle : shown_.Get(picture->handle), r);
    }
  }
  if (!isFullScreenMode) {
    // Set at each paint because it depends on the window's size; clicks are tested against the
    // last painted place. At 512 by 384 it starts at 241, 335.
    iconFullScreenLocation = CGRect{{(W - 30) / 2, H - 49}, {31, 29}};
    drawPicture(g, iconFullScreenEnter, iconFullScreenLocation);
    return;
  }
  iconFullScreenLocation = CGRect{{W / 2 - 50, H - 100}, {42, 40}};
  // On a 1920 by 1080 screen the panel starts at 882, 964, the exit button at 910, 980 and the
  // close button at 972, 984.
  iconCloseLocation = CGRect{{W / 2 + 12, iconFullScreenLocation.origin.y + 4}, {33, 33}};
  g.SetFillColor(Color(0, 0, 0), 0.6f);
  g.SetShadow(0, -10, 15);
  g.DrawRoundRect(CGRect{{(W - 156) / 2, H - 116}, {156, 72}}, 18, 0);
  // The shadow belongs to the panel only; left on, it would also fall behind the two icons.
  g.SetShadow(0, 0, 0);
  drawPicture(g, iconFullScreenExit, iconFullScreenLocation);
  drawPicture(g, iconClose, iconCloseLocation);
}

// --- Keys and the mouse

bool QuickLookWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &EditField1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Keyboard::EventModifiers held(key->modifiers());
    return EditField1_KeyDown(Keyboard::KeyText(*key));
  }
  return ifkWindow::eventFilter(watched, event);
}

// Answers true for every key, so the field takes no text. Escape acts only in full screen; in the
// plain window it is swallowed.
bool QuickLookWindow::EditField1_KeyDown(const std::string& key) {
  if (key == "f" || key == "F" || (key == "\x1b" && isFullScreenMode)) {
    if (isFullScreenMode)
      leaveFullScreen(false);
    else if (!items.empty())
      openFullScreenView();
  } else if (key == " ") {
    // Space ends the whole preview, from full screen too, while f only goes back to the window.
    if (isFullScreenMode)
      leaveFullScreen(true);
    else
      Close();
  }
  return true;
}

bool QuickLookWindow::Event_MouseDown(int x, int y) {
  if (inside(iconFullScreenLocation, x, y)) {
    if (isFullScreenMode)
      leaveFullScreen(false);
    else if (!items.empty())
      openFullScreenView();
    return false;
  }
  // Tested only in full screen, the one mode in which the paint places this button.
  if (isFullScreenMode && inside(iconCloseLocation, x, y)) {
    leaveFullScreen(true);
    return false;
  }
  return isFullScreenMode;
}

void QuickLookWindow::leaveFullScreen(bool closeParent) {
  InterfaceKitSupport::GlobalMenuBar(true);
  // Space and the close button also close the window behind the view; f, Escape and the exit
  // button leave it open.
  if (closeParent && Parent)
    Parent->Close();
  Close();
}

// Handles both ways into full screen: a view opened from the shared window, and the shared window
// itself when DisplayFile was asked for full screen.
void QuickLookWindow::LeaveFullScreenViews() {
  if (!Exists())
    return;
  QuickLookWindow& shared = Instance();
  if (QuickLookWindow* view = shared.fullScreenView_.get();
      view && view->isFullScreenMode && !view->IsClosed())
    view->leaveFullScreen(false);
  if (shared.isFullScreenMode && !shared.IsClosed())
    shared.leaveFullScreen(false);
}

void QuickLookWindow::openFullScreenView() {
  auto view = std::make_shared<QuickLookWindow>();
  view->OpenNow();
  // Set before DisplayFile, because FullScreenMode takes the screen from Parent.
  view->Parent = this;
  // Needs at least one item; both callers check that items is not empty.
  view->DisplayFile(Variant(items.front()), true, "");
  // DisplayFile was given a bare picture and so cleared the flag; it is copied afterwards so that
  // an icon is still drawn as one.
  view->showsIcon_ = showsIcon_;
  view->Show();
  // This reference keeps the view alive after the function returns, and lets pictureArrived and
  // LeaveFullScreenViews find it.
  fullScreenView_ = view;
}

// --- Window events

void QuickLookWindow::Event_Open() {
  Style(1);
  iconFullScreenEnter = resourceIcon("QuickLookFullScreen.png");
  iconFullScreenExit = resourceIcon("QuickLookExitFullScreen.png");
  iconClose = resourceIcon("QuickLookClose.png");
  App::Instance().QuickLookOpen = true;
  Dimensions(Preferences::Value(kDimensionsKey, Variant("")).StringValue());
}

void QuickLookWindow::Event_Activate() {
  EditField1.setFocus();
}

void QuickLookWindow::Event_Deactivate() {
  Refresh(true);
}

bool QuickLookWindow::Event_CancelClose(bool) {
  // Covers a full-screen window closed without leaveFullScreen, so the menu bar still returns. Its
  // dimensions are not stored, as they would make the next plain window as large as the screen.
  if (isFullScreenMode) {
    InterfaceKitSupport::GlobalMenuBar(true);
  } else {
    Preferences::Value(kDimensionsKey) = Variant(Dimensions());
    Preferences::Synchronize();
  }
  return false;
}

void QuickLookWindow::Event_Close() {
  picture_.Cancel();
  // A view with a parent leaves the flag set, since the window behind it may still be open.
  if (!Parent)
    App::Instance().QuickLookOpen = false;
}
