// The plain icon list that stands for the photo browser's control in the
// border selector: icons with their names in a centred grid, one selection,
// a contextual menu that leaves the selection alone. GUI thread only.
#pragma once

#include <QListWidget>
#include <vector>

#include "borders/IBorderBrowser.h"

class BorderIconList : public QListWidget, public IBorderBrowser {
  Q_OBJECT
public:
  explicit BorderIconList(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  void Mode(int32_t mode) override;
  void IconSize(int32_t size) override;
  void AllowMultiSelect(bool allow) override;
  void UseFocusRing(bool use) override;
  void hAlignColumns(bool centred) override;
  void RemoveAllItems() override;
  void AddItem(const Entry& entry) override;
  void Update() override;
  void HighLightItem(const std::string& name, bool partial) override;
  int32_t SelectedCount() override;
  BorderModuleItemRef SelectedItem(int32_t index) override;

  // The contextual menu at a point of the view, as a right click shows it.
  void contextualClick(const QPoint& at);

protected:
  void mousePressEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

private:
  std::vector<BorderModuleItemRef> borders_;
  int32_t iconSize_ = 64;
};
