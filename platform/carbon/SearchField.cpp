/*
 * Implements view, menu and event calls on top of Qt widgets, centred on a line edit that acts as
 * a search field. The field turns Qt signals and overridden events into event objects through
 * post, and SendEventToEventTarget offers them to the handlers kept for each widget. Mouse input
 * takes another path: MouseTracker notes a press as it reaches the window, HandleControlClick
 * passes it to the field, and the tracker then forwards moves until the release. The handler
 * table, the tracker and the creation flag are shared by the whole process without a lock.
 */
#include "platform/carbon/SearchField.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPointingDevice>
#include <QWindow>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/framework/RectControl.h"

const HIViewID kHIViewWindowContentID = {0x77696E64, 1}; // 'wind', 1

struct OpaqueMenuRef {
  MenuID id = 0;
  MenuAttributes attributes = 0;
};

// Belongs to the caller of CreateEvent until ReleaseEvent. Parameters hold copied bytes, so the
// event does not depend on the sender's buffers.
struct OpaqueEventRef {
  UInt32 eventClass = 0;
  UInt32 kind = 0;
  struct Parameter {
    EventParamType type;
    std::vector<unsigned char> bytes;
  };
  std::map<EventParamName, Parameter> parameters;
};

namespace {

bool creationFails = false;

// userData is only stored and handed back to proc; it must stay valid for as long as the target
// can receive events.
struct Handler {
  EventHandlerUPP proc;
  std::vector<EventTypeSpec> types;
  void* userData;
};

// The handlers installed on each target, dropped with the target.
using HandlerList = std::vector<Handler>;
std::map<const QObject*, HandlerList>& handlers() {
  // Never freed, so a widget destroyed late in the program's exit can still erase its entry.
  static auto* table = new std::map<const QObject*, HandlerList>;
  return *table;
}

// Finds the target's list, or makes an empty one when make is true; sending passes false so that
// it adds no entries. The pointer is good only until the target is destroyed.
HandlerList* handlersOf(QObject* target, bool make) {
  auto& table = handlers();
  auto it = table.find(target);
  if (it == table.end()) {
    if (!make)
      return nullptr;
    it = table.emplace(target, HandlerList{}).first;
    // Connected once, when the entry is made. Without it a later widget at the same address would
    // inherit the handlers of the dead one.
    QObject::connect(target, &QObject::destroyed, [target] { handlers().erase(target); });
  }
  return &it->second;
}

QIcon magnifier() {
  QPixmap p(14, 14);
  // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.6));
  g.drawEllipse(QRectF(1.5, 1.5, 7.5, 7.5));
  g.drawLine(QPointF(8.2, 8.2), QPointF(12.5, 12.5));
  return QIcon(p);
}

QIcon cancelMark() {
  QPixmap p(14, 14);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  // Alpha 77 of 255 gives a disc of about 30 percent black; the white cross goes on top of it.
  g.setBrush(QColor(0, 0, 0, 77));
  g.drawEllipse(QRectF(0.5, 0.5, 13, 13));
  g.setPen(QPen(Qt::white, 1.6));
  g.drawLine(QPointF(4.5, 4.5), QPointF(9.5, 9.5));
  g.drawLine(QPointF(9.5, 4.5), QPointF(4.5, 9.5));
  return QIcon(p);
}

// Sends an event of the class and kind to the view's handlers.
OSStatus post(QWidget* view, UInt32 eventClass, UInt32 kind,
              const ControlPartCode* part = nullptr) {
  // The event lives only for this call: handlers run synchronously inside SendEventToEventTarget,
  // and the event is deleted before the status is returned. A handler must copy what it wants to
  // keep.
  EventRef e = nullptr;
  CreateEvent(nullptr, eventClass, kind, 0, 0, &e);
  if (part)
    SetEventParameter(e, kEventParamControlPart, typeControlPartCode, sizeof *part, part);
  const OSStatus status = SendEventToEventTarget(e, view);
  ReleaseEvent(e);
  return status;
}

// What the system's control tracking knows of the mouse: the last press (or
// double click) in a window that holds a search field, and the field that
// follows the drag of a press passed on to it until the button goes up. It
// watches the mouse events of those windows only, as they reach the window
// before any widget in it.
class MouseTracker : public QObject {
public:
  static MouseTracker& instance() {
    static MouseTracker* tracker = new MouseTracker;
    return *tracker;
  }
  // The field's window is watched from the field's show on: a press can only
  // reach a field that is shown, and a window made anew shows it again.
  void watchWindowOf(QWidget& field) {
    // A repeated show is harmless: installing the same filter again moves it instead of adding a
    // second one. A window without a native handle yet is skipped.
    if (QWindow* window = field.window()->windowHandle())
      window->installEventFilter(this);
  }
  // Hands the field the press being handled, as the field's own widget would get it.
  void pass(QLineEdit& field, QPoint at) {
    const QPoint global = field.mapToGlobal(at);
    // The right button becomes a context menu event and starts no following, so a later drag is
    // not forwarded to the field.
    if (button_ == Qt::RightButton) {
      QContextMenuEvent menu(QContextMenuEvent::Mouse, at, global);
      send(field, menu);
      return;
    }
    // Built from the recorded press, because the caller supplies only a point. The point is in the
    // field's own coordinates, and the global position is derived from it.
    QMouseEvent press(doubled_ ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress,
                      QPointF(at), QPointF(global), Qt::LeftButton, Qt::LeftButton, modifiers_,
                      device());
    press.setTimestamp(pressTime_);
    send(field, press);
    following_ = &field;
  }

protected:
  // Records and forwards but returns false on every path, so the window still handles each event
  // as usual.
  bool eventFilter(QObject*, QEvent* e) override {
    // While a copy is being delivered, events that reach the window are neither recorded nor
    // forwarded, which keeps send from being entered again.
    if (sending_)
      return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* m = static_cast<QMouseEvent*>(e);
      button_ = m->button();
      doubled_ = e->type() == QEvent::MouseButtonDblClick;
      modifiers_ = m->modifiers();
      device_ = m->pointingDevice();
      pressTime_ = m->timestamp();
      break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      const auto* m = static_cast<QMouseEvent*>(e);
      if (!following_)
        break;
      // The move arrived in window coordinates; going through the global position gives the place
      // relative to the field, also when the mouse is outside it.
      const QPointF global = m->globalPosition();
      QMouseEvent copy(e->type(), following_->mapFromGlobal(global), global, m->button(),
                       m->buttons(), m->modifiers(), m->pointingDevice());
      copy.setTimestamp(m->timestamp());
      QLineEdit* field = following_;
      // buttons() no longer contains the button just released. Releasing the right button during a
      // left drag therefore keeps the field followed, while releasing the left one ends it. The
      // local pointer still delivers that last event.
      if (e->type() == QEvent::MouseButtonRelease && !(m->buttons() & Qt::LeftButton))
        following_ = nullptr;
      send(*field, copy);
      break;
    }
    default:
      break;
    }
    return false;
  }

