// The crop palette "Cropping Tools": a small floating window below the
// editor's preview with the aspect-ratio presets, Cancel and Apply. It holds
// no crop state: every choice goes to the crop module of the current pass.
// One shared instance, made on first use; closing destroys it, so every pass
// gets a fresh palette. GUI thread only.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "platform/framework/Localization.h"
#include "platform/framework/PopupMenu.h"
#include "uikit/windows/ifkWindow.h"

class CropModule;

class CropEditor : public ifkWindow {
  Q_OBJECT
public:
  static PD_LOCALIZED(kWindowTitle, "CropEditor.kWindowTitle", "Cropping Tools");
  static PD_LOCALIZED(kApply, "CropEditor.kApply", "Apply");
  static PD_LOCALIZED(kCurrentRatio, "CropEditor.kCurrentRatio", "Current Photo's Ratio <ratio>");

  static constexpr int kWidth = 404;
  static constexpr int kHeight = 35;

  // The one palette, made (invisible, with its controls) when none is open.
  static CropEditor& Shared();
  // Whether a palette is open.
  static bool Exists();
  // Closes the open palette, if any.
  static void CloseShared();

  explicit CropEditor(QWidget* parent = nullptr);
  ~CropEditor() override;

  // Places the palette below control (when given), centred, fills and
  // selects the ratio rows for module, and shows it.
  void Show(const std::shared_ptr<CropModule>& module, QWidget* control);

  PopupMenu& AspectRatio() { return aspectRatio_; }
  QPushButton& cancelButton() { return cancel_; }
  QPushButton& ApplyButton() { return apply_; }

  bool updating = false;
  std::shared_ptr<CropModule> myModule;

protected:
  // A close from anywhere but the end of the pass (the window manager's, or
  // the palette's own Close command) ends the pass as Cancel does.
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Close() override;
  void Event_Deactivate() override;

private:
  void AspectRatio_Change();
  void cancelButton_Action();
  void ApplyButton_Action();
  void AddMenuHandlers();

  // Set once the pass is ending, so that its own close cancels nothing.
  bool passEnded_ = false;
  PopupMenu aspectRatio_;
  QPushButton cancel_;
  QPushButton apply_;
};
