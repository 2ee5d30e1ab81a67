// The border editor: the modal dialog in which a picture becomes a new
// border or a border is changed: its name, frame kind, category, author and
// contact, and the rectangle of the frame in which the photo sits, dragged by
// its corners on a live preview. A picture of a file is read by a helper
// while the window shows and takes its input (the display area empty until
// it comes). It writes no file. Every run is a freshly made window. GUI
// thread only; control bounds are the window's pixels from its top left,
// display-area points the display area's own.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <functional>
#include <vector>

#include "borders/BorderModuleItem.h"
#include "borders/FrameMakerDisplay.h"
#include "platform/framework/Localization.h"
#include "platform/framework/PopupMenu.h"
#include "thumbnails/PendingPicture.h"

class FrameMaker : public QDialog {
  Q_OBJECT
public:
  static PD_LOCALIZED(kTitle, "FrameMaker.kTitle", "Border Editor");
  static PD_LOCALIZED(kDrawPhotographDimensions, "FrameMaker.kDrawPhotographDimensions",
                      "Draw Photograph Dimensions");
  static PD_LOCALIZED(kTop, "FrameMaker.kTop", "Top:");
  static PD_LOCALIZED(kLeft, "FrameMaker.kLeft", "Left:");
  static PD_LOCALIZED(kBottom, "FrameMaker.kBottom", "Bottom:");
  static PD_LOCALIZED(kRight, "FrameMaker.kRight", "Right:");
  static PD_LOCALIZED(kSingleImage, "FrameMaker.kSingleImage", "Single Image");
  static PD_LOCALIZED(kCornerPlusSegment, "FrameMaker.kCornerPlusSegment", "Corner + Segment");
  static PD_LOCALIZED(kOneCornerFlipped, "FrameMaker.kOneCornerFlipped", "One Corner Flipped ");
  static PD_LOCALIZED(kLeftRotated, "FrameMaker.kLeftRotated", "Left Half Rotated");
  static PD_LOCALIZED(kLeftFlipped, "FrameMaker.kLeftFlipped", "Left Half Flipped");
  static PD_LOCALIZED(kCornerPlusSegmentNoCornerRotation,
                      "FrameMaker.kCornerPlusSegmentNoCornerRotation",
                      "Corner + Segment (No Corner Rotation)");
  static PD_LOCALIZED(kRepeatedSegment, "FrameMaker.kRepeatedSegment", "Repeated Segment");
  static PD_LOCALIZED(kRepeatedSegmentNoRotation, "FrameMaker.kRepeatedSegmentNoRotation",
                      "Repeated Segment (No Rotation)");
  static PD_LOCALIZED(kTopFlipped, "FrameMaker.kTopFlipped", "Top Flipped");

  static constexpr int kWidth = 400;
  static constexpr int kHeight = 491;
  static constexpr int kSampleSize = 256;

  // A new border made from the picture in file, after Save; nil after
  // Cancel, when the window was closed otherwise, for a nil file or a folder
  // (nothing is shown then) or one that does not open as a picture (the
  // window shown while it was read closes then, and a message over parent
  // names the file and why, as an open of it does).
  static BorderModuleItemRef Create(const FolderItemRef& file, QWidget* parent = nullptr);
  // border itself, changed in place, after Save; nil after Cancel or when it
  // has no frame picture (nothing is shown then); border unchanged when the
  // window was closed otherwise.
  static BorderModuleItemRef Edit(const BorderModuleItemRef& border, QWidget* parent = nullptr);
  // The photo the previews frame: a soft landscape of sky over ground.
  static PictureRef SamplePhoto(int32_t depth);
  // The preview Save stores: border drawn on the sample at 256 x 256.
  static CGImagePtr RenderPreview(BorderModuleItem& border);
  // The frame kinds' captions, in value order.
  static std::vector<std::string> FrameKindCaptions();

  explicit FrameMaker(QWidget* parent = nullptr);
  ~FrameMaker() override;

  // Fill the window for a run, without showing it (Create and Edit, and tests).
  // Create's picture comes later (Reading meanwhile), and Save waits for it.
  bool fillForCreate(const FolderItemRef& file);
  bool fillForEdit(const BorderModuleItemRef& border);
  // Whether the picture of a file is being read for the frame.
  bool Reading() const { return frameRead_.Waiting(); }
  // Why the file Create was given gave no picture (the reader's words); empty
  // while it is read and once it came.
  const std::string& FrameFailure() const { return frameFailure_; }

  // The controls, reached by name; the labels are one array told apart by index.
  QTabWidget PagePanel1;
  QWidget informationPage;
  QWidget contactPage;
  QLineEdit creatorsContact;
  std::array<QLabel, 9> sttext;
  QLineEdit creatorsname;
  QLineEdit name;
  PopupMenu typeMenu;
  QGroupBox GroupBox1;
  QLineEdit dLeft;
  QLineEdit dTop;
  QLineEdit dBottom;
  QLineEdit dRight;
  PopupMenu categoryMenu;
  QPushButton ifkSaveButton;
  QPushButton ifkCancel;
  FrameMakerDisplay displayArea;

  BorderModuleItemRef myFrame;
  int32_t previewX = 0, previewY = 0, previewW = 0, previewH = 0;
  int32_t grabbedRegion = -1;
  int32_t Mode = 0;
  bool updating = false;

  // The display area's handlers (reachable for tests).
  bool displayArea_MouseDown(int x, int y, bool contextual);
  void displayArea_MouseDrag(int x, int y);
  void displayArea_DropObject(const DragItemRef& drag, int32_t action);
  void displayArea_Paint(::Graphics& g);

protected:
  PictureRef FrameGraphic;
  double PreviewScale = 0;

  void createPreview();
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  void Event_Open();
  void edited();
  void typeMenu_Change();
  void dimension_TextChange();
  void ifkSaveButton_Action();
  void ifkCancel_Action();
  // The window made for a run, shown modally, and what its run gives back.
  static BorderModuleItemRef run(FrameMaker& window, QWidget* parent);
  struct ControlRow {
    QWidget* control;
    QWidget* page;
    QRect bounds;
  };
  std::vector<ControlRow> controlRows();
  void placePageControls();
  // Asks for the picture of the file as the frame: once it arrives it is the
  // frame, taken runs and the preview is made. A file that gives none leaves
  // the frame as it was; a window without one ends as Cancel does.
  void askFrame(const FolderItemRef& file, std::function<void()> taken);

  PictureRef Buffer;
  std::string frameFailure_;
  bool pagesPlaced = false;
  PendingPicture frameRead_{this};
};