private:
  void send(QLineEdit& field, QEvent& e) {
    sending_ = true;
    QCoreApplication::sendEvent(&field, &e);
    sending_ = false;
  }
  // A copy made of another device or time than the press it stands for
  // would reset the device's click count: the next press would be no double click.
  const QPointingDevice* device() const {
    return device_ ? device_.data() : QPointingDevice::primaryPointingDevice();
  }
  Qt::MouseButton button_ = Qt::LeftButton;
  bool doubled_ = false;
  // Guarded pointers, here and for following_, turn null when the object is destroyed, so a field
  // deleted in mid-drag simply stops being followed.
  QPointer<const QPointingDevice> device_;
  quint64 pressTime_ = 0;
  Qt::KeyboardModifiers modifiers_;
  QPointer<QLineEdit> following_;
  bool sending_ = false;
};

class SearchFieldView : public QLineEdit {
public:
  SearchFieldView() {
    // Qt passes the mouse over this widget to whatever lies beneath it. Events sent to it
    // directly, as MouseTracker does, still arrive.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::StrongFocus);
    search_ = addAction(magnifier(), QLineEdit::LeadingPosition);
    cancel_ = addAction(cancelMark(), QLineEdit::TrailingPosition);
    QObject::connect(cancel_, &QAction::triggered, this, [this] {
      post(this, kEventClassSearchField, kEventSearchFieldCancelClicked);
    });
    // What the user types; text set by the program is no change of the user's.
    QObject::connect(this, &QLineEdit::textEdited, this,
                     [this] { post(this, kEventClassTextField, kEventTextDidChange); });
    // The cancel mark shows only while there is text to cancel.
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { showMarks(); });
    QObject::connect(this, &QLineEdit::returnPressed, this,
                     [this] { post(this, kEventClassTextField, kEventTextAccepted); });
  }
  // Replaces the whole set of bits; HISearchFieldChangeAttributes does the merging beforehand.
  void setAttributes(OptionBits bits) {
    attributes_ = bits;
    showMarks();
  }
  OptionBits attributes() const { return attributes_; }
  MenuRef menu = nullptr;

protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Escape cancels a search as the cancel mark does; an empty field has none to cancel.
    if (e->key() == Qt::Key_Escape) {
      // Ignoring the key lets it travel on to the parent widget, for example to close a dialog.
      if (text().isEmpty()) {
        e->ignore();
        return;
      }
      // This only reports the cancel; the text stays until a handler changes it.
      post(this, kEventClassSearchField, kEventSearchFieldCancelClicked);
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  // Reports how the focus arrived: -1 for Tab, -2 for Backtab, 5 for a click or any other reason.
  // The base class runs first, so handlers meet a field that has already taken the focus.
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    const ControlPartCode part = e->reason() == Qt::TabFocusReason       ? kControlFocusNextPart
                                 : e->reason() == Qt::BacktabFocusReason ? kControlFocusPrevPart
                                                                         : kControlEditTextPart;
    post(this, kEventClassControl, kEventControlSetFocusPart, &part);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    const ControlPartCode part = kControlFocusNoPart;
    post(this, kEventClassControl, kEventControlSetFocusPart, &part);
  }
  void resizeEvent(QResizeEvent* e) override {
    QLineEdit::resizeEvent(e);
    // Carries no parameter, and the handlers' answer is not used; the event only tells them that
    // the size has changed.
    post(this, kEventClassControl, kEventControlGetSizeConstraints);
  }
  void showEvent(QShowEvent* e) override {
    QLineEdit::showEvent(e);
    MouseTracker::instance().watchWindowOf(*this);
  }

private:
  // Must run whenever the attributes or the text change. With attributes 3 an empty field shows
  // the magnifier alone, and typing one character adds the cancel mark; with attributes 2 the mark
  // stays hidden whatever the text.
  void showMarks() {
    search_->setVisible(attributes_ & kHISearchFieldAttributesSearchIcon);
    cancel_->setVisible((attributes_ & kHISearchFieldAttributesCancel) && !text().isEmpty());
  }
  QAction* search_ = nullptr;
  QAction* cancel_ = nullptr;
  OptionBits attributes_ = 0;
};

SearchFieldView* searchField(HIViewRef view) {
  // Gives null for a null view and for any other widget, which callers turn into
  // errUnknownControl. The class has no Q_OBJECT, so qobject_cast could not tell it from a plain
  // QLineEdit.
  return dynamic_cast<SearchFieldView*>(view);
}

struct Registered {
  Registered() { CFNamedConstantRegister("kHIViewWindowContentID", &kHIViewWindowContentID); }
};
const Registered registered;

} // namespace

OSStatus CreateNewMenu(MenuID menuID, MenuAttributes attributes, MenuRef* outMenu) {
  if (!outMenu)
    return kQDParamErr;
  // The vector holds pointers rather than the menus themselves, so a MenuRef stays valid when the
  // vector grows.
  static auto* menus = new std::vector<std::unique_ptr<OpaqueMenuRef>>;
  menus->push_back(std::make_unique<OpaqueMenuRef>(OpaqueMenuRef{menuID, attributes}));
  *outMenu = menus->back().get();
  return 0;
}

EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc) {
  return proc;
}

OSStatus CreateEvent(CFAllocatorRef, UInt32 eventClass, UInt32 kind, double, UInt32,
                     EventRef* outEvent) {
  if (!outEvent)
    return kQDParamErr;
  *outEvent = new OpaqueEventRef{eventClass, kind, {}};
  return 0;
}

// There is no reference count: one call ends the event for every holder. Null is allowed.
void ReleaseEvent(EventRef event) {
  delete event;
}

UInt32 GetEventClass(EventRef event) {
  return event ? event->eventClass : 0;
}

UInt32 GetEventKind(EventRef event) {
  return event ? event->kind : 0;
}

OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, ByteCount size,
                           const void* data) {
  if (!event || (size && !data))
    return kQDParamErr;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Setting a name again replaces its type and bytes. A size of 0 with null data stores an empty
  // parameter.
  event->parameters[name] = {type, std::vector<unsigned char>(bytes, bytes + size)};
  return 0;
}

