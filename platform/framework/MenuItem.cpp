#include "platform/framework/MenuItem.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>

#include "platform/framework/MenuBar.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Text.h"

namespace {
// "Cmd+Shift+C", "shift-command-C", "Ctrl+Shift+C": Command (Ctrl) is Ctrl,
// Option Alt, the Mac Control key Meta.
QKeySequence shortcutSequence(const std::string& text) {
  if (text.empty())
    return QKeySequence();
  const QString t = QString::fromStdString(text);
  const QStringList parts = t.split(QRegularExpression("[+-](?=.)"), Qt::KeepEmptyParts);
  Qt::KeyboardModifiers mods;
  QString key;
  for (int i = 0; i < parts.size(); ++i) {
    const QString p = parts[i].trimmed();
    const QString l = p.toLower();
    if (i + 1 < parts.size()) {
      if (l == "cmd" || l == "command" || l == "ctrl")
        mods |= Qt::ControlModifier;
      else if (l == "shift")
        mods |= Qt::ShiftModifier;
      else if (l == "option" || l == "opt" || l == "alt")
        mods |= Qt::AltModifier;
      else if (l == "control" || l == "meta")
        mods |= Qt::MetaModifier;
    } else {
      key = p;
    }
  }
  const QKeySequence k(key);
  if (k.isEmpty())
    return QKeySequence();
  return QKeySequence(QKeyCombination(mods, k[0].key()));
}
} // namespace

MenuItem::MenuItem(std::string text) : Text(std::move(text)) {}

MenuItem::MenuItem(std::string name, std::string text)
    : Name(std::move(name)), Text(std::move(text)) {}

MenuItem::~MenuItem() {
  for (auto& child : children_)
    if (child->parent_ == this)
      child->parent_ = nullptr;
}

void MenuItem::Append(const MenuItemRef& child) {
  Insert(Count(), child);
}

void MenuItem::Insert(int index, const MenuItemRef& child) {
  if (!child || child.get() == this)
    return;
  if (child->parent_)
    child->Close();
  if (children_.empty() && parent_)
    parent_->childrenChanged_ = true; // the face becomes a menu
  index = std::clamp(index, 0, Count());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  childrenChanged_ = true;
}

void MenuItem::Remove(int index) {
  if (index < 0 || index >= Count())
    return;
  const MenuItemRef child = children_[static_cast<size_t>(index)];
  children_.erase(children_.begin() + index);
  child->parent_ = nullptr;
  if (child->action_ && menu_)
    menu_->removeAction(child->action_.get());
  childrenChanged_ = true;
}

MenuItemRef MenuItem::Item(int index) const {
  if (index < 0 || index >= Count())
    return nullptr;
  return children_[static_cast<size_t>(index)];
}

MenuItemRef MenuItem::Child(const std::string& name) const {
  for (const auto& child : children_) {
    if (child->Name == name)
      return child;
    if (MenuItemRef found = child->Child(name))
      return found;
  }
  return nullptr;
}

std::vector<MenuItemRef> MenuItem::Descendants() const {
  std::vector<MenuItemRef> out;
  for (const auto& child : children_) {
    out.push_back(child);
    for (auto& below : child->Descendants())
      out.push_back(std::move(below));
  }
  return out;
}

void MenuItem::Close() {
  MenuItem* parent = parent_;
  if (!parent)
    return;
  for (int i = 0; i < parent->Count(); ++i)
    if (parent->children_[static_cast<size_t>(i)].get() == this) {
      parent->Remove(i);
      return;
    }
}

void MenuItem::CheckOnly(int index) {
  for (int i = 0; i < Count(); ++i)
    children_[static_cast<size_t>(i)]->Checked = i == index;
}

MenuItemRef MenuItem::PopUp(int x, int y) {
  return MenuPresenter::PopUp(*this, x, y);
}

QMenu* MenuItem::menu() {
  if (!menu_) {
    menu_ = std::make_unique<QMenu>();
    menu_->menuAction()->setObjectName(QString::fromStdString(Name));
    menu_->menuAction()->setMenuRole(QAction::NoRole);
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [] { MenuBar::Update(); });
    childrenChanged_ = true;
  }
  return menu_.get();
}

QAction* MenuItem::action() {
  if (IsMenu())
    return menu()->menuAction();
  if (!action_) {
    action_ = std::make_unique<QAction>();
    action_->setObjectName(QString::fromStdString(Name));
    action_->setMenuRole(QAction::NoRole);
    action_->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] {
      const MenuItemRef keep = weak_from_this().lock();
      MenuBar::Choose(*this);
    });
  }
  return action_.get();
}

void MenuItem::syncFace() {
  QAction* a = action();
  const bool separator = Text == "-";
  a->setSeparator(separator);
  if (!separator) {
    std::string shown = Text;
    while (!shown.empty() && shown.back() == '\r')
      shown.pop_back();
    a->setText(ReadableQString(shown));
  }
  a->setCheckable(Checked);
  a->setChecked(Checked);
  a->setEnabled(Enabled);
  a->setVisible(Visible);
  if (Icon != faceIcon_ || a != faceIconOn_) {
    a->setIcon(Icon ? QIcon(QPixmap::fromImage(Icon->ToARGB32())) : QIcon());
    faceIcon_ = Icon;
    faceIconOn_ = a;
  }
  if (!IsMenu())
    a->setShortcut(shortcutSequence(KeyboardShortcut));
}

void MenuItem::Sync() {
  syncFace();
  if (!IsMenu())
    return;
  QMenu* m = menu();
  for (auto& child : children_)
    child->Sync();
  if (childrenChanged_) {
    m->clear();
    for (auto& child : children_)
      m->addAction(child->action());
    childrenChanged_ = false;
  }
}
