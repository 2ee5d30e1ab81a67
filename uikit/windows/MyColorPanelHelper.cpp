/*
 * Passes the main window's requests on to the one shared colour panel, so all helper objects act
 * on the same panel.
 */
#include "uikit/windows/MyColorPanelHelper.h"

#include "uikit/windows/NSColorPanel.h"

void MyColorPanelHelper::ShowPanel(const Color& c) {
  if (!NSColorPanel::Visible())
    NSColorPanel::Show();
  NSColorPanel::SetColor(RGBAColor::Create(c));
}

bool MyColorPanelHelper::PanelVisible() {
  return NSColorPanel::Visible();
}

void MyColorPanelHelper::HidePanel() {
  NSColorPanel::Close();
}