// Succeeds only if the stored type equals the desired one; nothing is converted. Each output
// pointer may be null, so a caller can ask for the size first and fetch the bytes afterwards.
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* outActualType, ByteCount bufferSize,
                           ByteCount* outActualSize, void* outData) {
  if (!event)
    return kQDParamErr;
  const auto it = event->parameters.find(name);
  if (it == event->parameters.end())
    return -9870; // eventParameterNotFoundErr
  if (it->second.type != desiredType)
    return -9865; // errAECoercionFail
  if (outActualType)
    *outActualType = it->second.type;
  if (outActualSize)
    *outActualSize = it->second.bytes.size();
  // Copies no more than the buffer holds and still returns 0. A 2-byte control part read into a
  // 1-byte buffer gives one byte, while outActualSize says 2.
  if (outData)
    std::memcpy(outData, it->second.bytes.data(), std::min(bufferSize, it->second.bytes.size()));
  return 0;
}

EventTargetRef HIObjectGetEventTarget(HIObjectRef object) {
  return object;
}

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, size_t numTypes,
                             const EventTypeSpec* list, void* userData,
                             EventHandlerRef* outHandlerRef) {
  if (!target || !handler || (numTypes && !list))
    return kQDParamErr;
  HandlerList* all = handlersOf(target, true);
  all->push_back({handler, std::vector<EventTypeSpec>(list, list + numTypes), userData});
  // The reference is the handler's position counted from 1, not an address, so it must not be
  // dereferenced.
  if (outHandlerRef)
    *outHandlerRef = reinterpret_cast<EventHandlerRef>(all->size());
  return 0;
}

OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target) {
  if (!event || !target)
    return kQDParamErr;
  HandlerList* all = handlersOf(target, false);
  if (!all)
    return eventNotHandledErr;
  // A handler may install others or destroy the target, either of which would invalidate an
  // iterator into the live list. Handlers added during the send first hear the next event.
  const HandlerList copy = *all;
  for (auto h = copy.rbegin(); h != copy.rend(); ++h)
    for (const EventTypeSpec& t : h->types)
      if (t.eventClass == event->eventClass && t.eventKind == event->kind) {
        const OSStatus status = h->proc(nullptr, event, h->userData);
        if (status != eventNotHandledErr)
          return status;
        // One matching entry is enough: a handler that lists the same kind twice is still called
        // once per event.
        break;
      }
  return eventNotHandledErr;
}

HIViewRef HIViewGetRoot(WindowRef window) {
  return window ? window->window() : nullptr;
}

OSStatus HIViewFindByID(HIViewRef inStartView, HIViewID inID, HIViewRef* outControl) {
  if (!inStartView || !outControl)
    return kQDParamErr;
  // The content view is the only identifier known here, and both signature and id must match.
  if (inID.signature != kHIViewWindowContentID.signature || inID.id != kHIViewWindowContentID.id)
    return errUnknownControl;
  *outControl = RectControl::CoordinateSpaceOf(inStartView);
  return 0;
}

OSStatus HIViewAddSubview(HIViewRef inParent, HIViewRef inNewChild) {
  if (!inParent || !inNewChild)
    return kQDParamErr;
  // Qt hides a widget when its parent changes, so HIViewSetVisible has to come after this. From
  // here on the parent deletes the child.
  inNewChild->setParent(inParent);
  return 0;
}

OSStatus HIViewSetFrame(HIViewRef view, const HIRect* frame) {
  if (!view || !frame)
    return kQDParamErr;
  // Fractions are cut toward zero: an origin of 10.9 becomes 10.
  view->setGeometry(static_cast<int>(frame->origin.x), static_cast<int>(frame->origin.y),
                    static_cast<int>(frame->size.width), static_cast<int>(frame->size.height));
  return 0;
}

OSStatus HIViewSetVisible(HIViewRef view, Boolean visible) {
  if (!view)
    return kQDParamErr;
  view->setVisible(visible);
  // Showing also lifts the view above its siblings, so one that was covered comes to the front.
  if (visible)
    view->raise();
  return 0;
}

OSStatus HIViewSetEnabled(HIViewRef view, Boolean enabled) {
  if (!view)
    return kQDParamErr;
  view->setEnabled(enabled);
  return 0;
}

