// The quick look: one item shown large and fitted on the dark rounded panel
// (a picture, a document's, border's or style's preview, or the system icon
// of anything else), and its full-screen form with a small button panel. One
// shared instance; the normal window opens a second instance of its own as
// its full-screen view. Keys arrive through a text field out of sight that
// keeps the focus. The picture of a file is read by a helper while the
// window shows what it has (the item's icon, or nothing) and takes its keys;
// it shows the picture once it arrives. GUI thread only; rectangles are
// window pixels from the top-left corner.
#pragma once

#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "imagefiles/ExtendedPicture.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/coregraphics/ScreenPhotos.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Variant.h"
#include "thumbnails/PendingPicture.h"
#include "uikit/windows/ifkWindow.h"

class QuickLookWindow;
using QuickLookWindowRef = std::shared_ptr<QuickLookWindow>;

class QuickLookWindow : public ifkWindow {
  Q_OBJECT
public:
  QuickLookWindow();
  ~QuickLookWindow() override;

  // The shared instance, made (and opened, hidden) when none is open.
  static QuickLookWindow& Instance();
  // Whether the shared instance is open.
  static bool Exists();

  // Shows the picture of item: a FolderItem, a browserItem, a Picture (under
  // title), an ExtendedPicture or a library photo (an iPhotoItem, or as the
  // browser lists it); anything else shows none.
  // With fullScreen the window becomes a full-screen view. Callers Show it.
  // The picture of a file comes later (Reading meanwhile); a new item or the
  // window's close gives up its read.
  void DisplayFile(const Variant& item, bool fullScreen, const std::string& title);
  // True turns the window into a full-screen view of its screen.
  void FullScreenMode(bool on);
  // Leaves the shared instance's full-screen view, or the view it opened,
  // as Escape does (a normal window the view was opened from stays): for a
  // window that is to be shown in its place.
  static void LeaveFullScreenViews();
  void RemoveAllItems() { items.clear(); }

  // Where the picture of pw by ph goes in a W by H window (the normal window
  // keeps margins and its button row free); empty for a zero side or a
  // window smaller than its margins.
  static CGRect PictureBounds(int W, int H, int pw, int ph, bool fullScreen);

  ExtendedPictureRef iconFullScreenEnter;
  ExtendedPictureRef iconFullScreenExit;
  CGRect iconFullScreenLocation{};
  ExtendedPictureRef iconClose;
  CGRect iconCloseLocation{};
  bool dontPaint = false;
  // The normal window a full-screen view was opened from; nil otherwise.
  QuickLookWindow* Parent = nullptr;

  // Holds the keyboard focus, outside the visible area.
  QLineEdit EditField1{this};

  // Read by tests and the main window.
  const std::vector<ExtendedPictureRef>& Items() const { return items; }
  bool IsFullScreenView() const { return isFullScreenMode; }
  // The full-screen view the normal window opened last; nil when none.
  QuickLookWindow* OpenedFullScreenView() const { return fullScreenView_.get(); }
  // Whether the picture of the item shown is being read.
  bool Reading() const { return picture_.Waiting(); }

protected:
  void Event_Open() override;
  void Event_Close() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Activate() override;
  void Event_Deactivate() override;
  void Event_CGPaint(CGContextRef context) override;
  bool Event_MouseDown(int x, int y) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  int32_t CurrentImage = 0;
  std::vector<ExtendedPictureRef> items;
  bool isFullScreenMode = false;

private:
  // Every key counts as handled.
  bool EditField1_KeyDown(const std::string& key);
  // What a file shows now: a border's or style's preview (one its reader
  // refuses says why over this window), else picture, while a document's
  // stored preview or the first image upright is asked for.
  ExtendedPictureRef filePicture(const FolderItemRef& file, ExtendedPictureRef picture);
  // Asks for the first of the files that gives a picture (no larger than
  // maxPixelSize on its longer side; 0 for any size) and shows it.
  void askPicture(std::vector<FolderItemRef> files, int maxPixelSize);
  // The picture read replaces what was shown meanwhile, here and in a
  // full-screen view opened from that.
  void pictureArrived(const ExtendedPictureRef& picture);
  void openFullScreenView();
  // Leaves a full-screen view: the menu bar back, optionally the normal
  // window closed, then this one.
  void leaveFullScreen(bool closeParent);

  std::shared_ptr<QuickLookWindow> fullScreenView_;
  // The shown item is an item's icon, which is no photo.
  bool showsIcon_ = false;
  // The photo as the screen's profile shows it.
  ScreenPhotos shown_{1};
  // The read of the shown item's picture.
  PendingPicture picture_{this};
};
