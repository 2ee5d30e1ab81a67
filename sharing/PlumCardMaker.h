// The postcard maker, model and window in one: the photo on the card's left
// 420 pixels, a stamp and a worn postmark top right and the user's message
// below them, over an optional background colour or picture. The user pans
// the photo, picks the message's font, size and colour and the options, and
// sends the card through the e-mail program or saves it as a JPEG file.
// The pictures of the files chosen for the stamp and the background are read
// by the helpers while the window goes on; the card shows them once they
// arrive, and an empty stamp in the stamp's place meanwhile. A new window
// for every card; GUI thread only.
#pragma once

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "platform/framework/Canvas.h"
#include "platform/framework/Color.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Picture.h"
#include "thumbnails/PendingPicture.h"
#include "uikit/controls/ifkButton.h"
#include "uikit/controls/ifkColorWell.h"
#include "uikit/controls/ifkFontComboBox.h"
#include "uikit/windows/ifkWindow.h"

// The card's canvas: hands its events to the window.
class PlumCardCanvas : public Canvas {
  Q_OBJECT
public:
  using Canvas::Canvas;
  std::function<bool(int, int)> MouseDown;
  std::function<void(int, int)> MouseDrag;
  std::function<void(int, int)> MouseUp;
  std::function<bool(const std::string&)> KeyDown;
  std::function<void(::Graphics&)> PaintCard;

protected:
  bool Event_MouseDown(int x, int y) override { return MouseDown && MouseDown(x, y); }
  void Event_MouseDrag(int x, int y) override {
    if (MouseDrag)
      MouseDrag(x, y);
  }
  void Event_MouseUp(int x, int y) override {
    if (MouseUp)
      MouseUp(x, y);
  }
  bool Event_KeyDown(const std::string& key) override { return KeyDown && KeyDown(key); }
  void Event_Paint(::Graphics& g) override {
    if (PaintCard)
      PaintCard(g);
  }
};

class PlumCardMaker : public ifkWindow {
  Q_OBJECT
public:
  PlumCardMaker();
  ~PlumCardMaker() override;

  // The Share menu's entry: a new card window from the edited photo's
  // preview; it lives until it closes.
  static PlumCardMaker* Open(const PictureRef& preview);

  PictureRef thePicture;
  PictureRef PostMark;
  PairRef imageOffset;
  PairRef lastMouse;
  PictureRef Stamp;
  int32_t ScaleMode = 0;
  bool PrintPostMark = true;
  // Nothing, a colour or a picture.
  std::variant<std::monostate, Color, PictureRef> background;

  PictureRef Generate();
  void UpdatePreview();
  void Show(const PictureRef& picture);
  // The photo of the file comes later: the window shows without it meanwhile.
  void Show(const FolderItemRef& file);
  // Asks for the picture of f; Stamp is made from it once it arrives (the
  // empty stamp stands in its place meanwhile).
  void MakePostageStamp(const FolderItemRef& f);
  void ChooseStamp();
  // Whether the picture of a file chosen for the stamp or the background is
  // being read.
  bool StampComing() const { return stampRead_.Waiting(); }
  bool BackgroundComing() const { return backgroundRead_.Waiting(); }

  // Controls (window coordinates), owned by the window.
  PlumCardCanvas DisplayArea{this};
  QPushButton SaveButton{this};
  ifkFontComboBox textTypeFace{this};
  QPlainTextEdit textField{this};
  ifkButton ActionButton{this};
  ifkColorWell myColorPicker{this};
  QComboBox textSizeBox{this};

  // Runs the options menu's entry of that tag as if chosen (the menu's handler).
  void ActionButton_MenuAction(const MenuItemRef& item);
  // The options menu, built when the button opens.
  MenuItemRef OptionsMenu() const { return ActionButton.Menu; }
  void SaveButton_Action();
  bool FileSave();

  PD_LOCALIZED(kPlumCardMakerTitle, "PlumCardMaker.kPlumCardMakerTitle", "Plum Card Maker");
  PD_LOCALIZED(kSend, "PlumCardMaker.kSend", "Send Plum Card...");
  PD_LOCALIZED(kSentYouAPlumCard, "PlumCardMaker.kSentYouAPlumCard",
               "<name> has sent you a Plum Card");
  PD_LOCALIZED(kPlumCardOverView, "PlumCardMaker.kPlumCardOverView",
               "PlumCard\xC2\xAEs are sent using your e-mail program");
  PD_LOCALIZED(kPostMark, "PlumCardMaker.kPostMark", "Post Mark");
  PD_LOCALIZED(kChooseStamp, "PlumCardMaker.kChooseStamp", "Choose Stamp Image...");
  PD_LOCALIZED(kCannotOpenImage, "PlumCardMaker.kCannotOpenImage",
               "Cannot use the file <filename> as a stamp becasue I was unable to open the image "
               "file.");
  PD_LOCALIZED(kOptions, "PlumCardMaker.kOptions", "Options");
  PD_LOCALIZED(kChooseBackgroundColor, "PlumCardMaker.kChooseBackgroundColor",
               "Choose Background Color...");
  PD_LOCALIZED(kChooseBackgroundImage, "PlumCardMaker.kChooseBackgroundImage",
               "Choose Background Image...");
  PD_LOCALIZED(kPromptChooseStamp, "PlumCardMaker.kPromptChooseStamp",
               "Please Choose An Image For The Stamp.");

protected:
  void Event_EnableMenuItems() override;
  void Event_Close() override;

private:
  void CreateControls();
  void preparePhoto(const PictureRef& picture);
  // thePicture and imageOffset for the photo (nil: none), as Show makes them.
  void coverPanel(const PictureRef& picture);
  // The stamp made of the photo: framed and turned; nil when it cannot be made.
  static PictureRef stampOf(const PictureRef& photo);
  // The stamp the card shows: the empty one while a stamp's picture is read.
  PictureRef shownStamp();
  // Asks for the picture of file as the background, scaled to fill the canvas.
  void askBackground(const FolderItemRef& file);
  void makePostMark();
  bool DisplayArea_MouseDown(int x, int y);
  void DisplayArea_MouseDrag(int x, int y);
  void DisplayArea_MouseUp(int x, int y);
  bool DisplayArea_KeyDown(const std::string& key);
  void ActionButton_Open();
  int canvasHeight() const { return DisplayArea.height(); }

  // The stamp frame laid over a blank, made at first use.
  PictureRef emptyStamp_;
  PendingPicture photoRead_{this};
  PendingPicture stampRead_{this};
  PendingPicture backgroundRead_{this};
};
