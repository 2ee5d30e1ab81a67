// The chrome of Style 1 and 2: the style switch, the dark style's controls
// and pictures, the paint pass and the mouse handling of the chrome.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>
#include <cmath>

#include "foundation_bridge/CarbonInterchange.h"
#include "platform/carbon/MacWindows.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/RectControl.h"
#include "platform/framework/System.h"
#include "platform/framework/Toolbar.h"
#include "platform/framework/WindowManager.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/ChromeShapes.h"
#include "uikit/windows/ifkWindow.h"

namespace {

constexpr int kBand = 19; // the dark style's title band
constexpr Color kDark(0x41, 0x41, 0x41);

// Drops the fraction, and gives 0 for a value that is not finite or would not fit an int.
int whole(double v) {
  return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

// The framework resolves the font name, so the name is set on a throwaway one-pixel picture and
// the resulting QFont is read back for use on plain Qt widgets.
QFont smallSystemFont() {
  Picture probe(1, 1);
  probe.graphics().TextFont = "SmallSystem";
  return probe.graphics().font();
}

void darken(QWidget& field) {
  QPalette p = field.palette();
  p.setColor(QPalette::Base, kDark.ToQColor());
  p.setColor(QPalette::Text, Qt::white);
  field.setPalette(p);
  field.setFont(smallSystemFont());
}

// Both ends count, so the box is 14 by 14 pixels, one column and one row more than the 13 by 13
// picture drawn at 5, 3.
bool inCloseBox(int x, int y) {
  return x >= 5 && x <= 18 && y >= 3 && y <= 16;
}

// The close box's cross: D dark, M mid, L light, '.' the disc's own grey.
constexpr const char* kCross[7] = {
    "DM...MD", "MDM.MDM", "LMDMDML", ".LMDML.", ".MDMDM.", "MDMLMDM", "DML.LMD",
};

} // namespace

// Switches the frame, translucency and Quartz drawing together, since the shaped styles need all
// three. ChangeToBlack works on the controls present at that moment; those added later keep their
// own place and colours.
void ifkWindow::Style(int32_t style) {
  mCustomShape = style;
  if (style != 0) {
    setAttribute(Qt::WA_TranslucentBackground, true);
    Transparency(99);
    TitleBar(false);
    enableCGDrawing = true;
    if (style == 1)
      ChangeToBlack();
  } else {
    setAttribute(Qt::WA_TranslucentBackground, false);
    Transparency(100);
    TitleBar(true);
    enableCGDrawing = false;
  }
  Refresh(true);
}

// Clears the pointer after the release, so the destructor, handleClose and a new picture can each
// call this in any order.
void ifkWindow::releaseShapeImage() {
  if (!mCustomShapeCGPicture)
    return;
  CFTypeRef image = mCustomShapeCGPicture;
  CarbonInterchange::Release(image);
  mCustomShapeCGPicture = nullptr;
}

// The old image is released before the pointer is overwritten. The picture is kept beside the
// image because drawCustomShape takes the drawing size from it. Nothing here repaints; the new
// shape shows at the next paint.
void ifkWindow::CustomShapePicture(const PictureRef& picture) {
  mCustomShapePicture = picture;
  releaseShapeImage();
  mCustomShapeCGPicture = CarbonInterchange::CGImageRef(picture, false);
}

// Makes room for the title band by moving the controls down and growing the window by the same 19
// pixels. A control at 10 goes to 29 and a height of 300 becomes 319, so the space below the
// control stays the same.
void ifkWindow::ChangeToBlack() {
  for (int i = 0; i < ControlCount(); ++i) {
    QWidget* c = Control(i);
    if (!c)
      continue;
    // A toolbar keeps its place; only its neighbours move.
    if (!dynamic_cast<Toolbar*>(c)) {
      // A RectControl is moved through its own Top property, any other widget directly through Qt.
      if (auto* rc = qobject_cast<RectControl*>(c))
        rc->Top(rc->Top() + kBand);
      else
        c->move(c->x(), c->y() + kBand);
    }
    if (auto* label = qobject_cast<QLabel*>(c)) {
      label->setFont(smallSystemFont());
      QPalette p = label->palette();
      p.setColor(QPalette::WindowText, Qt::white);
      label->setPalette(p);
    }
    if (auto* line = qobject_cast<QLineEdit*>(c)) {
      darken(*line);
      line->setFrame(false);
    } else if (auto* text = qobject_cast<QTextEdit*>(c)) {
      darken(*text);
      text->setFrameShape(QFrame::NoFrame);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(c)) {
      darken(*plain);
      plain->setFrameShape(QFrame::NoFrame);
    }
    System::YieldToNextThread();
  }
  BackColor = kDark;
  HasBackColor = true;
  createCloseIcon();
  Height(Height() + kBand);
}

// Draws the two pictures that drawChromeTitle places: the close box and the resize grip. In the
// masks black is opaque, the same convention by which PictureToCGImage turns a mask into alpha.
void ifkWindow::createCloseIcon() {
  auto close = Picture::Create(13, 13, 32);
  ::Graphics& cg = close->graphics();
  cg.ForeColor = Color(0xC6, 0xC6, 0xC6);
  cg.FillRect(0, 0, 13, 13);
  ::Graphics& cm = close->Mask(true)->graphics();
  cm.ClearRect(0, 0, 13, 13);
  cm.ForeColor = Color(0, 0, 0);
  cm.FillOval(0, 0, 13, 13);
  // The cross is 7 pixels wide and starts at 3, which leaves 3 pixels of the 13 on each side.
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col) {
      const char k = kCross[row][col];
      if (k == '.')
        continue;
      const int v = k == 'D' ? 0x42 : k == 'M' ? 0x62 : 0xB1;
      cg.Pixel(3 + col, 3 + row, Color(v, v, v));
    }
  close->graphics().end();
  close->Mask()->graphics().end();
  mCloseIcon = close;

