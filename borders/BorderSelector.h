// The floating window in which the user picks the border that the selected
// "Borders" module draws, and adds, edits, e-mails and removes borders of
// the library. It always works on the main window's processor's selected
// effect. One shared window at a time; a closed one is never shown again.
// GUI thread only; control bounds are the content's pixels from its top left.
#pragma once

#include <memory>
#include <string>

#include "borders/IBorderBrowser.h"
#include "platform/framework/Localization.h"
#include "uikit/controls/ifkSegmentView.h"
#include "uikit/windows/ifkWindow.h"

class EffectModuleBorder;

class BorderSelector : public ifkWindow {
  Q_OBJECT
public:
  static PD_LOCALIZED(kBorderSelector, "BorderSelector.kBorderSelector", "Borders");
  static PD_LOCALIZED(kAddNew, "BorderSelector.kAddNew", "Add Border...");
  static PD_LOCALIZED(kBorderCount, "BorderSelector.kBorderCount", "<x> Borders");
  static PD_LOCALIZED(kSelectMessage, "BorderSelector.kSelectMessage",
                      "Select either a Plumora Duvida Border File or an Image File To Create A "
                      "Border");
  static PD_LOCALIZED(kEditBorder, "BorderSelector.kEditBorder", "Edit This Border...");
  static PD_LOCALIZED(kemailBorder, "BorderSelector.kemailBorder",
                      "Here is a Plumora Border that I thought you might like.");
  static PD_LOCALIZED(kDelete1ClickMessage, "BorderSelector.kDelete1ClickMessage",
                      "Are you sure you wish to remove <filename>?");
  static PD_LOCALIZED(kDelete1ClickExplaination, "BorderSelector.kDelete1ClickExplaination",
                      "If you remove this border, the file will be moved to the Trash. Giving you "
                      "the opportunity to undo this action, however once you empty your Trash it "
                      "will be gone forever.");
  static PD_LOCALIZED(kErrorSavingBorder, "BorderSelector.kErrorSavingBorder",
                      "An Error Occured While Saving The Border: ");
  static PD_LOCALIZED(kErrorAddingBorder, "BorderSelector.kErrorAddingBorder",
                      "The border file \"<filename>\" could not be moved into your "
                      "Borders folder.");
  static PD_LOCALIZED(kErrorReadingBorder, "BorderSelector.kErrorReadingBorder",
                      "The border file \"<filename>\" could not be added because <reason>.");
  static PD_LOCALIZED(kErrorDrawingBorder, "BorderSelector.kErrorDrawingBorder",
                      "The border \"<filename>\" cannot be drawn because <reason>.");
  static PD_LOCALIZED(kErrorRemovingBorder, "BorderSelector.kErrorRemovingBorder",
                      "The border \"<filename>\" could not be moved to the Trash: ");

  static constexpr int kWidth = 425;
  static constexpr int kHeight = 389;
  static constexpr int kSegmentHeight = 18;
  static constexpr const char* kDimensionsKey = "BorderSelector.Dimensions";

  // The one window; a new, hidden one when there is none or it has closed.
  static BorderSelector& Instance();
  // The window while one is open or hidden and not closed; nil otherwise.
  static BorderSelector* Existing();

  BorderSelector();
  ~BorderSelector() override;

  // True while Update refills the browser.
  bool Updating = false;

  // Shows the window for the processor's selected effect, growing out of the
  // mouse pointer; the module argument is not used.
  void Choose(EffectModuleBorder* module);
  // Refills the browser from the library with the module's border selected,
  // and the count; closes the window when the selected effect is no border module.
  void Update();

  // The controls, reached by name.
  IBorderBrowser& myViewer() { return *myViewer_; }
  ifkSegmentView ifkSegmentView1;

  // Handlers, bound when the controls are made (reachable for tests).
  void myViewer_SelectionChanged();
  bool myViewer_ConstructContextualMenu(const MenuItemRef& base, int x, int y);
  bool myViewer_ContextualMenuAction(const MenuItemRef& chosen);
  void ifkSegmentView1_Open();
  void ifkSegmentView1_Action(const SegmentViewPieceRef& segment);

protected:
  void Event_Open() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Resized() override;

private:
  void placeControls();
  void editBorder(const BorderModuleItemRef& border);
  void removeBorder(const BorderModuleItemRef& border);
  void addBorder();

  IBorderBrowserPtr myViewer_;
};