OSStatus HISearchFieldCreate(const HIRect* inBounds, OptionBits inAttributes, MenuRef inSearchMenu,
                             CFStringRef inDescriptiveText, HIViewRef* outRef) {
  if (!outRef)
    return kQDParamErr;
  *outRef = nullptr;
  if (creationFails)
    return errDataNotSupported;
  auto* view = new SearchFieldView;
  // The field has no parent yet and would appear as a window of its own if shown. It stays hidden,
  // and owned by the caller, until it is added to a parent and made visible.
  view->setVisible(false);
  view->setAttributes(inAttributes);
  view->menu = inSearchMenu;
  if (inDescriptiveText)
    view->setPlaceholderText(QString::fromStdString(CFStringGetUTF8String(inDescriptiveText)));
  if (inBounds)
    HIViewSetFrame(view, inBounds);
  *outRef = view;
  return 0;
}

OSStatus HISearchFieldChangeAttributes(HIViewRef view, OptionBits setThese, OptionBits clearThese) {
  SearchFieldView* field = searchField(view);
  if (!field)
    return errUnknownControl;
  // Clearing wins over setting. From attributes 1, setting 2 and clearing 1 gives 2; naming the
  // same bit in both leaves it clear.
  field->setAttributes((field->attributes() | setThese) & ~clearThese);
  return 0;
}

OSStatus HISearchFieldSetDescriptiveText(HIViewRef view, CFStringRef text) {
  SearchFieldView* field = searchField(view);
  if (!field)
    return errUnknownControl;
  field->setPlaceholderText(text ? QString::fromStdString(CFStringGetUTF8String(text)) : QString());
  return 0;
}

OSStatus HISearchFieldSetSearchMenu(HIViewRef view, MenuRef menu) {
  SearchFieldView* field = searchField(view);
  if (!field)
    return errUnknownControl;
  field->menu = menu;
  return 0;
}

// Works on any QLineEdit. The point is in the control's own coordinates; button, modifiers and
// time come from the press MouseTracker recorded, not from the arguments.
ControlPartCode HandleControlClick(ControlRef control, QDPoint where, EventModifiers,
                                   ControlActionUPP) {
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (!edit)
    return kControlFocusNoPart;
  edit->setFocus(Qt::MouseFocusReason);
  // The field tracks the press as the system's does: a drag selects, a double
  // click selects a word, a contextual click opens its edit menu.
  MouseTracker::instance().pass(*edit, QPoint(where.h, where.v));
  return kControlEditTextPart;
}

OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, ResType tag,
                            Size* outMaxSize) {
  if (!qobject_cast<QLineEdit*>(control))
    return errUnknownControl;
  if (part != kControlEditTextPart || tag != kControlEditTextCFStringTag)
    return errDataNotSupported;
  if (outMaxSize)
    *outMaxSize = sizeof(CFStringRef);
  return 0;
}

OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tag, Size bufferSize,
                        void* outBuffer, Size* outActualSize) {
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (!edit)
    return errUnknownControl;
  if (part != kControlEditTextPart || tag != kControlEditTextCFStringTag)
    return errDataNotSupported;
  // Set before the buffer is checked, so a caller whose buffer is too small still learns the size
  // it needs.
  if (outActualSize)
    *outActualSize = sizeof(CFStringRef);
  if (!outBuffer || bufferSize < static_cast<Size>(sizeof(CFStringRef)))
    return kQDParamErr;
  CFStringRef s = CFStringCreateWithUTF8String(edit->text().toStdString(), true);
  std::memcpy(outBuffer, &s, sizeof s);
  return 0;
}

OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tag, Size size,
                        const void* data) {
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (!edit)
    return errUnknownControl;
  if (part != kControlEditTextPart || tag != kControlEditTextCFStringTag ||
      size < static_cast<Size>(sizeof(CFStringRef)) || !data)
    return errDataNotSupported;
  CFStringRef s = nullptr;
  // The buffer holds the string reference itself, not characters. Copying its bytes works whatever
  // the alignment of data.
  std::memcpy(&s, data, sizeof s);
  // setText emits textChanged but not textEdited: the cancel mark is updated, and handlers hear
  // the set-data event below instead of a text change by the user. A null string clears the field.
  edit->setText(s ? QString::fromStdString(CFStringGetUTF8String(s)) : QString());
  post(edit, kEventClassControl, kEventControlSetData);
  return 0;
}

void SetSearchFieldCreationFailsForTesting(bool fails) {
  creationFails = fails;
}
