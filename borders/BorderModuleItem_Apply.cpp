// The frame renderer: the photo fitted into the border's window on the
// background colour, and the frame picture drawn over the whole picture in
// the border's frame kind.
#include <cmath>
#include <sstream>
#include <vector>

#include "borders/BorderModuleItem.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

namespace {

namespace SZ = SharedZevevadOzevaru;

const Color kWhite(255, 255, 255);

// A window side beyond this many picture sides counts as no window.
constexpr double kLargestWindowFactor = 16.0;

// Apply reads the window of these kinds differently: ImageTop alone sets one margin for all four
// sides.
bool isPieced(int32_t kind) {
  return kind == 1 || kind == 5 || kind == 6 || kind == 7;
}

// A real window side or position as whole pixels; nothing when it is not
// finite or the side lies beyond the largest window of a picture side.
std::optional<int> side(double value, int pictureSide) {
  // NaN compares false with everything, so isfinite has to catch it before the size test. For a
  // picture side of 1000, values from -16000 to 16000 pass, so a position may be negative.
  if (!std::isfinite(value) || std::fabs(value) > kLargestWindowFactor * pictureSide)
    return std::nullopt;
  return SafeInt(value);
}

// A new picture, or nil when it cannot be made.
PictureRef newPicture(int w, int h, int depth) {
  if (w < 1 || h < 1)
    return nullptr;
  try {
    PictureRef p = Picture::Create(w, h, depth);
    return p->image().isNull() ? nullptr : p;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// One piece of a pieced frame and the turns and mirrors made of it, in order.
struct Piece {
  PictureRef pic;
  std::string name;
};

// The name with one more operation; a mirror undoes the same mirror just
// before it, and turns in a row add up.
std::string withOperation(const std::string& name, const std::string& op) {
  // The first token is the piece's own name, and the size tests below keep it from being taken for
  // an operation. "G r90" with r270 gives 360 % 360 = 0 and so "G" again; "G x" with y becomes "G
  // x y".
  std::vector<std::string> tokens;
  std::istringstream in(name);
  for (std::string t; in >> t;)
    tokens.push_back(t);
  if (tokens.size() > 1 && op[0] == 'r' && tokens.back()[0] == 'r') {
    const int degrees = (std::stoi(tokens.back().substr(1)) + std::stoi(op.substr(1))) % 360;
    tokens.pop_back();
    if (degrees != 0)
      tokens.push_back("r" + std::to_string(degrees));
  } else if (tokens.size() > 1 && op[0] != 'r' && tokens.back() == op) {
    tokens.pop_back();
  } else {
    tokens.push_back(op);
  }
  std::string out;
  for (const std::string& t : tokens)
    out += (out.empty() ? "" : " ") + t;
  return out;
}

Piece mirrored(const Piece& p, int32_t direction) {
  return {SZ::Flip(p.pic, direction), withOperation(p.name, direction == 0 ? "x" : "y")};
}

Piece turned(const Piece& p, int32_t degrees) {
  return {SZ::Rotate(p.pic, degrees, kWhite, 1),
          withOperation(p.name, "r" + std::to_string(degrees))};
}

// An exact copy of a region of source, colours and transparency alike.
PictureRef cut(const Picture& source, int x, int y, int w, int h) {
  PictureRef piece = newPicture(w, h, 32);
  if (!piece)
    return nullptr;
  piece->image() = source.image().copy(x, y, w, h);
  if (source.HasMask())
    piece->Mask()->image() = source.Mask()->image().copy(x, y, w, h);
  return piece;
}

// Records and draws each step in one place, so the record matches the drawing. It holds references
// only: picture and recorder must outlive it.
class PieceDrawer {
public:
  PieceDrawer(Picture& target, const BorderModuleItem::FrameRecorder& record)
      : g_(target.graphics()), record_(record) {}

  // The whole piece at its own size with its top-left corner at (x, y).
  void at(const Piece& p, int x, int y) { part(p, p.pic->Width(), p.pic->Height(), x, y); }
  // The piece's top-left w by h pixels, unscaled, at (x, y).
  void part(const Piece& p, int w, int h, int x, int y) {
    if (record_)
      record_({p.name, 0, 0, w, h, x, y, w, h});
    g_.DrawPicture(*p.pic, x, y, w, h, 0, 0, w, h);
  }

private:
  Graphics& g_;
  const BorderModuleItem::FrameRecorder& record_;
};

// The strip's left square of side sh is the corner K and the rest the segment G: 400 by 100 gives
// a 100 wide K and a 300 wide G. Corners are drawn last, so they lie over segments that run into
// their squares.
void cornerAndSegment(Picture& picture, const PictureRef& strip, bool turnCorners,
                      PieceDrawer& draw) {
  const int W = picture.Width(), H = picture.Height();
  const int sw = strip->Width(), sh = strip->Height();
  PictureRef k = cut(*strip, 0, 0, sh, sh);
  PictureRef g = cut(*strip, sh, 0, sw - sh, sh);
  if (!k || !g)
    return;
  const Piece K{k, "K"};
  Piece G{g, "G"};
  Piece B = mirrored(G, 1);
  // With W = 1150, sh = 100 and a 300 wide segment, whole pieces go to x = 100, 400 and 700; x =
  // 1000 is past the limit of 950. The 50 pixels left before the corner get the first 50 columns
  // of the next piece.
  int x = sh;
  for (; x <= W - 2 * sh; x += G.pic->Width()) {
    draw.at(G, x, 0);
    // Each piece mirrors the one before it, so neighbours meet at the same end of the segment and
    // the pattern runs on unbroken.
    G = mirrored(G, 0);
    draw.at(B, x, H - sh);
    B = mirrored(B, 0);
  }
  if (const int r = W - (sh + x); r > 0) {
    draw.part(G, r, sh, x, 0);
    draw.part(B, r, sh, x, H - sh);
  }
  // G is turned in the state the top edge left it: after three whole pieces "G x" becomes "G x
  // r90". The segment's length is now its height, so the loop steps by Height.
  G = turned(G, 90);
  Piece L = mirrored(G, 0);
  int y = sh;
  for (; y <= H - 2 * sh; y += G.pic->Height()) {
    draw.at(G, W - sh, y);
    G = mirrored(G, 1);
    draw.at(L, 0, y);
    L = mirrored(L, 1);
  }
  if (const int r = H - (sh + y); r > 0) {
    draw.part(G, sh, r, W - sh, y);
    draw.part(L, sh, r, 0, y);
  }
  draw.at(K, 0, 0);
  draw.at(turnCorners ? turned(K, 90) : K, W - sh, 0);
  draw.at(turnCorners ? turned(K, 180) : K, W - sh, H - sh);
  draw.at(turnCorners ? turned(K, 270) : K, 0, H - sh);
}

// Repeats the whole strip unmirrored, clockwise. Each edge starts just after one corner and runs
// on to the picture's end, where the next corner square is drawn over it at the end.
void repeatedSegment(Picture& picture, const PictureRef& strip, PieceDrawer& draw) {
  const int W = picture.Width(), H = picture.Height();
  const int sw = strip->Width(), sh = strip->Height();
  PictureRef t = newPicture(sh, sh, 32);
  if (!t)
    return;
  // A 300 by 100 strip is drawn at x = -200, so the square gets its last 100 columns.
  t->graphics().DrawPicture(*strip, sh - sw, 0);
  Graphics& mask = t->Mask()->graphics();
  mask.ForeColor = kWhite;
  // The triangle below the diagonal is filled in the mask and not in the picture, so it changes
  // T's transparency and leaves its colours alone.
  mask.FillPolygon({0, 0, double(sh), double(sh), 0, double(sh)});
  Piece T{t, "T"};
  Piece S{strip, "S"};
  const Piece Bt = turned(S, 180);
  for (int x = sh; x <= W; x += sw) {
    draw.at(S, x, 0);
    draw.at(Bt, W - x - sw, H - sh);
  }
  S = turned(S, 90);
  const Piece Lt = turned(S, 180);
  for (int y = sh; y <= H; y += sw) {
    draw.at(S, W - sh, y);
    draw.at(Lt, 0, H - y - sw);
  }
  draw.at(T, 0, 0);
  T = turned(T, 90);
  draw.at(T, W - sh, 0);
  T = turned(T, 90);
  draw.at(T, W - sh, H - sh);
  T = turned(T, 90);
  draw.at(T, 0, H - sh);
}

void repeatedTile(Picture& picture, const PictureRef& strip, PieceDrawer& draw) {
  const int W = picture.Width(), H = picture.Height();
  // Rounding the number of tiles up makes them shrink to fit: W = 1000 and a 300 wide strip give 4
  // tiles of 250. Both directions are fitted separately, so the tile's proportions can change.
  const double across = std::ceil(double(W) / strip->Width());
  const double down = std::ceil(double(H) / strip->Height());
  const int tw = SafeInt(W / across), th = SafeInt(H / down);
  PictureRef u = SZ::Scale(strip, tw, th, SZ::kScaleExact);
  if (!u)
    return;
  const Piece U{u, "U"};
  for (int x = 0; x <= W; x += tw) {
    draw.at(U, x, 0);
    // The far row and column are placed from the far edge, so they stay flush with it even when
    // the tile size was rounded.
    draw.at(U, x, H - th);
  }
  for (int y = th; y <= H; y += th) {
    draw.at(U, 0, y);
    draw.at(U, W - tw, y);
  }
}

} // namespace

void BorderModuleItem::DrawPiecedFrame(Picture& picture, const PictureRef& frame, int32_t kind,
                                       double scale, const FrameRecorder& record) {
  if (!frame || !isPieced(kind))
    return;
  PictureRef strip = SZ::Scale(frame, SafeInt(scale * (frame->Width() * kStripFactor)),
                               SafeInt(scale * (frame->Height() * kStripFactor)), SZ::kScaleExact);
  if (!strip)
    return;
  PieceDrawer draw(picture, record);
  switch (kind) {
  case 1:
  case 5:
    if (strip->Width() > strip->Height())
      cornerAndSegment(picture, strip, kind == 1, draw);
    break;
  case 6:
    repeatedSegment(picture, strip, draw);
    break;
  default:
    repeatedTile(picture, strip, draw);
    break;
  }
  picture.graphics().end();
}

// The window picture is finished before the target is first painted, so each early return leaves
// the photo as it was.
void BorderModuleItem::Apply(PictureRef& picture, const Color& background, int32_t rotation,
                             double scale) {
  if (!picture)
    return;
  const PictureRef frame = Image();
  if (!frame)
    return;
  Picture& pic = *picture;
  const int W = pic.Width(), H = pic.Height();
  // A rotation of 2 forces the turn, 0 turns only when frame and photo differ in orientation, and
  // other values never turn.
  const bool turn =
      rotation == 2 || (rotation == 0 && SZ::Orientation(frame) != SZ::Orientation(picture));

  std::optional<int> x, y, w, h;
  if (isPieced(Type)) {
    // A frame 640 high at scale 1 with ImageTop 0.5 gives 640 * 0.15625 * 0.5 = 50, so a 1000 wide
    // picture gets a 900 wide window.
    const double margin = frame->Height() * kStripFactor * scale * static_cast<double>(ImageTop);
    if (const std::optional<int> m = side(margin, std::min(W, H))) {
      x = y = *m;
      // Tested as double first, because doubling a large margin could overflow int. A margin that
      // leaves less than one pixel gives no window.
      w = W - 2 * static_cast<double>(*m) >= 1 ? std::optional<int>(W - 2 * *m) : std::nullopt;
      h = H - 2 * static_cast<double>(*m) >= 1 ? std::optional<int>(H - 2 * *m) : std::nullopt;
    }
  } else {
    const double left = turn ? ImageTop : ImageLeft, top = turn ? ImageLeft : ImageTop;
    const double width = turn ? ImageHeight : ImageWidth;
    const double height = turn ? ImageWidth : ImageHeight;
    x = side(W * left, W);
    y = side(H * top, H);
    w = side(W * width, W);
    h = side(H * height, H);
  }
  if (!x || !y || !w || !h)
    return;
  PictureRef window = newPicture(*w, *h, 24);
  if (!window)
    return;

  // The photo fills the window and its overhang is cut off evenly. For 1000 by 500 in a 400 by 400
  // window, 0.4 would give a height of only 200, so k becomes 0.8: 800 by 400, drawn at x = -200.
  double k = double(*w) / W;
  if (k * H < *h)
    k = double(*h) / H;
  const int fittedW = SafeInt(W * k), fittedH = SafeInt(k * H);
  window->graphics().DrawPicture(pic, SafeInt((*w - fittedW) / 2.0), SafeInt((*h - fittedH) / 2.0),
                                 fittedW, fittedH, 0, 0, W, H);
  window->graphics().end();

  Graphics& g = pic.graphics();
  g.ForeColor = background;
  g.FillRect(0, 0, W, H);
  g.DrawPicture(*window, *x, *y);
  switch (Type) {
  case 0:
    g.DrawPicture(turn ? *SZ::Rotate(frame, 270, kWhite, 1) : *frame, 0, 0, W, H);
    break;
  case 2: {
    const int qw = SafeInt(W * 0.5), qh = SafeInt(H * 0.5);
    g.DrawPicture(*frame, 0, 0, qw, qh);
    PictureRef p = SZ::Flip(frame, 0);
    g.DrawPicture(*p, qw, 0, qw, qh);
    p = SZ::Flip(p, 1);
    g.DrawPicture(*p, qw, qh, qw, qh);
    // This flip undoes the first one, which leaves only the top to bottom mirror for the lower
    // left quarter.
    p = SZ::Flip(p, 0);
    g.DrawPicture(*p, 0, qh, qw, qh);
    break;
  }
  case 3:
  case 4: {
    const int hw = SafeInt(W * 0.5);
    g.DrawPicture(*frame, 0, 0, hw, H);
    g.DrawPicture(Type == 3 ? *SZ::Rotate(frame, 180, kWhite, 1) : *SZ::Flip(frame, 0), hw, 0, hw,
                  H);
    break;
  }
  case 8: {
    const int hh = SafeInt(H * 0.5);
    g.DrawPicture(*frame, 0, 0, W, hh);
    g.DrawPicture(*SZ::Flip(frame, 1), 0, hh, W, hh);
    break;
  }
  default:
    // DrawPiecedFrame draws through the same picture's graphics, so this drawing is ended first. A
    // kind outside 0 to 8 gets the photo on the background and no frame.
    g.end();
    if (isPieced(Type))
      DrawPiecedFrame(pic, frame, Type, scale);
    break;
  }
  g.end();
}
