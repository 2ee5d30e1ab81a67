/*
 * Runs a search field over one of two back ends: a native Carbon search field, or a plain
 * QLineEdit when the native one can't be made or placed in the window. The choice falls in
 * Event_Open, and from then on a non-null searchFieldRef sends the text and attribute calls to the
 * native view. Carbon events find their way back by a number looked up in ObjectMap, while the
 * line edit reports through an event filter and a signal. Both routes end in the same callbacks,
 * such as TextChanged and GotFocus. The native view is no child widget, so Update has to carry
 * position, visibility and enabled state over to it.
 */
#include "uikit/controls/ifkSearchField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstring>

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/Text.h"
#include "uikit/windows/InterfaceKitSupport.h"

using namespace InterfaceKitSupport;

// Shared by all fields and made by the first that gets a native event target; the field concerned
// is told apart by the user data, not by the handler.
EventHandlerUPP ifkSearchField::CallbackUPP = nullptr;

namespace {

constexpr int kDesignWidth = 120;

// The caller owns the result and must pass it to CFRelease.
CFStringRef newString(const std::string& s) {
  return CFStringCreateWithUTF8String(s, true);
}

} // namespace

// Allocated and never deleted, so the map stays usable while other statics are torn down at exit.
// The QPointer values turn null when their field is destroyed, so an entry left behind is harmless
// to look up.
std::map<uint32_t, QPointer<ifkSearchField>>& ifkSearchField::ObjectMap() {
  static auto* map = new std::map<uint32_t, QPointer<ifkSearchField>>;
  return *map;
}

// Packs up to four characters, the first in the highest byte: "cntl" becomes 0x636E746C. The cast
// to unsigned char keeps characters above 127 from spreading their sign over the higher bytes.
UInt32 ifkSearchField::OSTypeToUInt(const char* code) {
  UInt32 v = 0;
  for (int i = 0; i < 4 && code[i]; ++i)
    v = (v << 8) | static_cast<unsigned char>(code[i]);
  return v;
}

ifkSearchField::ifkSearchField(QWidget* parent) : ContainerControl(parent) {
  static uint32_t next = 0;
  // Numbers start at 1 and serve as the key handed to Carbon. A late event then carries a number
  // that can be looked up, not a pointer to a field that may be gone.
  identity = ++next;
  resize(kDesignWidth, 24);
  // Made in any case, since whether a native field is available shows only on opening. As a child
  // widget it is deleted by Qt along with this control.
  MyEditField = new QLineEdit(this);
  MyEditField->setGeometry(4, 3, 112, 18);
  MyEditField->setFrame(false);
  MyEditField->setAttribute(Qt::WA_MacShowFocusRect, false);
  QPalette p = MyEditField->palette();
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::Base, Qt::white);
  MyEditField->setPalette(p);
  MyEditField->setAlignment(Qt::AlignLeft);
  // Focus and key events of the line edit go to the line edit itself; the filter lets eventFilter
  // see them first.
  MyEditField->installEventFilter(this);
  connect(MyEditField, &QLineEdit::textChanged, this, &ifkSearchField::MyEditField_TextChange);
}

// --- Properties ---

std::string ifkSearchField::Text() {
  // The descriptive text is put into the line edit as ordinary text, so it has to be reported as
  // an empty field here.
  if (!searchFieldRef)
    return displayingDescriptive ? std::string() : MyEditField->text().toStdString();
  // Asks for the size first, so that an empty or failing answer ends here without fetching a
  // string.
  Size size = 0;
  PD_BIND("Carbon", GetControlDataSize)
  (searchFieldRef, kControlEditTextPart, kControlEditTextCFStringTag, &size);
  if (size <= 0)
    return std::string();
  CFStringRef s = nullptr;
  PD_BIND("Carbon", GetControlData)
  (searchFieldRef, kControlEditTextPart, kControlEditTextCFStringTag, sizeof s, &s, nullptr);
  if (!s)
    return std::string();
  // Copy first, release after: the fetched string belongs to this call.
  const std::string text = CFStringGetUTF8String(s);
  CFRelease(s);
  return text;
}