  auto grip = Picture::Create(10, 10, 32);
  struct Line {
    int x1, y1, x2, y2;
  };
  // Three diagonals, 4 pixels apart, each with a light line one pixel towards the lower right
  // corner, which gives the grooves their relief.
  const Line dark[] = {{0, 10, 10, 0}, {4, 10, 10, 4}, {8, 10, 10, 8}};
  const Line light[] = {{1, 10, 10, 1}, {5, 10, 10, 5}, {9, 10, 10, 9}};
  ::Graphics& gg = grip->graphics();
  gg.UseOldRenderer = true;
  gg.ForeColor = Color(0x2D, 0x2D, 0x2D);
  for (const Line& l : dark)
    gg.DrawLine(l.x1, l.y1, l.x2, l.y2);
  gg.ForeColor = Color(0xA8, 0xA8, 0xA8);
  for (const Line& l : light)
    gg.DrawLine(l.x1, l.y1, l.x2, l.y2);
  ::Graphics& gm = grip->Mask(true)->graphics();
  // The mask repeats the same strokes as the colours, so the gaps between the grooves let the
  // panel show through.
  gm.ClearRect(0, 0, 10, 10);
  for (const Line& l : dark)
    gm.DrawLine(l.x1, l.y1, l.x2, l.y2);
  for (const Line& l : light)
    gm.DrawLine(l.x1, l.y1, l.x2, l.y2);
  gg.end();
  gm.end();
  mResizeIcon = grip;
}

// --- Paint pass ---

void ifkWindow::handlePaint(::Graphics& g) {
  // The Quartz pass comes first because drawCustomShape clears the whole content; the title and
  // Event_Paint then draw over it. Within the pass the chrome lies beneath what Event_CGPaint
  // draws, and the context ends with the pass.
  if (enableCGDrawing) {
    CGrafPtr port = GetGraphicsPort(&g);
    CGContextRef context = nullptr;
    if (QDBeginCGContext(port, &context) == noErr && context) {
      if (Style() != 0)
        drawCustomShape(context);
      Event_CGPaint(context);
      QDEndCGContext(port, &context);
    }
  }
  ::Graphics* own = &g;
  // Full screen shows no title, close box or grip, and Event_Paint then gets the Graphics passed
  // in. Otherwise Style 1 draws on the window's own Graphics where there is one, and the subclass
  // receives that same object.
  if (Style() == 1 && !FullScreen()) {
    if (::Graphics* windowGraphics = Graphics())
      own = windowGraphics;
    drawChromeTitle(*own);
  }
  Event_Paint(*own);
}

void ifkWindow::drawChromeTitle(::Graphics& g) {
  g.TextFont = "SmallSystem";
  g.ForeColor = Color(0x11, 0x11, 0x11);
  const std::string title = Title();
  const double tw = g.StringWidth(title);
  // Centres the title and drops the half pixel: in a window 400 wide, a title of 101 starts at
  // 149.
  const int x = whole((Width() - tw) / 2);
  const int y = whole((kBand - g.TextHeight()) / 2 + g.TextAscent());
  // The dark copy one pixel lower must come first, so that it shows only as a shadow under the
  // title.
  g.DrawString(title, x, y + 1);
  g.ForeColor = Active() ? Color(0xFF, 0xFF, 0xFF) : ifkColors::TextDisabled();
  g.DrawString(title, x, y);
  if (mCloseIcon)
    g.DrawPicture(*mCloseIcon, 5, 3);
  // The grip is 10 pixels wide, so an offset of 17 leaves 7 pixels free at the right and bottom
  // edges.
  if (Resizeable && mResizeIcon)
    g.DrawPicture(*mResizeIcon, Width() - 17, Height() - 17);
}

