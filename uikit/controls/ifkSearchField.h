// The interface kit's search box: a container that lays the system's native
// search field over itself, keeps it in step, turns its events into the
// control's own and opens a menu from the magnifier; a borderless text field
// of its own serves when no native field can be made. Owned by its parent
// widget; GUI thread only.
#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/carbon/SearchField.h"
#include "platform/framework/ContainerControl.h"
#include "platform/framework/Localization.h"
#include "platform/framework/MenuItem.h"

class QLineEdit;

class ifkSearchField : public ContainerControl {
  Q_OBJECT
public:
  explicit ifkSearchField(QWidget* parent = nullptr);

  PD_LOCALIZED(kDefaultSearchCaption, "ifkSearchField.kDefaultSearchCaption", "Search");
  PD_LOCALIZED(kDefaultSearchHelpTag, "ifkSearchField.kDefaultSearchHelpTag",
               "To start a search start typing a word or phrase in this box.");

  std::function<void()> TextChanged;
  std::function<void()> GotFocus;
  // First at every press; true: the owner handled it.
  std::function<bool(int x, int y)> MouseDown;
  std::function<void()> Open;
  // True: the owner handled the cancel and the text stays.
  std::function<bool()> CancelClicked;
  std::function<void()> LostFocus;
  std::function<void(const MenuItemRef& item)> MenuAction;

  // The native field's text; the fallback field's in fallback mode, empty
  // while it shows the descriptive text.
  std::string Text();
  void Text(const std::string& text);
  std::string DescriptiveText() const { return mDescriptiveText; }
  void DescriptiveText(const std::string& text);
  bool SearchIcon() const { return mSearchIcon; }
  void SearchIcon(bool on);
  MenuItemRef Menu() const { return mMenu; }
  void Menu(const MenuItemRef& menu);
  bool useLiveSearch() const { return museLiveSearch; }
  void useLiveSearch(bool on) { museLiveSearch = on; }
  // The first checked item of Menu; nil without a menu or a check.
  MenuItemRef SelectedMenuItem() const;
  // Checks the item and unchecks every other of Menu.
  void SelectedMenuItem(const MenuItemRef& item);
  // The recent searches, then the current text.
  std::vector<std::string> RecentSearches();
  void RecentSearches(const std::vector<std::string>& searches) { IntRecentSearches = searches; }

  // Gives the native field the control's rectangle, visibility and enabling.
  void Update();
  void setVisible(bool visible) override;

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  void Event_Moved() override;
  void Event_Resized() override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  friend class ifkSearchFieldTestAccess;
  bool CancelButton() const { return mCancelButton; }
  void CancelButton(bool on);
  void ChangeAttributes(UInt32 bits, bool on);
  HIViewRef parentViewRef();
  OSStatus HandleCarbonEvent(EventHandlerCallRef call, EventRef event);
  void DisplayDescriptive(bool show);
  static OSStatus ForwardCarbonEventToObject(EventHandlerCallRef call, EventRef event,
                                             void* userData);
  static UInt32 OSTypeToUInt(const char* code);

  void MyEditField_TextChange();
  void MyEditField_GotFocus();
  bool MyEditField_KeyDown(const std::string& key);
  void MyEditField_LostFocus();

  HIViewRef searchFieldRef = nullptr;
  bool mCancelButton = false;
  bool mSearchIcon = true;
  std::string mDescriptiveText;
  bool museLiveSearch = false;
  MenuItemRef mMenu;
  MenuRef menuRef = nullptr;
  std::vector<std::string> IntRecentSearches;
  bool IhaveFocus = false;
  bool Updating = false;
  bool displayingDescriptive = true;
  // Whether the current press began in the cancel zone.
  bool pressInCancel = false;
  QLineEdit* MyEditField = nullptr;
  uint32_t identity = 0;

  // Every search field by its identity: the one event handler finds the
  // control of an event here. A control that is gone answers nothing.
  static std::map<uint32_t, QPointer<ifkSearchField>>& ObjectMap();
  static EventHandlerUPP CallbackUPP;
};