void ifkSearchField::Text(const std::string& text) {
  if (!searchFieldRef) {
    // Switching the description off first restores the black upright type; otherwise the new text
    // would appear in the grey italics and Text() would still return nothing.
    if (displayingDescriptive)
      DisplayDescriptive(false);
    MyEditField->setText(QString::fromStdString(text));
    return;
  }
  CFStringRef s = newString(text);
  PD_BIND("Carbon", SetControlData)
  (searchFieldRef, kControlEditTextPart, kControlEditTextCFStringTag, sizeof s, &s);
  CFRelease(s);
}

void ifkSearchField::DescriptiveText(const std::string& text) {
  // Kept for the line edit too, which shows it the next time it loses the focus while empty.
  mDescriptiveText = text;
  if (!searchFieldRef)
    return;
  CFStringRef s = newString(text);
  PD_BIND("Carbon", HISearchFieldSetDescriptiveText)(searchFieldRef, s);
  CFRelease(s);
}

void ifkSearchField::SearchIcon(bool on) {
  // Remembered as well as applied, because ChangeAttributes does nothing before opening;
  // Event_Open builds the initial attributes from these members.
  mSearchIcon = on;
  ChangeAttributes(kHISearchFieldAttributesSearchIcon, on);
  Update();
}

void ifkSearchField::CancelButton(bool on) {
  mCancelButton = on;
  ChangeAttributes(kHISearchFieldAttributesCancel, on);
  Update();
}

void ifkSearchField::Menu(const MenuItemRef& menu) {
  mMenu = menu;
  if (!searchFieldRef)
    return;
  auto setMenu = PD_BIND("Carbon", HISearchFieldSetSearchMenu);
  if (menu) {
    // The Carbon menu is made once and used again on later calls. The items offered to the user
    // come from mMenu, which Event_MouseDown pops up itself.
    if (!menuRef)
      PD_BIND("Carbon", CreateNewMenu)(37, 0, &menuRef);
    setMenu(searchFieldRef, menuRef);
  } else {
    setMenu(searchFieldRef, nullptr);
  }
}

MenuItemRef ifkSearchField::SelectedMenuItem() const {
  if (!mMenu)
    return nullptr;
  for (int i = 0; i < mMenu->Count(); ++i)
    if (mMenu->Item(i) && mMenu->Item(i)->Checked)
      return mMenu->Item(i);
  return nullptr;
}

void ifkSearchField::SelectedMenuItem(const MenuItemRef& item) {
  if (!mMenu)
    return;
  // Works like a group of radio buttons: checking one item unchecks the others. A null item, or
  // one from another menu, leaves none checked.
  for (int i = 0; i < mMenu->Count(); ++i)
    if (const MenuItemRef it = mMenu->Item(i))
      it->Checked = it == item;
}

std::vector<std::string> ifkSearchField::RecentSearches() {
  // Works on a copy, so adding the present text as the last element does not enter it in the
  // stored list.
  std::vector<std::string> all = IntRecentSearches;
  all.push_back(Text());
  return all;
}

void ifkSearchField::ChangeAttributes(UInt32 bits, bool on) {
  if (!searchFieldRef)
    return;
  // The call takes one mask of bits to set and one of bits to clear, so attributes outside bits
  // keep their state.
  auto change = PD_BIND("Carbon", HISearchFieldChangeAttributes);
  if (on)
    change(searchFieldRef, bits, 0);
  else
    change(searchFieldRef, 0, bits);
}

void ifkSearchField::Update() {
  if (!searchFieldRef)
    return;
  const CGRect frame = getBounds(this);
  PD_BIND("Carbon", HIViewSetFrame)(searchFieldRef, &frame);
  // A control in a hidden container is not shown either.
  PD_BIND("Carbon", HIViewSetVisible)(searchFieldRef, Visible() && isVisibleTo(window()));
  PD_BIND("Carbon", HIViewSetEnabled)(searchFieldRef, Enabled());
}

void ifkSearchField::setVisible(bool visible) {
  // The base class goes first, since Update reads the visibility that this call changes.
  ContainerControl::setVisible(visible);
  Update();
}

