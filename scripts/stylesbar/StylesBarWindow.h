// A window that shows the 1-Click styles until the main window's editor view
// does: the styles strip over the catalogue with its category column and
// scroll bar, a click that applies a style to a stand-in of the photo
// editor, a contextual click that edits a style, and a button that saves the
// applied stacks as a new style. GUI thread only.
#pragma once

#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>
#include <string>

#include "styles/templateSelector.h"

class StylesBarWindow : public QWidget {
  Q_OBJECT
public:
  static PD_LOCALIZED(kSaveStyleAs, "StylesBarWindow.kSaveStyleAs",
                      "Save Settings as 1-Click Style...");

  // Loads the catalogue and fills the strip from its current category.
  explicit StylesBarWindow(QWidget* parent = nullptr);

  templateSelector myStylesBar;
  QScrollBar myStylesBarScroll;
  QPushButton saveStyleAs;
  // The style data of the style clicked last: what the photo editor would show.
  std::string appliedStyleData;

  // Refills the strip from the catalogue's current category.
  void updateStylesList();
  // Makes a new style of the applied stacks in the user's category and edits it.
  void saveStyleAs_Action();

private:
  bool myStylesBar_ItemSelected(int32_t index);
  void myStylesBar_ChangedCategory(int32_t index);
};
