#include "platform/coregraphics/DisplayProfile.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

#include "platform/imageio/ColorTransform.h"
#include "platform/imageio/IccProfile.h"

namespace {

struct State {
  bool read = false;
  bool testing = false;
  std::string profile;
  uint64_t generation = 1;
  xcb_atom_t atom = XCB_ATOM_NONE;
  xcb_window_t root = XCB_WINDOW_NONE;
};

State& Current() {
  static State state;
  return state;
}

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};

// The property's bytes; empty when the screen publishes none.
std::string ReadProperty(State& s) {
  xcb_connection_t* c = Connection();
  if (!c)
    return {};
  if (s.root == XCB_WINDOW_NONE) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
      return {};
    s.root = screen->root;
    static const char kName[] = "_ICC_PROFILE";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(sizeof kName - 1), kName), nullptr));
    s.atom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
  if (s.atom == XCB_ATOM_NONE)
    return {};
  const uint32_t words = uint32_t(IccProfile::kMaxBytes / 4 + 1);
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, s.root, s.atom, XCB_GET_PROPERTY_TYPE_ANY, 0, words), nullptr));
  if (!r || r->format != 8 || r->bytes_after > 0)
    return {};
  const int n = xcb_get_property_value_length(r.get());
  return n > 0 ? std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                             std::size_t(n))
               : std::string();
}

// The profile if photos can be drawn through it.
std::string Usable(std::string icc) {
  if (icc.empty())
    return icc;
  std::string why = IccProfile::Check(icc);
  if (why.empty() && IccProfile::Components(icc) != 3)
    why = "it is not an RGB profile";
  if (why.empty())
    ColorTransform::Get(IccProfile::SRGB(), icc, PixelBuffer::Layout::BGRX8,
                        ColorTransform::Content::Colors, &why);
  if (why.empty())
    return icc;
  qWarning("The screen's colour profile is not used, and photos are drawn in sRGB: %s.",
           why.c_str());
  return {};
}

// Every shown widget painted again (a window's own update leaves children
// that draw from buffers of their own as they are).
void Redraw() {
  for (QWidget* w : QApplication::allWidgets())
    if (w->isVisible())
      w->update();
}

// Reads the property again when it changes; Qt already asks the root window
// for its property changes.
class Watcher : public QAbstractNativeEventFilter {
public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t")
      return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
      return false;
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    State& s = Current();
    if (!s.testing && p->window == s.root && p->atom == s.atom && s.atom != XCB_ATOM_NONE) {
      DisplayProfile::Refresh();
      Redraw();
    }
    return false;
  }
};

void ReadOnce() {
  State& s = Current();
  if (s.read)
    return;
  s.read = true;
  s.profile = Usable(ReadProperty(s));
  if (Connection() && qApp) {
    static Watcher watcher;
    qApp->installNativeEventFilter(&watcher);
    // Ask for the root's property changes beside what Qt asks for.
    xcb_connection_t* c = Connection();
    const std::unique_ptr<xcb_get_window_attributes_reply_t, FreeReply> a(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, s.root), nullptr));
    if (a && !(a->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
      const uint32_t mask = a->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
      xcb_change_window_attributes(c, s.root, XCB_CW_EVENT_MASK, &mask);
      xcb_flush(c);
    }
  }
}

} // namespace

const std::string& DisplayProfile::Profile() {
  ReadOnce();
  return Current().profile;
}

bool DisplayProfile::Converts() {
  const std::string& icc = Profile();
  return !icc.empty() && !IccProfile::IsWorkingSpace(icc);
}

uint64_t DisplayProfile::Generation() {
  ReadOnce();
  return Current().generation;
}

QImage DisplayProfile::ForScreen(const QImage& photo) {
  const std::string& icc = Profile();
  if (icc.empty() || photo.isNull())
    return photo;
  PixelBuffer::Layout layout;
  switch (photo.format()) {
  case QImage::Format_RGB32:
    layout = PixelBuffer::Layout::BGRX8;
    break;
  case QImage::Format_ARGB32:
    layout = PixelBuffer::Layout::BGRA8;
    break;
  case QImage::Format_ARGB32_Premultiplied:
    layout = PixelBuffer::Layout::BGRA8Premultiplied;
    break;
  default:
    return photo;
  }
  const auto t = ColorTransform::Get(IccProfile::SRGB(), icc, layout,
                                     ColorTransform::Content::Colors, nullptr);
  if (!t)
    return photo;
  QImage out(photo.size(), photo.format());
  if (out.isNull())
    return photo;
  out.setDevicePixelRatio(photo.devicePixelRatio());
  t->apply(photo.constBits(), photo.bytesPerLine(), out.bits(), out.bytesPerLine(), photo.width(),
           photo.height());
  return out;
}

void DisplayProfile::SetForTesting(const std::string& icc) {
  State& s = Current();
  s.read = true;
  s.testing = true;
  s.profile = Usable(icc);
  ++s.generation;
}

void DisplayProfile::Refresh() {
  State& s = Current();
  s.testing = false;
  s.read = true;
  s.profile = Usable(ReadProperty(s));
  ++s.generation;
}
