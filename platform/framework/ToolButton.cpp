#include "platform/framework/ToolButton.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include "platform/framework/MenuBar.h"

namespace {

// Mac OS X's fixed space is as wide as a small button.
constexpr int kSpaceWidth = 32;

// The toolbar's separator line, drawn by the style.
class SeparatorWidget : public QWidget {
public:
  explicit SeparatorWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
  }
  QSize sizeHint() const override {
    QStyleOption opt;
    opt.initFrom(this);
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &opt, this);
    return {extent, extent};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    opt.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &opt, &p, this);
  }
};

// A drop-down's button. Its menu holds the pointer while it is open, so the
// button never hears the pointer leave and would go on drawing itself under
// the pointer (raised) after a pick, until the pointer passed over it again.
class DropDownButton : public QToolButton {
public:
  using QToolButton::QToolButton;

protected:
  // The menu runs inside the press (a drop-down) or the release (the face of
  // a separate drop-down).
  void mousePressEvent(QMouseEvent* e) override {
    QToolButton::mousePressEvent(e);
    leftWhileMenuOpen();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QToolButton::mouseReleaseEvent(e);
    leftWhileMenuOpen();
  }

private:
  void leftWhileMenuOpen() {
    if (!underMouse() || rect().contains(mapFromGlobal(QCursor::pos())))
      return;
    setAttribute(Qt::WA_UnderMouse, false);
    update();
  }
};

QString escapedForButton(const std::string& shown) {
  return QString::fromStdString(shown).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// --- ToolButtonMenu ---

ToolButtonMenu::ToolButtonMenu() = default;

ToolButtonMenu::ToolButtonMenu(MenuItemRef menu) : shared_(std::move(menu)) {}

ToolButtonMenu::~ToolButtonMenu() {
  QObject::disconnect(sharedConnection_);
}

void ToolButtonMenu::Append(const MenuItemRef& entry) {
  if (shared_ || !entry)
    return;
  entries_.push_back(entry);
  if (menu_)
    menu_->addAction(entry->action());
}

int ToolButtonMenu::Count() const {
  return shared_ ? shared_->Count() : static_cast<int>(entries_.size());
}

MenuItemRef ToolButtonMenu::Item(int index) const {
  if (shared_)
    return shared_->Item(index);
  if (index < 0 || index >= Count())
    return nullptr;
  return entries_[static_cast<size_t>(index)];
}

QMenu* ToolButtonMenu::menu() {
  if (shared_) {
    // The shared item owns its menu, which runs the update pass as it opens.
    QMenu* m = shared_->menu();
    if (!sharedConnection_) {
      sharedConnection_ = QObject::connect(m, &QMenu::aboutToShow, [this] { shared_->Sync(); });
      shared_->Sync();
    }
    return m;
  }
  if (!menu_) {
    menu_ = std::make_unique<QMenu>();
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] { aboutToShow(); });
    for (const MenuItemRef& entry : entries_) {
      entry->Sync();
      menu_->addAction(entry->action());
    }
  }
  return menu_.get();
}

void ToolButtonMenu::aboutToShow() {
  MenuBar::Update();
  for (const MenuItemRef& entry : entries_)
    entry->Sync();
}

// --- ToolButton ---

ToolButton::ToolButton(Styles style) : QWidgetAction(nullptr), style_(style) {
  setMenuRole(QAction::NoRole);
  Style(style);
}

ToolButton::~ToolButton() = default;

void ToolButton::Name(const std::string& name) {
  name_ = name;
  setObjectName(QString::fromStdString(name));
}

void ToolButton::Caption(const std::string& text) {
  caption_ = text;
  setText(QString::fromStdString(text));
  // An explicit icon text is drawn as it stands, so the button gets no mnemonic.
  setIconText(escapedForButton(ShownText(text)));
}

void ToolButton::HelpTag(const std::string& text) {
  helpTag_ = text;
  setToolTip(QString::fromStdString(text));
}

void ToolButton::Icon(const PictureRef& picture) {
  icon_ = picture;
  setIcon(picture ? QIcon(QPixmap::fromImage(picture->ToARGB32())) : QIcon());
}

void ToolButton::Style(Styles style) {
  style_ = style;
  setCheckable(style == Styles::ToggleButton);
  setSeparator(style == Styles::Separator);
}

void ToolButton::DropDownMenu(ToolButtonMenuRef menu) {
  menu_ = std::move(menu);
  for (QWidget* w : createdWidgets())
    if (auto* button = qobject_cast<QToolButton*>(w))
      button->setMenu(menu_ ? menu_->menu() : nullptr);
}

std::string ToolButton::ShownText(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

QWidget* ToolButton::createWidget(QWidget* parent) {
  switch (style_) {
  case Styles::Space: {
    auto* space = new QWidget(parent);
    space->setFixedWidth(kSpaceWidth);
    return space;
  }
  case Styles::FlexibleSpace: {
    auto* space = new QWidget(parent);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return space;
  }
  case Styles::Separator:
    return new SeparatorWidget(parent);
  case Styles::DropDown:
  case Styles::SeparateDropDown: {
    auto* button = new DropDownButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (auto* bar = qobject_cast<QToolBar*>(parent)) {
      button->setIconSize(bar->iconSize());
      button->setToolButtonStyle(bar->toolButtonStyle());
      connect(bar, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
      connect(bar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    }
    button->setDefaultAction(this);
    if (menu_)
      button->setMenu(menu_->menu());
    if (style_ == Styles::DropDown) {
      button->setPopupMode(QToolButton::InstantPopup);
    } else {
      button->setPopupMode(QToolButton::MenuButtonPopup);
      // The face opens the menu too, so that it never does nothing.
      connect(button, &QToolButton::clicked, button, &QToolButton::showMenu);
    }
    return button;
  }
  case Styles::PushButton:
  case Styles::ToggleButton:
    break;
  }
  // The toolbar makes its own button.
  return nullptr;
}
