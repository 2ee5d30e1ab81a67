// What a test on a real X server (xvfb-run-test.sh) waits for instead of a
// fixed time: the window manager's answer to a window it was given (its frame
// written and known to Qt), and the X server's having done what was sent
// before (the program's paints, the input xdotool made) with the events that
// caused handled. GUI thread only.
#pragma once

#include <QGuiApplication>
#include <QMargins>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace WindowSystem {

namespace detail {

inline xcb_connection_t* connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};

// The 32-bit values of a property (numbers, windows); empty when it is not set.
inline std::vector<uint32_t> cardinals(xcb_window_t window, const char* name) {
  xcb_connection_t* c = connection();
  if (!c)
    return {};
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE)
    return {};
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 16), nullptr));
  if (!reply || reply->format != 32)
    return {};
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<uint32_t>(values, values + count);
}

inline xcb_window_t root() {
  xcb_connection_t* c = connection();
  const xcb_screen_t* screen = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
  return screen ? screen->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

inline xcb_atom_t atom(const char* name, xcb_connection_t* c = connection()) {
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

} // namespace detail

// The window's title (_NET_WM_NAME).
inline QString Title(xcb_window_t window) {
  xcb_connection_t* c = detail::connection();
  const std::unique_ptr<xcb_get_property_reply_t, detail::FreeReply> reply(
      xcb_get_property_reply(c,
                             xcb_get_property(c, 0, window, detail::atom("_NET_WM_NAME"),
                                              detail::atom("UTF8_STRING"), 0, 256),
                             nullptr));
  if (!reply)
    return {};
  return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
}

// A window the manager lists of the process (_NET_WM_PID) whose title begins
// with the text, other than the one given; 0 when there is none.
inline xcb_window_t WindowOf(qint64 process, const QString& text, xcb_window_t other = 0) {
  for (uint32_t w : detail::cardinals(detail::root(), "_NET_CLIENT_LIST"))
    if (w != other &&
        detail::cardinals(w, "_NET_WM_PID") ==
            std::vector<uint32_t>{static_cast<uint32_t>(process)} &&
        Title(w).startsWith(text))
      return w;
  return 0;
}

// Whether the program of the window answers the manager's ping
// (_NET_WM_PING) within ms: its GUI thread takes events, so its windows are
// not frozen. The ping and its answer go over a connection of their own.
inline bool Answers(xcb_window_t window, int ms = 30000) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const auto end = [c] { xcb_disconnect(c); };
  if (xcb_connection_has_error(c)) {
    end();
    return false;
  }
  const xcb_window_t rootWindow = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // The answer is sent to the root, to those who listen to its children.
  const uint32_t listen = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, rootWindow, XCB_CW_EVENT_MASK, &listen);
  const xcb_atom_t protocols = detail::atom("WM_PROTOCOLS", c);
  const xcb_atom_t ping = detail::atom("_NET_WM_PING", c);
  static uint32_t stamp = 1;
  const uint32_t mine = ++stamp;
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = window;
  e.type = protocols;
  e.data.data32[0] = ping;
  e.data.data32[1] = mine;
  e.data.data32[2] = window;
  xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
  xcb_flush(c);
  bool answered = false;
  answered = QTest::qWaitFor(
      [&] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
          if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
            answered = answered || (m->type == protocols && m->data.data32[0] == ping &&
                                    m->data.data32[1] == mine && m->data.data32[2] == window);
          }
          std::free(event);
        }
        return answered;
      },
      ms);
  end();
  return answered;
}

// One round trip to the X server, with the program's events run before and
// after: what this program and other clients (xdotool) sent before is done
// and the events it caused are handled. What the manager does in answer
// comes later: wait for that state.
inline void Sync() {
  QGuiApplication::sync();
}

// The window painted now and its pixels on the X server: for a picture.
inline void Drawn(QWidget& w) {
  w.window()->repaint();
  Sync();
}

// Whether a window manager runs on the X server (it names its check window
// on the root).
inline bool ManagerRuns() {
  return !detail::cardinals(detail::root(), "_NET_SUPPORTING_WM_CHECK").empty();
}

// A round trip through the window manager: the program first handles what
// came before (xdotool's pointer and keys among it) and sends what it asks
// in answer; then the manager is asked for the frame it would give a window
// of our own that is never shown, and answers once it has handled all that
// reached it before; then Sync. False when no manager answers.
[[nodiscard]] inline bool ManagerSync(int ms = 30000) {
  Sync();
  xcb_connection_t* c = detail::connection();
  const xcb_window_t root = detail::root();
  if (!c || root == XCB_WINDOW_NONE)
    return false;
  const xcb_window_t probe = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  const char* name = "_NET_REQUEST_FRAME_EXTENTS";
  const std::unique_ptr<xcb_intern_atom_reply_t, detail::FreeReply> request(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  bool answered = false;
  if (request) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = probe;
    e.type = request->atom;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    answered = QTest::qWaitFor(
        [&] { return detail::cardinals(probe, "_NET_FRAME_EXTENTS").size() >= 4; }, ms);
  }
  xcb_destroy_window(c, probe);
  Sync();
  return answered;
}

// One number of a property: of the window, or of the root without one;
// nullopt while it is not set.
inline std::optional<uint32_t> Cardinal(const char* name, WId window = 0) {
  const std::vector<uint32_t> v =
      detail::cardinals(window ? static_cast<xcb_window_t>(window) : detail::root(), name);
  return v.empty() ? std::nullopt : std::optional<uint32_t>(v[0]);
}

// The frame the manager put around the window (_NET_FRAME_EXTENTS), once it
// has framed it; no margins for a window it gave no frame.
inline std::optional<QMargins> FrameExtents(QWidget& w) {
  if (!w.windowHandle())
    return std::nullopt;
  const std::vector<uint32_t> v =
      detail::cardinals(static_cast<xcb_window_t>(w.winId()), "_NET_FRAME_EXTENTS");
  if (v.size() < 4)
    return std::nullopt;
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                  static_cast<int>(v[3]));
}

// Whether the manager has taken the window on: it is exposed, the manager
// has written its frame and, for a frame with borders, put the window into
// that frame (the window's parent is no longer the root).
inline bool Framed(QWidget& w) {
  QWindow* handle = w.windowHandle();
  if (!handle || !handle->isExposed())
    return false;
  const std::optional<QMargins> extents = FrameExtents(w);
  if (!extents)
    return false;
  if (extents->isNull())
    return true;
  xcb_connection_t* c = detail::connection();
  const std::unique_ptr<xcb_query_tree_reply_t, detail::FreeReply> tree(xcb_query_tree_reply(
      c, xcb_query_tree(c, static_cast<xcb_window_t>(w.winId())), nullptr));
  return tree && tree->parent != tree->root;
}

// Runs events until the manager has taken the window on (Framed) and has
// answered all that was asked of it before (the places and sizes of a
// window that opens by steps among them); Qt's frame geometry then has the
// frame.
[[nodiscard]] inline bool WaitFramed(QWidget& w, int ms = 30000) {
  return QTest::qWaitFor([&] { return Framed(w); }, ms) && ManagerSync(ms);
}

} // namespace WindowSystem
