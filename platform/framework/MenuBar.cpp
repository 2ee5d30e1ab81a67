#include "platform/framework/MenuBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <map>
#include <memory>
#include <vector>

#include "platform/framework/Window.h"

namespace {

struct ControlHandler {
  QPointer<QWidget> control;
  MenuBar::Handler handler;
};

// Whether the focused object is a text field that takes the key to edit its
// text: the word deletions, which Qt's line edit leaves to shortcuts (it
// takes copy, paste, cut, undo, redo and select-all itself).
bool textFieldTakes(QObject* focus, const QKeyEvent& k) {
  const auto* field = qobject_cast<const QLineEdit*>(focus);
  return field && !field->isReadOnly() &&
         (k.matches(QKeySequence::DeleteStartOfWord) || k.matches(QKeySequence::DeleteEndOfWord));
}

// Runs the updater before Qt looks a shortcut up, so that a shortcut acts
// exactly when its item would show enabled; a focused text field takes its
// editing keys first.
class ShortcutUpdater : public QObject {
public:
  bool eventFilter(QObject* focus, QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (textFieldTakes(focus, *k)) {
        k->accept();
        return false;
      }
      const bool command =
          k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
      if (command || k->key() >= Qt::Key_Escape)
        MenuBar::Update();
    }
    return false;
  }
};

struct State {
  MenuItemRef bar;
  std::unique_ptr<QMenuBar> widget;
  std::map<std::string, MenuBar::Handler> appHandlers;
  std::function<void()> appEnabler;
  std::map<std::string, std::vector<ControlHandler>> controlHandlers;
  std::unique_ptr<ShortcutUpdater> filter;
  bool updating = false;
};

State& state() {
  static State s;
  return s;
}

bool haveGui() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Opens the first menu that can open, its first enabled item highlighted.
void openFirstMenu(QMenuBar& bar) {
  for (QAction* title : bar.actions()) {
    QMenu* menu = title->menu();
    if (!menu || !title->isVisible() || !title->isEnabled())
      continue;
    bar.setActiveAction(title);
    for (QAction* entry : menu->actions())
      if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()) {
        menu->setActiveAction(entry);
        break;
      }
    return;
  }
}

// The faces must go before the application does.
void dropFaces() {
  State& s = state();
  s.widget.reset();
  s.bar.reset();
  s.filter.reset();
}

} // namespace

void MenuBar::Set(const MenuItemRef& bar) {
  State& s = state();
  s.widget.reset();
  s.bar = bar;
  if (bar && haveGui() && !s.filter) {
    s.filter = std::make_unique<ShortcutUpdater>();
    qApp->installEventFilter(s.filter.get());
    static bool routineAdded = false;
    if (!routineAdded) {
      qAddPostRoutine(dropFaces);
      routineAdded = true;
    }
  }
  if (bar && haveGui())
    bar->Sync();
}

MenuItemRef MenuBar::Current() {
  return state().bar;
}

MenuItemRef MenuBar::Item(const std::string& name) {
  const MenuItemRef& bar = state().bar;
  return bar ? bar->Child(name) : nullptr;
}

MenuItemRef MenuBar::Element(const std::string& name, int index) {
  const MenuItemRef& bar = state().bar;
  if (!bar)
    return nullptr;
  for (const MenuItemRef& item : bar->Descendants())
    if (item->Name == name && item->Index == index)
      return item;
  return nullptr;
}

bool MenuBar::InstallElement(const MenuItemRef& item, const std::string& menuName) {
  const MenuItemRef& bar = state().bar;
  if (!item || !bar)
    return false;
  MenuItemRef last;
  for (const MenuItemRef& other : bar->Descendants())
    if (other != item && other->Name == item->Name && other->Index >= 0 &&
        (!last || other->Index > last->Index))
      last = other;
  if (last && last->Parent()) {
    MenuItem* menu = last->Parent();
    int after = -1;
    for (int i = 0; i < menu->Count(); ++i)
      if (menu->Item(i)->Name == item->Name && menu->Item(i)->Index >= 0)
        after = i;
    item->Index = last->Index + 1;
    menu->Insert(after + 1, item);
  } else {
    MenuItemRef menu = bar->Child(menuName);
    if (!menu)
      return false;
    item->Index = 0;
    menu->Append(item);
  }
  if (haveGui())
    bar->Sync();
  return true;
}

