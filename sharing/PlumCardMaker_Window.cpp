// The card window: its frame and controls, moving the photo, the options
// menu, sending and saving.
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/App.h"
#include "app/menus/Captions.h"
#include "app/menus/HandOff.h"
#include "app/menus/Menus.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "engine/SharedZevevadOzevaru.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/FileDialogs.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MouseCursor.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/Screen.h"
#include "platform/framework/SelectColor.h"
#include "sharing/PlumCardMaker.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

// Equal to the panel width the card is composed with; a different value here would let panning run
// past the photo's edge or stop short of it.
constexpr int kPanel = 420;

std::vector<std::shared_ptr<PlumCardMaker>>& openCards() {
  static std::vector<std::shared_ptr<PlumCardMaker>> cards;
  // The static's initialiser registers the release once, on the first call. The release moves the
  // list into a local before the cards are destroyed, so anything that reaches for the list during
  // their destruction finds it empty instead of half cleared.
  static const bool registered = (AddSharedWindowRelease([] {
                                    auto ending = std::move(cards);
                                    cards.clear();
                                  }),
                                  true);
  (void)registered;
  return cards;
}

// Reads one half of a pair as whole pixels; a nil pair or a value that is not finite counts as 0.
// The fraction is dropped just as Generate drops it, so a centred offset of 70.5 is 70 both when
// drawn and when panned.
int whole(const PairRef& p, bool left) {
  if (!p)
    return 0;
  const double v = left ? p->Left.DoubleValue() : p->Right.DoubleValue();
  return std::isfinite(v) ? static_cast<int>(v) : 0;
}

} // namespace

PlumCardMaker::PlumCardMaker() {
  Title(kPlumCardMakerTitle());
  Resizeable = false;
  CloseButton(true);
  MinimizeButton(true);
  MaximizeButton(false);
  setFixedSize(640, 422);
  CreateControls();
  // Lets the File menu's Save act on the card while this window is addressed; FileSave's result is
  // passed on as the handler's.
  AddMenuHandler("FileSave", [this](MenuItem&) { return FileSave(); });
  const Screen main = ScreenAt(0);
  Left(main.AvailableLeft + (main.AvailableWidth - 640) / 2);
  Top(main.AvailableTop + (main.AvailableHeight - 422) / 2);
}

PlumCardMaker::~PlumCardMaker() = default;

PlumCardMaker* PlumCardMaker::Open(const PictureRef& preview) {
  auto card = std::make_shared<PlumCardMaker>();
  // The list owns the card, and the pointer returned below is only borrowed: it is valid until
  // Event_Close has had the card removed.
  openCards().push_back(card);
  card->Show(preview);
  return card.get();
}

void PlumCardMaker::Event_Close() {
  // Removing the card from the list can drop its last owner and destroy the window, so it waits
  // for the event loop instead of happening inside the window's own close event. The pointer is
  // only compared with the list's entries, so a card already removed is simply not found.
  QTimer::singleShot(0, [this] {
    auto& all = openCards();
    all.erase(
        std::remove_if(all.begin(), all.end(), [this](const auto& c) { return c.get() == this; }),
        all.end());
  });
}