// --- Opening and the native field ---

HIViewRef ifkSearchField::parentViewRef() {
  QWidget* window = this->window();
  // A field that is its own window has no surrounding window to place a native view in; the null
  // result makes Event_Open fall back to the line edit.
  if (!window || window == this)
    return nullptr;
  CFStringRef carbonID = newString("com.apple.Carbon");
  CFBundleRef carbon = CFBundleGetBundleWithIdentifier(carbonID);
  CFRelease(carbonID);
  if (!carbon)
    return nullptr;
  CFStringRef name = newString("kHIViewWindowContentID");
  // The content view's ID is a variable exported by the framework, not a function, so it is found
  // through the bundle by name and the result is a pointer to read through.
  const auto* contentID = static_cast<const HIViewID*>(CFBundleGetDataPointerForName(carbon, name));
  CFRelease(name);
  if (!contentID)
    return nullptr;
  HIViewRef root = PD_BIND("Carbon", HIViewGetRoot)(window);
  HIViewRef content = nullptr;
  if (!root || PD_BIND("Carbon", HIViewFindByID)(root, *contentID, &content) != 0)
    return nullptr;
  return content;
}

void ifkSearchField::Event_Open() {
  EraseBackground = false;
  // Registered before the handler is installed, because an event whose number is not in the map is
  // turned away.
  ObjectMap()[identity] = this;
  const CGRect bounds = getBounds(this);
  OptionBits attributes = 0;
  if (mCancelButton)
    attributes |= kHISearchFieldAttributesCancel;
  if (mSearchIcon)
    attributes |= kHISearchFieldAttributesSearchIcon;
  CFStringRef none = newString("");
  HIViewRef made = nullptr;
  const OSStatus err =
      PD_BIND("Carbon", HISearchFieldCreate)(&bounds, attributes, nullptr, none, &made);
  CFRelease(none);
  if (err == 0 && made) {
    if (HIViewRef content = parentViewRef()) {
      // Set only once the content view is found, since the other methods take a non-null reference
      // to mean that the native field is in use.
      searchFieldRef = made;
      PD_BIND("Carbon", HIViewAddSubview)(content, made);
      PD_BIND("Carbon", HIViewSetVisible)(made, true);
      // Only one of the two fields may show; the line edit stays in place, hidden.
      MyEditField->setVisible(false);
    } else {
      delete made;
    }
  }
  if (searchFieldRef) {
    if (EventTargetRef target = PD_BIND("Carbon", HIObjectGetEventTarget)(searchFieldRef)) {
      if (!CallbackUPP)
        CallbackUPP =
            PD_BIND("Carbon", NewEventHandlerUPP)(&ifkSearchField::ForwardCarbonEventToObject);
      // Pairs of event class and kind. The count passed to InstallEventHandler below must match
      // the number of entries.
      const EventTypeSpec types[] = {
          {OSTypeToUInt("cntl"), 105}, {OSTypeToUInt("srfd"), 1},   {OSTypeToUInt("txfd"), 1},
          {OSTypeToUInt("cntl"), 7},   {OSTypeToUInt("cntl"), 103}, {OSTypeToUInt("txfd"), 3},
      };
      PD_BIND("Carbon", InstallEventHandler)
      (target, CallbackUPP, 6, types, reinterpret_cast<void*>(static_cast<uintptr_t>(identity)),
       nullptr);
    }
  }
  // Comes last, so that a handler setting the text or the menu already reaches the back end that
  // was chosen.
  if (Open)
    Open();
}

OSStatus ifkSearchField::ForwardCarbonEventToObject(EventHandlerCallRef call, EventRef event,
                                                    void* userData) {
  const auto key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(userData));
  // An unknown number or a field already destroyed counts as not handled, which lets Carbon go on
  // with its own processing.
  const auto it = ObjectMap().find(key);
  if (it == ObjectMap().end() || !it->second)
    return eventNotHandledErr;
  return it->second->HandleCarbonEvent(call, event);
}

