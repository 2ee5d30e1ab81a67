// The file information panel: a floating HUD window that lists facts about
// one file, folder or volume as rows of a label and a value under a small
// preview, scrolled by the wheel and its HUD scroll bar. The preview is read
// by a helper while the window shows its rows under an empty well and takes
// its keys; the close gives the read up. A new window for every request;
// each stores its top, left and height when it closes, and the next one opens
// there. GUI thread only; rectangles are canvas points from its top-left
// corner.
#pragma once

#include <QRectF>
#include <string>
#include <utility>
#include <vector>

#include "graphics/CGImage.h"
#include "graphics/CGImageSource.h"
#include "platform/coregraphics/ScreenPhotos.h"
#include "platform/framework/ControlLocks.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Pair.h"
#include "thumbnails/PendingPicture.h"
#include "uikit/windows/CGHUDScrollBar.h"
#include "uikit/windows/CGRectHelper.h"
#include "uikit/windows/HUDWindow.h"

class FileInfoWindow;
using FileInfoWindowRef = std::shared_ptr<FileInfoWindow>;

class FileInfoWindow : public HUDWindow {
  Q_OBJECT
public:
  static PD_LOCALIZED(kWindowTitle, "FileInfoWindow.kWindowTitle", "<name> info");
  static PD_LOCALIZED(kToolsImageInfo, "FileInfoWindow.kToolsImageInfo", "Image Info");
  static PD_LOCALIZED(kCameraInfo, "FileInfoWindow.kCameraInfo", "Camera Info");
  static PD_LOCALIZED(kname, "FileInfoWindow.kname", "Name");
  static PD_LOCALIZED(kKind, "FileInfoWindow.kKind", "Kind");
  static PD_LOCALIZED(kSize, "FileInfoWindow.kSize", "Size");
  static PD_LOCALIZED(kWhere, "FileInfoWindow.kWhere", "Where");
  static PD_LOCALIZED(kOriginal, "FileInfoWindow.kOriginal", "Original:");
  static PD_LOCALIZED(kModified, "FileInfoWindow.kModified", "Modified");
  static PD_LOCALIZED(kFrom, "FileInfoWindow.kFrom", "From:");
  static PD_LOCALIZED(kDimensions, "FileInfoWindow.kDimensions", "Dimensions:");
  static PD_LOCALIZED(kAspectRatio, "FileInfoWindow.kAspectRatio", "Aspect ratio:");
  static PD_LOCALIZED(kDepth, "FileInfoWindow.kDepth", "Depth:");
  static PD_LOCALIZED(kDepthValue, "FileInfoWindow.kDepthValue", "<value> Bits Per Pixel");
  static PD_LOCALIZED(kColorProfile, "FileInfoWindow.kColorProfile", "Color profile:");
  static PD_LOCALIZED(kTaken, "FileInfoWindow.kTaken", "Taken:");
  static PD_LOCALIZED(kArtist, "FileInfoWindow.kArtist", "Artist");
  static PD_LOCALIZED(kDescription, "FileInfoWindow.kDescription", "Description");
  static PD_LOCALIZED(kComputer, "FileInfoWindow.kComputer", "Computer:");
  static PD_LOCALIZED(kSoftware, "FileInfoWindow.kSoftware", "Software");
  static PD_LOCALIZED(kRating, "FileInfoWindow.kRating", "Rating");
  static PD_LOCALIZED(kDevice, "FileInfoWindow.kDevice", "Device:");
  static PD_LOCALIZED(kExpTime, "FileInfoWindow.kExpTime", "Exp. Time:");
  static PD_LOCALIZED(kExpProgram, "FileInfoWindow.kExpProgram", "Exp. Program:");
  static PD_LOCALIZED(kExpBias, "FileInfoWindow.kExpBias", "Exp. Bias:");
  static PD_LOCALIZED(kExpMode, "FileInfoWindow.kExpMode", "Exp. Mode:");
  static PD_LOCALIZED(kFNumber, "FileInfoWindow.kFNumber", "F number:");
  static PD_LOCALIZED(kIso, "FileInfoWindow.kIso", "ISO:");
  static PD_LOCALIZED(kFocalLength, "FileInfoWindow.kFocalLength", "Focal Length:");
  static PD_LOCALIZED(kLightSource, "FileInfoWindow.kLightSource", "Light Source:");
  static PD_LOCALIZED(kWhiteBalance, "FileInfoWindow.kWhiteBalance", "White Balance:");
  static PD_LOCALIZED(kBy, "FileInfoWindow.kBy", "By:");
  static PD_LOCALIZED(kMegapixel, "FileInfoWindow.kMegapixel", "Megapixel:");
  static PD_LOCALIZED(kColorSpace, "FileInfoWindow.kColorSpace", "Color space:");

  // Made hidden and opened at once: the stored frame applied.
  FileInfoWindow();
  ~FileInfoWindow() override;

  // A new window for file, filled and shown; the windows stay alive until
  // they close (the main window's Get Info and the sidebar call this).
  static FileInfoWindow& Show(const FolderItemRef& file);
  using Window::Show;
  // The windows Show made that are not closed yet, oldest first.
  static std::vector<FileInfoWindow*> Open();

  // Fills the rows, the preview and the title for f (nil: the title only),
  // then shows and repaints the window. The preview comes later, and so do
  // the image rows of an icon, whose pictures a helper lists (PreviewComing
  // meanwhile).
  virtual void displayFolderitem(const FolderItemRef& f);

  // The rows in display order: Left the label, Right the value, both CFStrings.
  std::vector<PairRef> data;
  // The file's thumbnail; an empty well of its size while it is read.
  CGImagePtr preview;
  // Whether the preview is being read.
  bool PreviewComing() const { return previewRead_.Waiting(); }

  CGRectHelper CGRectHelper1{this};
  CGHUDScrollBar myBar{this};

  // The rows as texts (label, value).
  std::vector<std::pair<std::string, std::string>> Rows() const;
  // Where the last paint put the picture and each row's value and label box
  // (canvas points); an empty picture box when none was drawn.
  struct PaintedLayout {
    QRectF picture;
    std::vector<QRectF> values;
    std::vector<QRectF> labels;
  };
  const PaintedLayout& LastLayout() const { return layout_; }

  // Picture of pw by ph in a canvas cw wide: its box from the content's top.
  static QRectF PreviewBounds(int cw, int pw, int ph);

protected:
  void Event_Open() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Resized() override;
  void Event_EnableMenuItems() override;
  void Event_Close() override;
  // Escape closes the panel.
  void keyPressEvent(QKeyEvent* e) override;

private:
  void AddData(const std::string& label, const std::string& value);
  void CGRectHelper1_Paint(::Graphics& g);
  bool CGRectHelper1_MouseWheel(int x, int y, int deltaX, int deltaY);
  void myBar_Changed();
  // The preview and the image rows of f's first image in source.
  void addImage(const FolderItemRef& f, const CGImageSourcePtr& source);
  // The image section, the metadata and the camera section of the image.
  void addImageRows(const CGImagePtr& image);
  // Asks for the thumbnail of file as the preview, with an empty well in its
  // place meanwhile when the image (nil when unknown) tells its size.
  void askPreview(const FolderItemRef& file, const CGImagePtr& image);
  // A stored frame that leaves the window on no screen is moved onto one.
  void fitOntoScreen();

  ControlLocks locks_;
  PaintedLayout layout_;
  // The preview as a picture, made once per preview.
  CGImagePtr drawnPreview_;
  PictureRef previewPicture_;
  // The picture as the screen's profile shows it.
  ScreenPhotos shownPreview_{1};
  PendingPicture previewRead_{this};
};
