/*
 * Sends the window manager requests over the xcb connection Qt already holds. The public functions
 * get a Connection from connectionOf, do nothing when there is none, and look their atoms up by
 * name. Two of them end in tellManager, a client message sent to the root; the toolbar request
 * writes a property on the window itself instead. Atoms are not kept between calls, so each lookup
 * waits for an answer from the server.
 */
#include "platform/framework/WindowManager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

// Desktop number of a window shown on every desktop.
constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
constexpr uint32_t kMoveResizeCancel = 11;
// Requests carry the source indication of a pager: what the user asked for.
constexpr uint32_t kSourcePager = 2;
constexpr uint32_t kSourceApplication = 1;

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
// xcb hands replies over as malloc'ed memory that the caller must free, hence free rather than
// delete.
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

struct Connection {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = XCB_WINDOW_NONE;
  xcb_window_t window = XCB_WINDOW_NONE;
};

// The X connection, its root and the window's own X window; nothing for a
// window that has none yet, or off X.
std::optional<Connection> connectionOf(QWidget& w) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  // windowHandle() is tested before winId() is called below, because winId() would create the
  // native window for a widget that has none.
  if (!c || !w.isWindow() || !w.windowHandle())
    return std::nullopt;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen)
    return std::nullopt;
  return Connection{c, screen->root, static_cast<xcb_window_t>(w.winId())};
}

// With only_if_exists at 0 the server creates a name it does not know. XCB_ATOM_NONE therefore
// means the request failed, not that the manager lacks the feature.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Reads one 32-bit value. A property of another type comes back with its format but no value
// bytes, so the length is tested as well as the format.
std::optional<uint32_t> cardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
    return std::nullopt;
  uint32_t value = 0;
  std::memcpy(&value, xcb_get_property_value(r.get()), sizeof value);
  return value;
}

// A client message about the window to the manager, which listens on the root.
void tellManager(const Connection& d, xcb_atom_t type, const std::array<uint32_t, 5>& data) {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = d.window;
  e.type = type;
  std::memcpy(e.data.data32, data.data(), sizeof e.data.data32);
  xcb_send_event(d.connection, 0, d.root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  // xcb only queues the event; without the flush it could wait in the buffer until something else
  // is sent.
  xcb_flush(d.connection);
}

} // namespace

void WindowManager::BringToCurrentDesktop(QWidget& window) {
  const std::optional<Connection> d = connectionOf(window);
  if (!d)
    return;
  const xcb_atom_t desktopOf = atom(d->connection, "_NET_WM_DESKTOP");
  const std::optional<uint32_t> current =
      cardinal(d->connection, d->root, atom(d->connection, "_NET_CURRENT_DESKTOP"));
  const std::optional<uint32_t> on = cardinal(d->connection, d->window, desktopOf);
  // With the window on desktop 3 and the user on 1, the message carries {1, 2, 0, 0, 0}, the 2
  // being the source.
  if (!current || !on || *on == kAllDesktops || *on == *current)
    return;
  tellManager(*d, desktopOf, {*current, kSourcePager, 0, 0, 0});
}

void WindowManager::CancelMoveResize(QWidget& window) {
  if (const std::optional<Connection> d = connectionOf(window))
    tellManager(*d, atom(d->connection, "_NET_WM_MOVERESIZE"),
                {0, 0, kMoveResizeCancel, XCB_BUTTON_INDEX_1, kSourceApplication});
}

void WindowManager::AskForToolbarType(QWidget& window) {
  if (!window.isWindow())
    return;
  // This has to come before connectionOf, which gives nothing for a window without a handle.
  window.winId(); // the native window the types are written on
  const std::optional<Connection> d = connectionOf(window);
  if (!d)
    return;
  // In order of preference: the manager takes the first type it knows.
  const std::array<xcb_atom_t, 3> types{atom(d->connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                        atom(d->connection, "_NET_WM_WINDOW_TYPE_UTILITY"),
                                        atom(d->connection, "_NET_WM_WINDOW_TYPE_NORMAL")};
  const xcb_atom_t property = atom(d->connection, "_NET_WM_WINDOW_TYPE");
  if (property == XCB_ATOM_NONE ||
      std::find(types.begin(), types.end(), XCB_ATOM_NONE) != types.end())
    return;
  xcb_change_property(d->connection, XCB_PROP_MODE_REPLACE, d->window, property, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(types.size()), types.data());
  xcb_flush(d->connection);
}