QMenuBar* MenuBar::Widget() {
  State& s = state();
  if (!s.bar || !haveGui())
    return nullptr;
  if (!s.widget) {
    s.widget = std::make_unique<QMenuBar>();
    // A window that was given the bar deletes it with itself.
    QObject::connect(s.widget.get(), &QObject::destroyed, [w = s.widget.get()] {
      if (state().widget.get() == w)
        (void)state().widget.release();
    });
    // F10 opens the first menu, as the desktop's menu bars do.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), s.widget.get());
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, s.widget.get(),
                     [bar = s.widget.get()] { openFirstMenu(*bar); });
  }
  s.bar->Sync();
  s.widget->clear();
  for (int i = 0; i < s.bar->Count(); ++i)
    s.widget->addAction(s.bar->Item(i)->action());
  return s.widget.get();
}

Window* MenuBar::FrontWindow() {
  if (haveGui())
    if (QWidget* active = QApplication::activeWindow())
      if (auto* w = qobject_cast<Window*>(active))
        return w;
  return Window::LastActivated();
}

void MenuBar::Update() {
  State& s = state();
  const MenuItemRef bar = s.bar;
  if (!bar || s.updating)
    return;
  s.updating = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{s.updating};
  const std::vector<MenuItemRef> items = bar->Descendants();
  for (const MenuItemRef& item : items)
    item->Enabled = item->AutoEnable;
  for (const MenuItemRef& item : items)
    item->Event_EnableMenu();
  if (s.appEnabler)
    s.appEnabler();
  Window* front = FrontWindow();
  if (front)
    front->RunEnableMenuItems();
  // Innermost holders first, so that an outer one sees its inner ones settled.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    MenuItem& holder = **it;
    if (!holder.FollowsItems)
      continue;
    bool any = false;
    for (int i = 0; i < holder.Count() && !any; ++i) {
      const MenuItemRef child = holder.Item(i);
      any = child->Visible && child->Enabled && child->Text != "-";
    }
    holder.Enabled = any;
  }
  if (!haveGui())
    return;
  bar->Sync();
  // Shortcuts act in the window they are added to.
  if (front) {
    const QList<QAction*> present = front->actions();
    for (const MenuItemRef& item : items)
      if (!item->IsMenu() && !present.contains(item->action()))
        front->addAction(item->action());
  }
}

bool MenuBar::Choose(MenuItem& item) {
  const MenuItemRef keep = item.weak_from_this().lock();
  if (item.Event_Action())
    return true;
  if (Window* front = FrontWindow())
    if (front->HandleMenuItem(item))
      return true;
  State& s = state();
  auto it = s.controlHandlers.find(item.Name);
  if (it != s.controlHandlers.end()) {
    Window* front = FrontWindow();
    const std::vector<ControlHandler> handlers = it->second;
    for (const ControlHandler& h : handlers)
      if (h.control && front && h.control->window() == front && h.handler(item))
        return true;
  }
  auto app = s.appHandlers.find(item.Name);
  if (app != s.appHandlers.end()) {
    const Handler handler = app->second;
    return handler(item);
  }
  return false;
}

void MenuBar::SetApplicationHandler(const std::string& name, Handler handler) {
  State& s = state();
  if (handler)
    s.appHandlers[name] = std::move(handler);
  else
    s.appHandlers.erase(name);
}

void MenuBar::SetApplicationEnabler(std::function<void()> enabler) {
  state().appEnabler = std::move(enabler);
}

void MenuBar::SetControlHandler(QWidget* control, const std::string& name, Handler handler) {
  if (!control)
    return;
  auto& list = state().controlHandlers[name];
  std::erase_if(list,
                [control](const ControlHandler& h) { return !h.control || h.control == control; });
  if (handler)
    list.push_back(ControlHandler{control, std::move(handler)});
}