OSStatus ifkSearchField::HandleCarbonEvent(EventHandlerCallRef, EventRef event) {
  const UInt32 eventClass = PD_BIND("Carbon", GetEventClass)(event);
  const UInt32 kind = PD_BIND("Carbon", GetEventKind)(event);
  if (eventClass == OSTypeToUInt("cntl")) {
    if (kind == 105)
      return 0;
    // Focus changes are only observed: each path returns eventNotHandledErr, so the native control
    // still moves its focus itself.
    if (kind == 7) {
      ControlPartCode part = 0;
      if (PD_BIND("Carbon", GetEventParameter)(event, OSTypeToUInt("cprt"), OSTypeToUInt("cprt"),
                                               nullptr, sizeof part, nullptr, &part) != 0)
        return eventNotHandledErr;
      if (part == kControlFocusNoPart) {
        if (LostFocus)
          LostFocus();
        IhaveFocus = false;
      } else if (part == kControlFocusNextPart || part == kControlFocusPrevPart) {
        // A step to the next or previous part says nothing about arriving or leaving. The stored
        // state decides: with the focus held it is a departure, without it an arrival.
        if (IhaveFocus) {
          if (LostFocus)
            LostFocus();
          IhaveFocus = false;
        } else {
          IhaveFocus = true;
          if (GotFocus)
            GotFocus();
        }
      } else if (part == kControlEditTextPart && !IhaveFocus) {
        // The test for IhaveFocus above keeps GotFocus from being called again when the edit part
        // is reported while the focus is already here.
        IhaveFocus = true;
        if (GotFocus)
          GotFocus();
      }
      return eventNotHandledErr;
    }
    return eventNotHandledErr;
  }
  // A CancelClicked that returns true has dealt with the click, and the text stays. With no
  // handler, or on false, the field is emptied here.
  if (eventClass == OSTypeToUInt("srfd") && kind == 1) {
    // An emptied field has no search left to cancel: the mark and its zone go.
    if (!(CancelClicked && CancelClicked())) {
      Text("");
      CancelButton(false);
    }
    return 0;
  }
  if (eventClass == OSTypeToUInt("txfd") && kind == 1) {
    if (TextChanged)
      TextChanged();
    return 0;
  }
  if (eventClass == OSTypeToUInt("txfd") && kind == 3) {
    // Only a live search reacts to each change. The cancel mark is brought in line with the text
    // before the callback runs.
    if (museLiveSearch) {
      CancelButton(!Text().empty());
      if (TextChanged)
        TextChanged();
    }
    return 0;
  }
  return eventNotHandledErr;
}

// --- The container's own events ---

void ifkSearchField::Event_Paint(::Graphics&) {
  // Painting also catches changes that reach this control through its containers, such as a parent
  // being hidden or disabled and shown again.
  Update();
}

void ifkSearchField::Event_Moved() {
  Update();
}

void ifkSearchField::Event_Resized() {
  // The fallback field follows the width, 4 pixels in from each side.
  MyEditField->setGeometry(4, 3, std::max(0, Width() - 8), 18);
  Update();
}

bool ifkSearchField::Event_MouseDown(int x, int y) {
  pressInCancel = false;
  // A handler that returns true takes the press over; pressInCancel is already false then, so the
  // release won't cancel anything.
  if (MouseDown && MouseDown(x, y))
    return true;
  // The cancel zone is the right-hand strip: at a width of 120 it begins at x = 101. It counts
  // only while the mark is on.
  if (x > Width() - 20 && mCancelButton) {
    pressInCancel = true;
    Update();
    return true;
  }
  if (x < 30 && mSearchIcon && mMenu) {
    Update();
    const CGPoint at = getScreenXY(this);
    // Opens at the control's lower left corner in screen coordinates: its top plus its height.
    const MenuItemRef chosen =
        mMenu->PopUp(static_cast<int>(at.x), static_cast<int>(at.y) + Height());
    // Null means the menu was closed without a choice, and no action follows.
    if (chosen && MenuAction)
      MenuAction(chosen);
    Update();
    return true;
  }
  // Other presses are handed to the native control. QuickDraw points hold the vertical coordinate
  // first, hence y before x.
  if (searchFieldRef)
    PD_BIND("Carbon", HandleControlClick)
  (searchFieldRef, QDPoint{static_cast<SInt16>(y), static_cast<SInt16>(x)}, 0, nullptr);
  return true;
}