void PlumCardMaker::CreateControls() {
  struct Place {
    QWidget* control;
    int left, top, width, height;
  };
  // The canvas size is also the card's size: Generate composes at 640 by 316 and askBackground
  // scales pictures to those same numbers. Change them together.
  const Place places[] = {
      {&DisplayArea, 0, 50, 640, 316},   {&SaveButton, 480, 379, 140, 20},
      {&textTypeFace, 396, 14, 143, 22}, {&textField, 20, 14, 314, 22},
      {&ActionButton, 20, 379, 100, 20}, {&myColorPicker, 346, 14, 38, 22},
      {&textSizeBox, 551, 14, 69, 22},
  };
  for (const Place& p : places)
    p.control->setGeometry(p.left, p.top, p.width, p.height);
  // Tab order: the send button, the canvas, the font, the message, the
  // options, the colour, the size.
  setTabOrder(&SaveButton, &DisplayArea);
  setTabOrder(&DisplayArea, &textTypeFace);
  setTabOrder(&textTypeFace, &textField);
  setTabOrder(&textField, &ActionButton);
  setTabOrder(&ActionButton, &myColorPicker);
  setTabOrder(&myColorPicker, &textSizeBox);

  // Without the focus the canvas would not get the keys that move the photo by single pixels.
  DisplayArea.AcceptFocus(true);
  DisplayArea.MouseCursor(MouseCursor::HandOpen());
  SaveButton.setText(QString::fromStdString(kSend()));
  SaveButton.setDefault(true);
  textTypeFace.addItem(QStringLiteral("Papyrus"));
  textTypeFace.setCurrentIndex(0);
  textField.setPlainText(QStringLiteral("Type Your Message Here"));
  textField.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textField.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ActionButton.Caption(kOptions());
  ActionButton.Type(0);
  ActionButton.Style(0);
  ActionButton.Size(1);
  myColorPicker.colorValue(Color(0, 0, 0));
  for (const char* size : {"8", "10", "12", "14", "18", "20", "24", "28", "36", "48", "60", "72"})
    textSizeBox.addItem(QString::fromLatin1(size));
  // Entry 6 is "24", counting from 0. The list must keep that order or the starting size changes.
  textSizeBox.setCurrentIndex(6);
  textSizeBox.setEditable(true);
  // An editable combo box completes typed text from its list by default; typing 1 would then offer
  // 10 and repaint the card at a size nobody entered.
  textSizeBox.setCompleter(nullptr);
  ActionButton_Open();
  textTypeFace.Populate();
  // Looked up again because Populate may have changed the entries, and with them the index chosen
  // above. If the font is not in the list, the selection is left as it is.
  if (textTypeFace.findText(QStringLiteral("Papyrus")) >= 0)
    textTypeFace.setCurrentIndex(textTypeFace.findText(QStringLiteral("Papyrus")));

  // The handlers go on last, so that building the window raises none of them.
  DisplayArea.PaintCard = [this](::Graphics& g) {
    // The card is composed anew for each repaint, so the handlers only change fields and call
    // UpdatePreview.
    if (PictureRef card = Generate())
      g.DrawPicture(*card, 0, 0);
  };
  DisplayArea.MouseDown = [this](int x, int y) { return DisplayArea_MouseDown(x, y); };
  DisplayArea.MouseDrag = [this](int x, int y) { DisplayArea_MouseDrag(x, y); };
  DisplayArea.MouseUp = [this](int x, int y) { DisplayArea_MouseUp(x, y); };
  DisplayArea.KeyDown = [this](const std::string& key) { return DisplayArea_KeyDown(key); };
  connect(&SaveButton, &QPushButton::clicked, this, &PlumCardMaker::SaveButton_Action);
  connect(&textTypeFace, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
  connect(&textField, &QPlainTextEdit::textChanged, this, [this] { UpdatePreview(); });
  ActionButton.MenuAction = [this](const MenuItemRef& item) { ActionButton_MenuAction(item); };
  myColorPicker.Changed = [this] { UpdatePreview(); };
  connect(&textSizeBox, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
}

bool PlumCardMaker::DisplayArea_MouseDown(int x, int y) {
  const int W = DisplayArea.width();
  const PictureRef stamp = shownStamp();
  // The same place Generate draws the stamp at: 10 pixels from the top and the right edge. A stamp
  // 86 wide on the 640 canvas is hit from x = 545 to 629. Testing shownStamp rather than Stamp
  // keeps the empty stamp clickable too. A hit returns before lastMouse is set, so it begins no
  // pan.
  if (stamp && x > W - stamp->Width() - 10 && x < W - 10 && y > 10 && y < stamp->Height() + 10) {
    ChooseStamp();
    return false;
  }
  DisplayArea.setFocus();
  lastMouse = Pair::Create(x, y);
  DisplayArea.MouseCursor(MouseCursor::HandClosed());
  return true;
}

void PlumCardMaker::DisplayArea_MouseDrag(int x, int y) {
  if (!thePicture)
    return;
  const int lx = whole(lastMouse, true), ly = whole(lastMouse, false);
  const int ox = whole(imageOffset, true), oy = whole(imageOffset, false);
  // The photo follows the hand: moving left raises the offset. For a picture 632 wide the offset
  // runs from 0 to 632 - 420 = 212; from 106, a move from x = 200 to 190 gives 116, and one to 50
  // gives 256, held at 212. The max comes last, so a picture smaller than the panel ends at 0 and
  // not below.
  const int nx = std::max(std::min(lx + ox - x, thePicture->Width() - kPanel), 0);
  const int ny = std::max(std::min(ly + oy - y, thePicture->Height() - canvasHeight()), 0);
  imageOffset = Pair::Create(nx, ny);
  UpdatePreview();
  // The offset already includes this step, so the next one is measured from here. Keeping the
  // first point would add the same movement again.
  lastMouse = Pair::Create(x, y);
}

void PlumCardMaker::DisplayArea_MouseUp(int, int) {
  DisplayArea.MouseCursor(MouseCursor::HandOpen());
}

bool PlumCardMaker::DisplayArea_KeyDown(const std::string& key) {
  // Only single-byte keys can pan. 28 and 30 raise the left and top offsets by one up to the
  // photo's far edge, 29 and 31 lower them down to 0, and other keys leave the position alone.
  if (thePicture && key.size() == 1) {
    int x = whole(imageOffset, true), y = whole(imageOffset, false);
    switch (key[0]) {
    case 28:
      x = std::min(x + 1, thePicture->Width() - kPanel);
      break;
    case 29:
      x = std::max(x - 1, 0);
      break;
    case 30:
      y = std::min(y + 1, thePicture->Height() - canvasHeight());
      break;
    case 31:
      y = std::max(y - 1, 0);
      break;
    default:
      break;
    }
    // Stored in whole pixels, so after the first key a centred offset of 70.5 has become 70 for
    // good.
    imageOffset = Pair::Create(x, y);
  }
  UpdatePreview();
  return false;
}

void PlumCardMaker::ActionButton_Open() {
  ActionButton.icon(
      InterfaceKitSupport::buttonIcon(InterfaceKitSupport::ifkButtonIconID::ActionLarge));
  // The tags given here are what ActionButton_MenuAction compares, so the two lists must agree.
  // The menu is built once, with the controls, and its check marks show the fields' starting
  // values: ScaleMode 0 is unchecked, PrintPostMark checked.
  auto root = std::make_shared<MenuItem>();
  using otherSharedComponents::createMenuItem;
  root->Append(createMenuItem(Captions::kScaleToFit(), "SCALE", nullptr, false, true));
  root->Append(createMenuItem(kPostMark(), "PostMark", nullptr, PrintPostMark, true));
  root->Append(createMenuItem(kChooseStamp(), "ChooseStamp", nullptr, false, true));
  root->Append(
      createMenuItem(kChooseBackgroundColor(), "ChooseBackgroundColor", nullptr, false, true));
  root->Append(
      createMenuItem(kChooseBackgroundImage(), "ChooseBackgroundImage", nullptr, false, true));
  root->Append(createMenuItem("-", "", nullptr, false, true));
  root->Append(createMenuItem(Menus::kEditCopy(), "COPY", nullptr, false, true));
  // The File menu's own Save item, which the window's FileSave handler answers.
  MenuItemRef save = createMenuItem(Menus::kFileSave(), "", nullptr, false, true);
  // This item has an empty tag, so the menu handler knows it by its name instead.
  save->Name = "FileSave";
  root->Append(save);
  ActionButton.Menu = root;
}

void PlumCardMaker::ActionButton_MenuAction(const MenuItemRef& item) {
  if (!item)
    return;
  const std::string tag = item->Tag.StringValue();
  if (tag == "SCALE") {
    ScaleMode = ScaleMode != 0 ? 0 : 1;
    // The menu is not rebuilt, so each toggle has to set its own check mark.
    item->Checked = ScaleMode != 0;
    UpdatePreview();
  } else if (tag == "PostMark") {
    PrintPostMark = !PrintPostMark;
    item->Checked = PrintPostMark;
    UpdatePreview();
  } else if (tag == "ChooseStamp") {
    ChooseStamp();
  } else if (tag == "ChooseBackgroundColor") {
    const Color* now = std::get_if<Color>(&background);
    // The colour dialog starts from the present background colour, or from black when the
    // background is a picture or nothing. Cancelling it changes nothing.
    Color c = now ? *now : Color(0, 0, 0);
    if (SelectColor(c, "")) {
      // A picture still coming would take the colour's place.
      backgroundRead_.Cancel();
      background = c;
      UpdatePreview();
    }
  } else if (tag == "ChooseBackgroundImage") {
    // A cancelled dialog gives nil and keeps the background, along with any picture still being
    // read.
    if (FolderItemRef f = GetOpenFolderItem(ImagesReadableMac::All() + ImagesWritableMac::All()))
      askBackground(f);
  } else if (tag == "COPY") {
    if (PictureRef card = Generate())
      QApplication::clipboard()->setImage(card->image());
  } else if (item->Name == "FileSave") {
    FileSave();
  }
}

void PlumCardMaker::askBackground(const FolderItemRef& file) {
  // The background shown stays until the picture is there; one that cannot
  // be had leaves none.
  const auto arrived = [this](const PictureRef& p) {
    // On failure the background holds an empty PictureRef. Generate tests for that as well as for
    // the type, and leaves the card white.
    background = p ? SharedZevevadOzevaru::Scale(p, 640, 316, SharedZevevadOzevaru::kScaleFill)
                   : PictureRef();
    UpdatePreview();
  };
  if (!file->Exists()) {
    // An earlier choice may still be on its way; uncancelled, it would arrive later and replace
    // the empty background set here.
    backgroundRead_.Cancel();
    arrived(nullptr);
    return;
  }
  backgroundRead_.Ask(PictureRequests::Request::AsStored(file->NativePath()),
                      [arrived](PictureRequests::Answer& a) { arrived(a.AsPicture()); });
}

void PlumCardMaker::SaveButton_Action() {
  // The mail program reads the card when the message goes, perhaps after our quit.
  const std::string name = "PlumCard.jpg";
  FolderItemRef file = HandOff::Child(name);
  if (!file) {
    MsgBox(FolderitemExtensions::SendFailure(name, "e-mail", HandOff::LastFailure()));
    return;
  }
  // The name is the same for each card. With an older file gone, the Exists test after saving
  // proves that this card was written, and an earlier one cannot be mailed in its place.
  if (file->Exists())
    file->Delete();
  PictureRef card = Generate();
  // A card that could not be written is not mailed: the window stays open.
  if (!card || !otherSharedComponents::SaveImage(card, file, nullptr, 0.7) || !file->Exists())
    return;
  const std::string subject = Localization::ReplacePlaceholder(kSentYouAPlumCard(), "<name>",
                                                               App::Instance().usersFullName);
  // The card goes once the mail program has it: until the desktop's mail tool
  // has ended well the window stays as it is, Send waiting; one it never
  // reached stays, and the user learns why, also after the window was closed.
  SaveButton.setEnabled(false);
  // The mail tool may end after the card was closed and destroyed. The QPointer is null by then,
  // so the callback leaves the button and window alone and only reports a failure, where a
  // captured this would dangle.
  const QPointer<PlumCardMaker> window(this);
  const std::string refused = FolderitemExtensions::SendViaEmail(
      *file, App::Instance().usersEmailApp, subject, [window](const std::string& failure) {
        if (window)
          window->SaveButton.setEnabled(true);
        if (!failure.empty())
          MsgBox(failure);
        else if (window)
          window->Close();
      });
  // A refusal comes back at once as the returned text, apart from failures reported later to the
  // callback. Send is enabled again here, so the user can retry from the open window.
  if (!refused.empty()) {
    SaveButton.setEnabled(true);
    MsgBox(refused);
  }
}

bool PlumCardMaker::FileSave() {
  FolderItemRef file = GetSaveFolderItem(ImagesWritableMac::Jpeg()->Name, "Plum Card.jpg");
  if (file)
    if (PictureRef card = Generate())
      otherSharedComponents::SaveImage(card, file, nullptr, 0.8);
  // True in every case, a cancelled dialog included, so the menu command counts as handled.
  return true;
}

void PlumCardMaker::Event_EnableMenuItems() {
  // A name the menu bar does not have is skipped.
  for (const char* name : {"EditCopy", "FileSave"})
    if (MenuItemRef item = MenuBar::Item(name))
      item->Enabled = true;
}