// Flips the context to top-left coordinates for the panel and flips it back at the end. The flip
// takes y to H - y and so undoes itself: with H 300, 20 becomes 280 and then 20 again. The flips
// must stay paired, because Event_CGPaint draws next in the same context and expects bottom-left
// coordinates.
void ifkWindow::drawCustomShape(CGContextRef c) {
  if (mCustomShape == 0)
    return;
  const CGFloat W = Width(), H = Height();
  CGContextTranslateCTM(c, 0, H);
  CGContextScaleCTM(c, 1, -1);
  // Everything not drawn after this stays transparent. Style 2 without a picture leaves the
  // content empty, and the window's shape is then whatever Event_CGPaint draws.
  CGContextClearRect(c, CGRect{{0, 0}, {W, H}});
  if (mCustomShape == 1) {
    CGContextSetRGBFillColor(c, 0x11 / 255.0, 0x11 / 255.0, 0x11 / 255.0, 0.8);
    ChromeShapes::AddPanelOutline(c, W, H, 8);
    CGContextFillPath(c);
    // An active window gets a lighter title band in two halves of 9.5 pixels, together the 19 of
    // kBand. The upper half follows the panel's rounded corners; the lower is a plain rectangle.
    if (Active() && !FullScreen()) {
      CGContextSetRGBFillColor(c, 0x66 / 255.0, 0x66 / 255.0, 0x66 / 255.0, 0.8);
      CGContextBeginPath(c);
      CGContextMoveToPoint(c, 0, 9.5);
      CGContextAddLineToPoint(c, W, 9.5);
      CGContextAddLineToPoint(c, W, 8);
      // The control point is the corner itself, so the curve rounds it over 8 pixels, the same
      // size as given to the panel's outline.
      CGContextAddQuadCurveToPoint(c, W, 0, W - 8, 0);
      CGContextAddLineToPoint(c, 8, 0);
      CGContextAddQuadCurveToPoint(c, 0, 0, 0, 8);
      CGContextAddLineToPoint(c, 0, 9.5);
      CGContextClosePath(c);
      CGContextFillPath(c);
      CGContextSetRGBFillColor(c, 0x54 / 255.0, 0x54 / 255.0, 0x54 / 255.0, 0.8);
      CGContextFillRect(c, CGRect{{0, 9.5}, {W, 9.5}});
    }
  } else if (mCustomShape == 2 && mCustomShapeCGPicture && mCustomShapePicture) {
    // The picture goes in the context's own bottom-left coordinates.
    CGContextTranslateCTM(c, 0, H);
    CGContextScaleCTM(c, 1, -1);
    // The picture keeps its own size and sits at the window's bottom-left corner; a window larger
    // than the picture stays clear above and to the right.
    const CGFloat pw = mCustomShapePicture->Width(), ph = mCustomShapePicture->Height();
    CGContextDrawImage(c, CGRect{{0, 0}, {pw, ph}}, mCustomShapeCGPicture);
    // Returns to top-left coordinates, so that the closing flip below is right for every branch.
    CGContextTranslateCTM(c, 0, H);
    CGContextScaleCTM(c, 1, -1);
  }
  CGContextTranslateCTM(c, 0, H);
  CGContextScaleCTM(c, 1, -1);
  // The shadow follows the drawn shape, which has just changed, so it has to be computed again.
  if (SystemLibraries::IsFunctionAvailable("HIWindowInvalidateShadow", "Carbon"))
    PD_BIND("Carbon", HIWindowInvalidateShadow)(this);
}