void ifkSearchField::Event_MouseUp(int x, int) {
  // Only a press that began on the cancel mark cancels.
  if (x > Width() - 20 && mCancelButton && pressInCancel) {
    if (!(CancelClicked && CancelClicked())) {
      Text("");
      CancelButton(false);
      if (TextChanged)
        TextChanged();
    }
  }
  // Cleared on every release, wherever it falls, so an old press can't combine with a later
  // release.
  pressInCancel = false;
  Update();
}

void ifkSearchField::Event_GotFocus() {
  IhaveFocus = true;
  if (GotFocus)
    GotFocus();
}

void ifkSearchField::Event_LostFocus() {
  IhaveFocus = false;
  if (LostFocus)
    LostFocus();
}

// --- The fallback field ---

bool ifkSearchField::eventFilter(QObject* watched, QEvent* e) {
  // Events are watched here and still passed on to the line edit; only a key that
  // MyEditField_KeyDown reports as handled would be held back.
  if (watched == MyEditField) {
    switch (e->type()) {
    case QEvent::FocusIn:
      MyEditField_GotFocus();
      break;
    case QEvent::FocusOut:
      MyEditField_LostFocus();
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      Keyboard::EventModifiers held(k->modifiers());
      if (MyEditField_KeyDown(Keyboard::KeyText(*k)))
        return true;
      break;
    }
    default:
      break;
    }
  }
  return ContainerControl::eventFilter(watched, e);
}

void ifkSearchField::MyEditField_TextChange() {
  // Updating is set while DisplayDescriptive swaps the text, so putting up or removing the
  // description never counts as typing.
  if (!museLiveSearch || Updating)
    return;
  CancelButton(!MyEditField->text().isEmpty());
  Update();
  if (TextChanged)
    TextChanged();
}

bool ifkSearchField::MyEditField_KeyDown(const std::string& key) {
  // Return, Enter and line feeds start the search even without live search. The result stays
  // false, so the line edit receives the key as well.
  if (key == "\r" || key == "\x03" || key == "\n" || key == "\r\n")
    if (TextChanged)
      TextChanged();
  return false;
}

void ifkSearchField::MyEditField_GotFocus() {
  // The description must go before typing starts, or the new characters would be added to it.
  if (displayingDescriptive)
    DisplayDescriptive(false);
  IhaveFocus = true;
  if (GotFocus)
    GotFocus();
}

void ifkSearchField::MyEditField_LostFocus() {
  const std::string text = MyEditField->text().toStdString();
  if (!text.empty()) {
    bool known = false;
    // Once a match is found, known stays true for the rest of the loop; a text already in the list
    // is not added a second time.
    for (const std::string& s : IntRecentSearches)
      known = known || TextEquals(s, text);
    if (!known)
      IntRecentSearches.push_back(text);
  } else {
    // Reached only with an empty field, so no typed text is overwritten by the description.
    DisplayDescriptive(true);
  }
  if (LostFocus)
    LostFocus();
  IhaveFocus = false;
}

void ifkSearchField::DisplayDescriptive(bool show) {
  // setText and clear emit textChanged at once, inside these calls, so the flag must be up before
  // them and down only at the end.
  Updating = true;
  QPalette p = MyEditField->palette();
  QFont f = MyEditField->font();
  if (show) {
    MyEditField->setText(QString::fromStdString(mDescriptiveText));
    p.setColor(QPalette::Text, QColor(136, 136, 136));
    f.setItalic(true);
  } else {
    // Empties the field whatever it holds. Callers therefore ask for this only while
    // displayingDescriptive is true; otherwise the user's text would be lost.
    MyEditField->clear();
    p.setColor(QPalette::Text, Qt::black);
    f.setItalic(false);
  }
  MyEditField->setPalette(p);
  MyEditField->setFont(f);
  displayingDescriptive = show;
  Updating = false;
}
