#include "platform/framework/MenuPresenter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <vector>

namespace {

std::function<MenuItemRef(MenuItem&, int, int)>& fake() {
  static std::function<MenuItemRef(MenuItem&, int, int)> f;
  return f;
}

} // namespace

MenuItemRef MenuPresenter::PopUp(MenuItem& menu, int x, int y) {
  if (fake())
    return fake()(menu, x, y);
  // Without a running GUI there is no one to choose.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return nullptr;
  QMenu shown;
  std::vector<QAction*> actions;
  for (int i = 0; i < menu.Count(); ++i) {
    const MenuItemRef child = menu.Item(i);
    if (child->Text == "-") {
      actions.push_back(shown.addSeparator());
      continue;
    }
    QAction* a = shown.addAction(QString::fromStdString(child->Text));
    // Only a checked item shows its mark.
    a->setCheckable(child->Checked);
    a->setChecked(child->Checked);
    a->setEnabled(child->Enabled);
    actions.push_back(a);
  }
  QAction* chosen = shown.exec(QPoint(x, y));
  for (size_t i = 0; i < actions.size(); ++i)
    if (actions[i] == chosen)
      return menu.Item(static_cast<int>(i));
  return nullptr;
}

void SetMenuPresenterFakeForTesting(std::function<MenuItemRef(MenuItem&, int, int)> f) {
  fake() = std::move(f);
}
