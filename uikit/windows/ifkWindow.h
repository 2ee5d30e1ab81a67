// The base class of the program's windows. It re-raises the framework's
// window events to its subclass (as the same Event_ hooks) around work of its
// own, keeps the window's entry in the Window menu, enables the window
// commands, draws its own chrome for Style 1 (a dark rounded panel) and 2 (a
// shape), moves, resizes and closes such a window with the mouse, keeps the
// saved frame and places the window on its screen. GUI thread only.
// Coordinates of the content are pixels from its top-left corner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Window.h"

class Toolbar;

class ifkWindow : public Window {
  Q_OBJECT
public:
  explicit ifkWindow(QWidget* parent = nullptr);
  ~ifkWindow() override;

  static PD_LOCALIZED(kNoCharacterChooser, "ifkWindow.kNoCharacterChooser",
                      "No character chooser is installed.");
  static PD_LOCALIZED(kNoCharacterChooserExplanation, "ifkWindow.kNoCharacterChooserExplanation",
                      "Special Characters opens the desktop's character chooser, GNOME Characters "
                      "(gnome-characters) or the GNOME Character Map (gucharmap); neither is "
                      "installed on this computer.");

  // Kept by Minimize, Restore and Maximize; read by the Window menu's commands.
  bool isMinimized = false;
  bool isMaximized = false;
  // Every paint opens a Quartz context, lets the chrome draw and raises Event_CGPaint.
  bool enableCGDrawing = false;
  // The window's own Window-menu entry; nil until added.
  MenuItemRef myWindowMenuItem;
  // Window-menu entries held by windows and not yet given back.
  static int32_t windowMenuItemCount;

  // Attributes: each read asks the window manager, each assignment tells it.
  bool Modified() const;
  void Modified(bool on);
  bool Shadow() const;
  void Shadow(bool on);
  // Opacity in percent (100 opaque); not range-checked.
  int32_t Transparency() const;
  void Transparency(int32_t percent);
  bool TitleBar() const;
  void TitleBar(bool on);
  bool HideOnFullScreen() const;
  void HideOnFullScreen(bool on);
  // Readable; an assignment changes nothing (the bit lies above 32).
  bool HideOnApplicationHide() const;
  void HideOnApplicationHide(bool on);
  bool ToolBarWidget() const;
  void ToolBarWidget(bool on);
  bool TitlebarUnifiedWithWindow() const;
  void TitlebarUnifiedWithWindow(bool on);
  bool TexturedSquareCorners() const;
  void TexturedSquareCorners(bool on);
  bool ToolbarVisible() const;
  void ToolbarVisible(bool on);
  // Both read the content border thickness last assigned through either.
  int32_t TitleBarHeight() const { return mBottomtitlebarheight; }
  void TitleBarHeight(int32_t pixels);
  int32_t BottomTitleBarHeight() const { return mBottomtitlebarheight; }
  void BottomTitleBarHeight(int32_t pixels);

  // Chrome: 0 the system's frame, 1 the dark rounded panel, 2 shaped by a
  // picture or by what Event_CGPaint draws.
  int32_t Style() const { return mCustomShape; }
  void Style(int32_t style);
  PictureRef CustomShapePicture() const { return mCustomShapePicture; }
  void CustomShapePicture(const PictureRef& picture);

  // The saved frame "left top width height" of the content; assigning applies
  // it field by field and fits the window inside its screen's usable area:
  // the size first, then the place, the title bar always reachable.
  std::string Dimensions() const;
  void Dimensions(const std::string& frame);
  // Fits the window, with its frame as the window manager draws it, inside
  // its screen's usable area: the size first, then the place.
  void FitOnScreen();

  // Window-menu commands, bound by item name; each answers whether it
  // handled the item.
  virtual bool WindowMinimize();
  virtual bool WindowZoom();
  virtual bool FileClose();
  virtual bool ViewHideToolbar();
  // Opens the desktop's character chooser, or says that none is installed.
  virtual bool EditSpecialCharacters();
  // Slides the window onto the screen (-1: the one isOnScreen names) when its
  // title bar or its middle has left the usable area.
  virtual void EnsureIsOnScreen(int32_t screen);
  // The screen sharing the most area with the window's content; 0 when none.
  virtual int32_t isOnScreen();
  // The proxy icon of the window's document; nil removes it.
  virtual void Icon(const FolderItemRef& file);
  // Resizes with a transition, keeping the anchor in place: 0 top left, 1 top
  // right, 2 bottom left, 3 bottom right, 4 to 7 the middles of the top, left,
  // bottom and right edges, 8 the centre.
  virtual void SmoothResize(int32_t width, int32_t height, int32_t anchor);
  virtual bool Active();
  virtual void AddToWindowMenu();
  virtual void RemoveFromWindowMenu();
  // One window transition to the frame rectangle; a failure shows its status.
  virtual void Animate(int32_t effect, int32_t action, int32_t top, int32_t left, int32_t width,
                       int32_t height);
  // Saves the toolbar items' enabling and disables them; ActivateToolBar
  // brings the saved states back. They do not nest.
  virtual void DeactivateToolBar();
  virtual void ActivateToolBar();
  virtual bool HasToolBar();
  // Sets the title and the Window-menu entry's text.
  virtual void UpdateTitle(const std::string& title);

  // A Quartz image of the picture with its mask as alpha, premultiplied; 0
  // for nil. The caller releases it.
  static CGImageRef PictureToCGImage(const PictureRef& picture);

protected:
  // The event of the base class's own: a Quartz context in its own
  // bottom-left coordinates, valid only during the event.
  virtual void Event_CGPaint(CGContextRef /*context*/) {}

  virtual void drawCustomShape(CGContextRef context);
  virtual void ChangeToBlack();
  virtual void createCloseIcon();

  PictureRef mCustomShapePicture;
  CGImageRef mCustomShapeCGPicture = nullptr;

  void handleOpen() final;
  void handleClose() final;
  bool handleCancelClose(bool appQuitting) final;
  void handleActivate() final;
  void handleDeactivate() final;
  void handleMinimize() final;
  void handleRestore() final;
  void handleMaximize() final;
  void handleEnableMenuItems() final;
  void handlePaint(::Graphics& g) final;
  bool handleMouseDown(int x, int y) final;
  void handleMouseDrag(int x, int y) final;
  void handleMouseUp(int x, int y) final;
  void handleResized() final;
  void handleResizing() final;
  void changeEvent(QEvent* e) override;

private:
  Toolbar* toolbar() const;
  // The size (false) or the place (true) fitted to the usable area of the
  // window's screen.
  void fitOnScreen(bool position);
  void drawChromeTitle(::Graphics& g);
  void releaseShapeImage();

  bool isAppQuitting = false;
  int32_t mCustomShape = 0;
  // 0 none, 1 the subclass's, 3 on the close box, 4 moving, 5 resizing.
  int32_t mouseStatus = 0;
  int32_t customShapeLastMX = 0;
  int32_t customShapeLastMY = 0;
  // The window manager drives the move or resize of the current press.
  bool systemDrives_ = false;
  PictureRef mCloseIcon;
  PictureRef mResizeIcon;
  int32_t mBottomtitlebarheight = 0;
  std::vector<bool> PreeviousToolBarStates;
};