CGImageRef ifkWindow::PictureToCGImage(const PictureRef& picture) {
  if (!picture)
    return nullptr;
  const int w = picture->Width(), h = picture->Height();
  CGColorSpaceRef space =
      PD_BIND("Carbon", CGColorSpaceCreateWithName)(CFSTR("kCGColorSpaceGenericRGB"));
  PictureRef mask = picture->Mask(true);
  // Our bitmaps hold alpha-first pixels as 32-bit words: alpha, red, green,
  // blue from the high byte down.
  std::vector<uint32_t> buffer(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const Pixel32* colour = picture->constScanLine(y);
    const Pixel32* m = mask->constScanLine(y);
    for (int x = 0; x < w; ++x) {
      // A dark mask is opaque, and each channel is multiplied by the alpha. A mask value of 155
      // gives alpha 100, and a red of 200 is then stored as 200 * 100 / 255 = 78.
      const uint32_t a = 255u - red(m[x]);
      const uint32_t r = red(colour[x]) * a / 255u, g = green(colour[x]) * a / 255u,
                     b = blue(colour[x]) * a / 255u;
      buffer[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          (a << 24) | (r << 16) | (g << 8) | b;
      System::YieldToNextThread();
    }
  }
  // The flags must match the words built above: alpha in the high byte, colours premultiplied,
  // little-endian 32-bit order. Rows follow each other without padding, hence w * 4 bytes a row.
  CGContextRef bitmap = PD_BIND("Carbon", CGBitmapContextCreate)(
      buffer.data(), static_cast<size_t>(w), static_cast<size_t>(h), 8, static_cast<size_t>(w) * 4,
      space, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little);
  // The buffer dies with this method while the image goes to the caller; that works because
  // CGBitmapContextCreateImage copies the pixels. A context that could not be made gives a null
  // image.
  CGImageRef image = bitmap ? PD_BIND("Carbon", CGBitmapContextCreateImage)(bitmap) : nullptr;
  if (bitmap)
    PD_BIND("Carbon", CFRelease)(bitmap);
  if (space)
    PD_BIND("Carbon", CFRelease)(space);
  return image;
}

// --- Mouse ---

bool ifkWindow::handleMouseDown(int x, int y) {
  systemDrives_ = false;
  // The subclass is asked first. If it takes the press, it also receives the drag and the release,
  // and the chrome stays out of it.
  if (Event_MouseDown(x, y)) {
    mouseStatus = 1;
    return true;
  }
  QWindow* handle = windowHandle();
  if (mCustomShape == 1) {
    if (inCloseBox(x, y)) {
      mouseStatus = 3;
      RefreshRect(5, 3, 13, 13, true);
    } else if (Resizeable && x >= Width() - 14 && y >= Height() - 14) {
      mouseStatus = 5;
      // Keeps the distance from the pointer to the right and bottom edges, which the drag adds
      // back. In a window 400 wide, a press at 390 stores 10; with the pointer 450 from the
      // window's left edge, the new width is 460.
      customShapeLastMX = Width() - x;
      customShapeLastMY = Height() - y;
      // Without a window handle, or when the system declines, systemDrives_ stays false and
      // handleMouseDrag does the resizing itself.
      systemDrives_ = handle && handle->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
    } else {
      mouseStatus = 4;
      customShapeLastMX = x;
      customShapeLastMY = y;
      systemDrives_ = handle && handle->startSystemMove();
    }
    return true;
  }
  if (mCustomShape == 2) {
    mouseStatus = 4;
    customShapeLastMX = x;
    customShapeLastMY = y;
    systemDrives_ = handle && handle->startSystemMove();
    return true;
  }
  return false;
}

void ifkWindow::handleMouseDrag(int x, int y) {
  if (mouseStatus == 1) {
    Event_MouseDrag(x, y);
    return;
  }
  if (systemDrives_)
    return;
  if (mouseStatus == 4) {
    // Uses the pointer's place on the screen, because x and y are relative to the window that is
    // being moved. Subtracting the stored offset keeps the pressed point under the pointer.
    Left(System::MouseX() - customShapeLastMX);
    Top(System::MouseY() - customShapeLastMY);
  } else if (mouseStatus == 5) {
    // Width and height are set one after the other; holding screen updates shows them as one
    // change. Every path from here must reach EnableScreenUpdates.
    DisableScreenUpdates();
    int w = customShapeLastMX + (System::MouseX() - Left());
    int h = customShapeLastMY + (System::MouseY() - Top());
    // The maximum is applied after the minimum, so it wins should the two ever conflict.
    if (w < MinWidth())
      w = MinWidth();
    if (w > MaxWidth())
      w = MaxWidth();
    if (h < MinHeight())
      h = MinHeight();
    if (h > MaxHeight())
      h = MaxHeight();
    if (w != Width())
      Width(w);
    if (h != Height())
      Height(h);
    EnableScreenUpdates();
  }
}

void ifkWindow::handleMouseUp(int x, int y) {
  // The release came here: the manager has not taken the press (a tap's
  // release can come before it does) and would follow the pointer without it.
  if (systemDrives_)
    WindowManager::CancelMoveResize(*this);
  // The close box acts only when both press and release fall inside it, so sliding off before
  // letting go cancels the close.
  if (mouseStatus == 1)
    Event_MouseUp(x, y);
  else if (mouseStatus == 3 && inCloseBox(x, y))
    Close();
  mouseStatus = 0;
  systemDrives_ = false;
}
