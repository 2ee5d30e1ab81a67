// What the editor does with its styles bar: the 1-Click styles of one
// category as thumbnails with the category column at their left and the
// scroll strip under them. A click applies a style as one undo step, a
// contextual click edits, shares or removes it (or explains why a locked one
// cannot be), a click on a category shows that category and remembers it.
// It answers the events of the strip and its two scroll bars, which its
// owner places and keeps; what it needs of the editor comes through
// IStylesBarHost. GUI thread only.
#pragma once

#include <QObject>
#include <QScrollBar>
#include <cstdint>
#include <string>

#include "platform/framework/Localization.h"
#include "platform/framework/WheelNotches.h"
#include "styles/RuzUvozoRididi.h"
#include "styles/templateSelector.h"

class UndoHandler;
class plumoraProcessorLite;

// What the styles bar needs of the editor around it.
class IStylesBarHost {
public:
  virtual ~IStylesBarHost() = default;
  virtual UndoHandler& UndoGizmo() = 0;
  virtual plumoraProcessorLite& myProcessor() = 0;
  virtual void updateProcessorRelatedInterfaceElements(bool render) = 0;
  virtual void SetDirty(bool dirty) = 0;
  // The preview's next paint skips its redraw.
  virtual void BlockPreviewRefresh() = 0;
  // The user's e-mail program.
  virtual std::string usersEmailApp() = 0;
};

class StylesBar : public QObject {
  Q_OBJECT
public:
  static constexpr int kScrollStripHeight = 12;
  // The bar and its scroll strip: what showing or hiding the bar adds or takes.
  static constexpr int kBand = templateSelector::kHeight + kScrollStripHeight;

  static PD_LOCALIZED(kRemoveFailed, "MainWindow.kRemoveFailed",
                      "<filename> could not be moved to the Trash.");

  // The strip and its scroll bars outlive the bar.
  StylesBar(IStylesBarHost& host, templateSelector& bar, QScrollBar& styleSlider,
            QScrollBar& dummySlider);
  ~StylesBar() override;

  templateSelector& myStylesBar;
  QScrollBar& styleSlider;
  QScrollBar& dummySlider;

  // Refills the thumbnails from the catalogue's current category.
  void updateStylesList();

  // The bar's events.
  bool myStylesBar_ItemSelected(int32_t index);
  void myStylesBar_ChangedCategory(int32_t category);
  void myStylesBar_UpdateAboutToHappen();
  void styleSlider_ValueChanged();
  void dummySlider_ValueChanged();
  bool styleSlider_MouseWheel(int deltaX, int deltaY);

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void contextualClick(int32_t index, const RuzUvozoRididiRef& style);
  void remove(int32_t index, const RuzUvozoRididiRef& style);

  IStylesBarHost& host_;
  WheelNotches wheel_;
};
