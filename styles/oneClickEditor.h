// The modal window in which a 1-Click style is named, described and given
// its author's details, its preview rendered on the sample photo, refreshed
// from the stacks the photo editor shows, and saved to its file. It edits
// the style it is given in place, and only when the user saves. GUI thread
// only; the controls' bounds are the window's pixels from its top left.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/plumoraProcessorLite.h"
#include "platform/framework/ImageWell.h"
#include "platform/framework/Localization.h"
#include "platform/framework/PopupMenu.h"
#include "styles/RuzUvozoRididi.h"

class oneClickEditor : public QDialog {
  Q_OBJECT
public:
  static PD_LOCALIZED(kTitleEditRuzUvozoRididi, "oneClickEditor.kTitleEditRuzUvozoRididi",
                      "Edit 1-Click Style");
  static PD_LOCALIZED(kTitleCreateRuzUvozoRididi, "oneClickEditor.kTitleCreateRuzUvozoRididi",
                      "Create New 1-Click Style");
  static PD_LOCALIZED(
      kUpdateHelpTag, "oneClickEditor.kUpdateHelpTag",
      "Updates this 1-Click Style to use the style currently visible in the Photo Editor");

  static constexpr int kWidth = 400;
  static constexpr int kHeight = 491;

  // Shows a new editor for style (never nil) modally, centred on the screen
  // of parent (the main screen without one), under title (or
  // kTitleEditRuzUvozoRididi when it is empty); returns once it has closed:
  // style itself when the user saved it, nil otherwise.
  static RuzUvozoRididiRef edit1Click(const RuzUvozoRididiRef& style, const std::string& title,
                                      QWidget* parent = nullptr);

  explicit oneClickEditor(QWidget* parent = nullptr);
  ~oneClickEditor() override;

  // The controls, reached by name; the labels are one array told apart by index.
  QTabWidget PagePanel1;
  QWidget informationPage;
  QWidget contactPage;
  QPlainTextEdit description;
  std::array<QLabel, 4> sttext;
  QLineEdit name;
  QLineEdit creatorsContact;
  QLineEdit creatorsname;
  PopupMenu categoryMenu;
  QPushButton ifkSaveButton;
  QPushButton ifkCancel;
  ImageWell ImageWell1;
  plumoraProcessorLite myProcessor;
  QPushButton UpdateButton;

protected:
  void showEvent(QShowEvent* e) override;

private:
  // Fills the window from style.
  void fill(const RuzUvozoRididiRef& style, const std::string& title);
  void Event_Open();
  void edited();
  void ifkSaveButton_Action();
  void ifkCancel_Action();
  void UpdateButton_Action();
  void ImageWell1_MouseDown(int x, int y);
  // Renders the sample photo through the window's processor into Preview;
  // without a sample photo Preview stays as it is.
  void renderPreview();
  void showPreview();
  // A control, the page it lies on (nil: the window itself) and its bounds in the window.
  struct ControlRow {
    QWidget* control;
    QWidget* page;
    QRect bounds;
  };
  std::vector<ControlRow> controlRows();
  // Puts the pages' controls where the rows say, once the pages have their
  // places in the window.
  void placePageControls();

  RuzUvozoRididiRef my1Click;
  RuzUvozoRididiRef rvalue;
  bool updating = false;
  // The style's preview at full size, or the last rendering.
  PictureRef Preview;
  // The photo editor's style data taken by Update, given to the style at Save.
  std::optional<std::string> updatedStyleData;
  bool pagesPlaced = false;
};
