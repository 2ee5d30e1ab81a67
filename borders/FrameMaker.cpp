/*
 * Runs a modal dialog that makes a border from a picture file or edits an existing one, with a
 * preview on which the photograph's rectangle can be dragged by its corners. Create and Edit fill
 * the fields, run blocks until the dialog closes, and myFrame is the result. The four percentage
 * fields are the only store of the rectangle: typing and dragging both change them, and painting
 * and saving both read them. createPreview renders the slow part into Buffer, and each paint lays
 * the rectangle over it. While updating is set, changes made by code do not count as the user's
 * edits.
 */
#include "borders/FrameMaker.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QUrl>
#include <limits>

#include "borders/BorderCaptions.h"
#include "borders/BorderStorage.h"
#include "document/FolderitemExtensions.h"
#include "engine/SharedZevevadOzevaru.h"
#include "graphics/CGImage.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/OpenFileDialog.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"
#include "styles/IStylesHost.h"
#include "styles/StylesCaptions.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

const Color kWhite(255, 255, 255);
const Color kRed(255, 0, 0);

// The band of the well around the display area.
constexpr int kWellBand = 10;

double fieldValue(const QLineEdit& field) {
  return Val(field.text().toStdString());
}

// A picture larger than a frame may be is made to fit, its proportions kept,
// so that the border made of it can be read again.
PictureRef asFrame(const PictureRef& picture) {
  // Nil passes through, and a picture with both sides within the limit comes back as the same
  // object, not a copy.
  const int32_t side = BorderModuleItem::kMaxFrameSide;
  if (!picture || (picture->Width() <= side && picture->Height() <= side))
    return picture;
  return SharedZevevadOzevaru::Scale(picture, side, side, SharedZevevadOzevaru::kScaleFit);
}

// Tests only that there is an existing file and not a folder; whether it holds a picture shows
// when it is read. Nil, as from a file dialog without a choice, gives false.
bool isPictureFile(const FolderItemRef& file) {
  return file && file->Exists() && !file->Directory();
}

} // namespace

// A caption's position is the border's Type: the menu rows are added in this order and the chosen
// row's index is saved. Reordering the list would change the meaning of borders already saved; it
// also has to match what BorderModuleItem draws for each number.
std::vector<std::string> FrameMaker::FrameKindCaptions() {
  return {kSingleImage(),      kCornerPlusSegment(),
          kOneCornerFlipped(), kLeftRotated(),
          kLeftFlipped(),      kCornerPlusSegmentNoCornerRotation(),
          kRepeatedSegment(),  kRepeatedSegmentNoRotation(),
          kTopFlipped()};
}

PictureRef FrameMaker::SamplePhoto(int32_t depth) {
  PictureRef sample = Picture::Create(kSampleSize, kSampleSize, depth);
  QImage& pixels = sample->image();
  for (int y = 0; y < kSampleSize; ++y) {
    const bool sky = y < kSampleSize * 5 / 8;
    // t starts at 0 at the top of each band and grows downwards. The sky therefore goes from (110,
    // 160, 225) towards (210, 230, 245) at the horizon, and the ground starts at (120, 160, 80)
    // and gets darker.
    const double t = sky ? y / (kSampleSize * 5 / 8.0) : (y - kSampleSize * 5 / 8.0) / 96.0;
    const QColor c = sky ? QColor(int(110 + 100 * t), int(160 + 70 * t), int(225 + 20 * t))
                         : QColor(int(120 - 40 * t), int(160 - 50 * t), int(80 - 30 * t));
    // Each pixel is written as a 32-bit QRgb, so the image must have four bytes per pixel
    // whichever depth the caller asked for.
    auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < kSampleSize; ++x)
      row[x] = c.rgb();
  }
  return sample;
}

CGImagePtr FrameMaker::RenderPreview(BorderModuleItem& border) {
  // Apply draws into the picture it is given, so each preview needs a sample of its own.
  PictureRef sample = SamplePhoto(24);
  border.Apply(sample, kWhite, 0, 1.0);
  return CGImage::CreateWithRBPictureIgnoreMask(sample);
}

FrameMaker::FrameMaker(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(kTitle()));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setFixedSize(kWidth, kHeight);
  setModal(true);

  PagePanel1.addTab(&informationPage, QString::fromStdString(StylesCaptions::kInformationHeader()));
  PagePanel1.addTab(&contactPage, QString::fromStdString(StylesCaptions::kContactHeader()));
  PagePanel1.setCurrentIndex(0);
  // The order is that of sttext, and controlRows refers to the same indices: sttext[4] is the
  // caption beside dTop, sttext[7] the one beside dRight's column. Change them together.
  const std::array<std::string, 9> labels = {StylesCaptions::kName(),
                                             "",
                                             StylesCaptions::kCreatorName(),
                                             StylesCaptions::kContactLink(),
                                             kTop(),
                                             BorderCaptions::kType(),
                                             kLeft(),
                                             kRight(),
                                             kBottom()};
  for (size_t i = 0; i < sttext.size(); ++i) {
    sttext[i].setText(QString::fromStdString(labels[i]));
    sttext[i].setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  GroupBox1.setTitle(QString::fromStdString(kDrawPhotographDimensions()));
  // Controls outside the pages get their place at once. Those on a page get only their parent
  // here, because the page's position in the dialog is not known until it is shown.
  for (const ControlRow& r : controlRows()) {
    r.control->setParent(r.page ? r.page : this);
    if (!r.page)
      r.control->setGeometry(r.bounds);
  }
  // This label has no text and no size; hiding it explicitly keeps it from appearing when the
  // dialog shows its children.
  sttext[1].hide();
  for (const std::string& caption : FrameKindCaptions())
    typeMenu.AddRow(caption);
  // The starting values are set before any signal is connected, so no handler runs for them. A new
  // border begins with the photograph covering everything, from 0, 0 to 100, 100.
  typeMenu.ListIndex(0);
  dLeft.setText("0");
  dTop.setText("0");
  dBottom.setText("100");
  dRight.setText("100");
  // QLineEdit cuts text at 32767 characters by default, which would shorten a long value of an
  // existing border and save it that way.
  for (QLineEdit* field :
       {&creatorsContact, &creatorsname, &name, &dLeft, &dTop, &dBottom, &dRight})
    field->setMaxLength(std::numeric_limits<int>::max());
  ifkSaveButton.setText(QString::fromStdString(StylesCaptions::kSave()));
  ifkSaveButton.setDefault(true);
  ifkSaveButton.setEnabled(false);
  ifkCancel.setText(QString::fromStdString(StylesCaptions::kCancel()));
  // Otherwise Cancel would become the default button in place of Save whenever it has the focus.
  ifkCancel.setAutoDefault(false);
  setTabOrder(&name, &typeMenu);
  setTabOrder(&typeMenu, &dTop);
  setTabOrder(&dTop, &dLeft);
  setTabOrder(&dLeft, &dBottom);
  setTabOrder(&dBottom, &dRight);
  // Fills the category menu, which has to happen before fillForCreate or fillForEdit selects a row
  // in it.
  Event_Open();

  for (QLineEdit* field : {&creatorsContact, &creatorsname, &name})
    connect(field, &QLineEdit::textChanged, this, &FrameMaker::edited);
  connect(&categoryMenu, &QComboBox::currentIndexChanged, this, &FrameMaker::edited);
  connect(&typeMenu, &QComboBox::currentIndexChanged, this, &FrameMaker::typeMenu_Change);
  for (QLineEdit* field : {&dLeft, &dTop, &dBottom, &dRight})
    connect(field, &QLineEdit::textChanged, this, &FrameMaker::dimension_TextChange);
  connect(&ifkSaveButton, &QPushButton::clicked, this, &FrameMaker::ifkSaveButton_Action);
  connect(&ifkCancel, &QPushButton::clicked, this, &FrameMaker::ifkCancel_Action);
  displayArea.MouseDown = [this](int x, int y, bool contextual) {
    return displayArea_MouseDown(x, y, contextual);
  };
  displayArea.MouseDrag = [this](int x, int y) { displayArea_MouseDrag(x, y); };
  // Pictures, and files of any type that open as one.
  displayArea.AcceptPictureDrop();
  displayArea.AcceptFileDrop("????");
  connect(&displayArea, &Canvas::DropObject, this, &FrameMaker::displayArea_DropObject);
  connect(&displayArea, &Canvas::Paint, this, &FrameMaker::displayArea_Paint);
}

FrameMaker::~FrameMaker() = default;

// Bounds are in the dialog's coordinates for all rows, including those on a page. A nil page means
// that the control lies directly on the dialog.
std::vector<FrameMaker::ControlRow> FrameMaker::controlRows() {
  return {
      {&PagePanel1, nullptr, {-1, 223, 403, 216}},
      {&creatorsContact, &contactPage, {112, 295, 268, 22}},
      {&sttext[3], &contactPage, {0, 296, 100, 20}},
      {&creatorsname, &contactPage, {112, 262, 268, 22}},
      {&sttext[2], &contactPage, {0, 263, 100, 20}},
      {&name, &informationPage, {112, 262, 268, 22}},
      {&sttext[0], &informationPage, {0, 263, 100, 20}},
      {&typeMenu, &informationPage, {112, 295, 218, 20}},
      {&sttext[5], &informationPage, {0, 296, 100, 20}},
      {&GroupBox1, &informationPage, {20, 328, 360, 100}},
      {&dLeft, &informationPage, {294, 357, 50, 22}},
      {&sttext[6], &informationPage, {232, 358, 50, 20}},
      {&sttext[4], &informationPage, {58, 358, 50, 20}},
      {&dTop, &informationPage, {120, 357, 50, 22}},
      {&sttext[7], &informationPage, {232, 392, 50, 20}},
      {&dBottom, &informationPage, {120, 391, 50, 22}},
      {&sttext[8], &informationPage, {58, 392, 50, 20}},
      {&dRight, &informationPage, {294, 391, 50, 22}},
      {&categoryMenu, nullptr, {52, 451, 144, 20}},
      {&ifkSaveButton, nullptr, {300, 451, 80, 20}},
      {&ifkCancel, nullptr, {208, 451, 80, 20}},
      {&displayArea, nullptr, {67, 20, 266, 200}},
      {&sttext[1], nullptr, {0, 0, 0, 0}},
  };
}

void FrameMaker::placePageControls() {
  // Both pages lie at the same place in the panel; the shown one has been laid out.
  const QPoint origin = PagePanel1.currentWidget()->mapTo(this, QPoint(0, 0));
  // Turns dialog coordinates into page coordinates. If the page began at (2, 250), the name
  // field's (112, 262) would become (110, 12).
  for (const ControlRow& r : controlRows())
    if (r.page)
      r.control->setGeometry(r.bounds.translated(-origin));
  // The dimension fields lie within the group box's bounds but are its siblings, not its children,
  // so the box has to go behind them.
  GroupBox1.lower();
  pagesPlaced = true;
}

void FrameMaker::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Done at the first show only; the bounds are fixed, so later shows have nothing to move.
  if (!pagesPlaced) {
    PagePanel1.show();
    placePageControls();
  }
}

void FrameMaker::Event_Open() {
  // Rows are added in category order, so a row's index is the category number that gets saved.
  for (int32_t category = 0; category <= 4; ++category)
    categoryMenu.AddRow(BorderStorage::CategoryName(category));
  // The menu appears only if Option is down while the dialog is being made. Hidden, it still holds
  // a row, and saving still reads it.
  categoryMenu.setVisible(Keyboard::AsyncOptionKey());
}

void FrameMaker::keyPressEvent(QKeyEvent* e) {
  // Escape runs Cancel once; the dialog's own Escape handling is not run as well.
  if (e->key() == Qt::Key_Escape) {
    ifkCancel.click();
    return;
  }
  QDialog::keyPressEvent(e);
}

void FrameMaker::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  QPainter painter(this);
  QStyleOptionFrame well;
  well.initFrom(this);
  // The well is painted on the dialog, around the canvas. The display area at (67, 20) of 266 by
  // 200 gives a well at (57, 10) of 286 by 220.
  well.rect = displayArea.geometry().adjusted(-kWellBand, -kWellBand, kWellBand, kWellBand);
  well.lineWidth = 1;
  well.midLineWidth = 0;
  well.state |= QStyle::State_Sunken;
  if (isActiveWindow())
    well.state |= QStyle::State_Active;
  else
    well.state &= ~QStyle::State_Active;
  style()->drawPrimitive(QStyle::PE_Frame, &well, &painter, this);
}

// Prepares the dialog for a new border. True means only that the reading has been asked for; the
// picture itself arrives through askFrame.
bool FrameMaker::fillForCreate(const FolderItemRef& file) {
  if (!isPictureFile(file))
    return false;
  updating = true;
  // With no frame, a failed read closes the dialog, and edited leaves Save off until the picture
  // is there.
  FrameGraphic = nullptr;
  name.setText(QString::fromStdString(file->NameWithoutExtension()));
  IStylesHost& host = IStylesHost::Current();
  creatorsname.setText(QString::fromStdString(host.usersFullName()));
  creatorsContact.setText(QString::fromStdString(host.usersContactLink()));
  categoryMenu.ListIndex(0);
  updating = false;
  ifkSaveButton.setEnabled(false);
  Mode = 0;
  askFrame(file, [this] { ifkSaveButton.setEnabled(true); });
  return true;
}

// Asks for the file's picture and makes it the frame when the answer comes. A failure is fatal
// only while there is no frame at all: the reason is kept for Create to tell and the dialog
// closes. If there is a frame already, it stays as it was. The caller's taken runs after the new
// frame is set and before the preview is drawn, and never after a failure.
void FrameMaker::askFrame(const FolderItemRef& file, std::function<void()> taken) {
  PictureRequests::Request request;
  request.path = file->NativePath();
  // As the file stores it, as a frame picture always was.
  request.upright = false;
  frameRead_.Ask(request, [this, taken = std::move(taken)](PictureRequests::Answer& a) {
    if (a.pixels.isNull()) {
      if (!FrameGraphic) {
        frameFailure_ = a.why;
        reject();
      }
      return;
    }
    FrameGraphic = asFrame(Picture::FromQImage(a.pixels.view()));
    taken();
    createPreview();
    displayArea.Invalidate(true);
  });
}

// Loads the fields from an existing border; false when there is none or its frame picture cannot
// be had.
bool FrameMaker::fillForEdit(const BorderModuleItemRef& border) {
  if (!border)
    return false;
  PictureRef picture = border->Image();
  if (!picture)
    return false;
  // This is the caller's own object, not a copy. Edits stay in the fields, and the object's values
  // change only on saving.
  myFrame = border;
  updating = true;
  FrameGraphic = picture;
  name.setText(QString::fromStdString(border->Name));
  creatorsname.setText(QString::fromStdString(border->Creator));
  creatorsContact.setText(QString::fromStdString(border->ContactLink));
  dTop.setText(QString::fromStdString(Str(static_cast<double>(border->ImageTop) * 100)));
  dLeft.setText(QString::fromStdString(Str(static_cast<double>(border->ImageLeft) * 100)));
  // The border stores a width, the dialog shows a right edge: left 0.25 and width 0.5 give 75. The
  // bottom edge is worked out the same way.
  dRight.setText(QString::fromStdString(
      Str(static_cast<double>(border->ImageWidth + border->ImageLeft) * 100)));
  dBottom.setText(QString::fromStdString(
      Str(static_cast<double>(border->ImageHeight + border->ImageTop) * 100)));
  typeMenu.ListIndex(border->Type >= 0 && border->Type < typeMenu.ListCount() ? border->Type : -1);
  // A category without a row selects nothing, and saving then leaves the border's own category
  // unchanged.
  categoryMenu.ListIndex(
      border->Category >= 0 && border->Category < categoryMenu.ListCount() ? border->Category : -1);
  updating = false;
  ifkSaveButton.setEnabled(false);
  Mode = 1;
  // typeMenu_Change returned early while updating was set, so the preview has to be drawn here.
  createPreview();
  return true;
}

namespace {

// The window the editor was run over takes the keys back, as before the run:
// the window manager gives them to the main window when a dialog over a
// floating window closes.
void activateAgain(QWidget* parent) {
  if (parent && parent->window()->isVisible())
    parent->window()->activateWindow();
}

} // namespace

// The result is myFrame, whatever exec returns: saving leaves the border in it and Cancel empties
// it.
BorderModuleItemRef FrameMaker::run(FrameMaker& window, QWidget* parent) {
  CentreOnScreenOf(window, parent);
  window.exec();
  return window.myFrame;
}

BorderModuleItemRef FrameMaker::Create(const FolderItemRef& file, QWidget* parent) {
  // The dialog lives only for this call; what outlasts it is the shared border object it returns.
  FrameMaker window(parent);
  if (!window.fillForCreate(file))
    return nullptr;
  BorderModuleItemRef made = run(window, parent);
  // Told once the empty window has gone, over the one the user chose the file in.
  if (!window.frameFailure_.empty())
    FolderitemExtensions::StandardFileErrorDialog(file, FolderitemExtensions::kModeOpen, parent,
                                                  window.frameFailure_);
  activateAgain(parent);
  return made;
}

BorderModuleItemRef FrameMaker::Edit(const BorderModuleItemRef& border, QWidget* parent) {
  FrameMaker window(parent);
  if (!window.fillForEdit(border))
    return nullptr;
  BorderModuleItemRef edited = run(window, parent);
  activateAgain(parent);
  return edited;
}

void FrameMaker::edited() {
  // Nothing is saved without a frame picture (one still being read).
  if (!updating && FrameGraphic)
    ifkSaveButton.setEnabled(true);
}

// Unlike a change of text, a change of kind alters how the frame is assembled, so Buffer has to be
// rendered again.
void FrameMaker::typeMenu_Change() {
  if (updating)
    return;
  ifkSaveButton.setEnabled(FrameGraphic != nullptr);
  createPreview();
  displayArea.Invalidate(true);
}

// Buffer does not depend on the rectangle, so a repaint is enough. It is asked for even while
// updating is set; only the enabling of Save is held back then.
void FrameMaker::dimension_TextChange() {
  displayArea.Invalidate(true);
  edited();
}

// Renders the preview into Buffer and records its place and size, which painting and mouse
// handling use to turn percentages into pixels and back. It must run after each change of frame or
// kind. Without a frame the old Buffer and measures stay.
void FrameMaker::createPreview() {
  const int W = displayArea.width(), H = displayArea.height();
  if (W < 1 || H < 1 || !FrameGraphic)
    return;
  Buffer = Picture::Create(W, H, 24);
  Graphics& g = Buffer->graphics();
  g.UseOldRenderer = true;
  g.ForeColor = Color::FromQColor(palette().color(QPalette::Window));
  g.FillRect(0, 0, W, H);

  PictureRef source = FrameGraphic;
  // Row 0, the single image, is shown as the frame picture itself. For other kinds the picture is
  // only a piece of the border, so the assembled border is shown on the sample landscape.
  if (typeMenu.ListIndex() != 0) {
    source = SamplePhoto(16);
    // A temporary border takes the current choices, so that the one being edited stays untouched
    // until it is saved.
    BorderModuleItem sample;
    sample.Image(FrameGraphic);
    sample.Type = typeMenu.ListIndex();
    sample.Apply(source, kWhite, 0, 1.0);
  }
  // Fits the source with a margin of at least 10 pixels on each side. In the 266 by 200 area a 400
  // by 360 source first gets 246 / 400 = 0.615, which makes it 221.4 high; that exceeds 180, so
  // the scale becomes 180 / 360 = 0.5. The preview is then 200 by 180 at (33, 10).
  PreviewScale = (W - 20.0) / source->Width();
  if (source->Height() * PreviewScale > H - 20)
    PreviewScale = (H - 20.0) / source->Height();
  previewW = SafeInt(source->Width() * PreviewScale);
  previewH = SafeInt(source->Height() * PreviewScale);
  previewX = SafeInt((W - previewW) / 2.0);
  previewY = SafeInt((H - previewH) / 2.0);
  // The shadow's rectangle shows through the frame's transparent parts as paper.
  g.ForeColor = kWhite;
  InterfaceKitSupport::DrawDropShadow(&g, previewX, previewY, previewW, previewH, 0, 5, 5, 1.0f);
  g.DrawPicture(*source, previewX, previewY, previewW, previewH);
  g.ForeColor = kWhite;
  g.DrawRect(previewX, previewY, previewW, previewH);
  // Drawing on Buffer has to be finished before displayArea_Paint uses it as a source.
  g.end();
}

void FrameMaker::displayArea_Paint(::Graphics& g) {
  if (Buffer) {
    g.UseOldRenderer = true;
    g.DrawPicture(*Buffer, 0, 0);
  }
  // The rectangle is read from the fields at each paint, so it follows typing and dragging without
  // a new preview.
  const double L = fieldValue(dLeft), T = fieldValue(dTop), R = fieldValue(dRight),
               B = fieldValue(dBottom);
  // With a preview 200 wide at x 33, left 25 and right 75 give x = 50 + 33 = 83 and w = 100.
  const int x = SafeInt(previewW * (L / 100) + previewX);
  const int y = SafeInt(previewH * (T / 100) + previewY);
  const int w = SafeInt(previewW * ((R - L) / 100));
  const int h = SafeInt(previewH * ((B - T) / 100));
  g.ForeColor = kRed;
  g.DrawRect(x, y, w, h);
  // Top left corners of the four 5-pixel handles, clockwise from the top left. Each is centred on
  // a corner pixel: with x 83 and w 100 the right ones start at 180 and are centred on 182, the
  // rectangle's last column.
  const int handles[4][2] = {
      {x - 2, y - 2}, {x + w - 3, y - 2}, {x + w - 3, y + h - 3}, {x - 2, y + h - 3}};
  g.ForeColor = kWhite;
  for (const auto& p : handles)
    g.FillOval(p[0], p[1], 5, 5);
  g.ForeColor = kRed;
  for (const auto& p : handles)
    g.DrawOval(p[0], p[1], 5, 5);
}

// A contextual click offers a file dialog for another frame picture. Any other click finds out
// which corner is grabbed and leaves it in grabbedRegion for the drags that follow.
bool FrameMaker::displayArea_MouseDown(int X, int Y, bool contextual) {
  if (contextual) {
    const FolderItemRef file =
        GetOpenFolderItem(ImagesWritableMac::All() + ImagesReadableMac::All(), {}, this);
    if (isPictureFile(file))
      askFrame(file, [this, file] { name.setText(QString::fromStdString(file->Name())); });
    return false;
  }
  const double L = fieldValue(dLeft), T = fieldValue(dTop), R = fieldValue(dRight),
               B = fieldValue(dBottom);
  const int left = SafeInt(previewW * (L / 100) + previewX);
  const int right = SafeInt(previewW * (R / 100) + previewX);
  const int top = SafeInt(previewH * (T / 100) + previewY);
  const int bottom = SafeInt(previewH * (B / 100) + previewY);
  const auto hit = [X, Y](int cx, int cy) {
    // Two pixels either way of the corner, so the sensitive square is 5 by 5, as large as a drawn
    // handle.
    return cx - 2 <= X && X <= cx + 2 && cy - 2 <= Y && Y <= cy + 2;
  };
  // Corners count clockwise from the top left, and 0 is none. When corners coincide, the lowest
  // number wins.
  grabbedRegion = hit(left, top)       ? 1
                  : hit(right, top)    ? 2
                  : hit(right, bottom) ? 3
                  : hit(left, bottom)  ? 4
                                       : 0;
  return true;
}

void FrameMaker::displayArea_MouseDrag(int X, int Y) {
  // Positions beyond the preview stop at its edge, and dragging gives whole percentages.
  const auto percent = [](double v) { return SafeInt(std::min(std::max(v, 0.0), 100.0)); };
  // The reverse of the sum in displayArea_Paint: with the preview 200 wide at 33, X = 133 gives
  // 100 / 200 = 50 percent. The test for a size above 0 avoids dividing by zero when no preview
  // has been made.
  const int px = previewW > 0 ? percent((X - previewX) / double(previewW) * 100) : 0;
  const int py = previewH > 0 ? percent((Y - previewY) / double(previewH) * 100) : 0;
  updating = true;
  // A corner moves one vertical and one horizontal edge: 3, the bottom right, writes dRight and
  // dBottom. With 0 both pointers are nil and no field changes.
  QLineEdit* horizontal = grabbedRegion == 1 || grabbedRegion == 4   ? &dLeft
                          : grabbedRegion == 2 || grabbedRegion == 3 ? &dRight
                                                                     : nullptr;
  QLineEdit* vertical = grabbedRegion == 1 || grabbedRegion == 2   ? &dTop
                        : grabbedRegion == 3 || grabbedRegion == 4 ? &dBottom
                                                                   : nullptr;
  if (horizontal)
    horizontal->setText(QString::fromStdString(Format(px, "0")));
  if (vertical)
    vertical->setText(QString::fromStdString(Format(py, "0")));
  ifkSaveButton.setEnabled(true);
  updating = false;
  displayArea.Invalidate(true);
}

// Takes a dropped picture or file as the new frame. A picture wins when the drag offers both; it
// is used at once, while a file goes through askFrame and also sets the name.
void FrameMaker::displayArea_DropObject(const DragItemRef& drag, int32_t) {
  if (!drag)
    return;
  if (drag->PictureAvailable()) {
    if (PictureRef picture = asFrame(drag->Image)) {
      FrameGraphic = picture;
      createPreview();
    }
  } else if (drag->FolderItemAvailable()) {
    // Only the first of several dropped files is used.
    const FolderItemRef file = drag->Files.front();
    if (isPictureFile(file))
      askFrame(file, [this, file] { name.setText(QString::fromStdString(file->Name())); });
  }
  displayArea.Invalidate(true);
}

void FrameMaker::ifkSaveButton_Action() {
  // Tested here as well, because a drag enables the button without looking at the frame.
  if (!FrameGraphic)
    return;
  // Only a new border gets a new object. When editing, the values go into the existing shared one,
  // so whoever holds that border sees them.
  if (Mode == 0)
    myFrame = std::make_shared<BorderModuleItem>();
  myFrame->Name = name.text().toStdString();
  myFrame->Type = typeMenu.ListIndex();
  myFrame->Creator = creatorsname.text().toStdString();
  myFrame->ContactLink = creatorsContact.text().toStdString();
  if (categoryMenu.ListIndex() >= 0)
    myFrame->Category = categoryMenu.ListIndex();
  myFrame->Image(FrameGraphic);
  myFrame->ImageLeft = static_cast<float>(fieldValue(dLeft) / 100);
  myFrame->ImageTop = static_cast<float>(fieldValue(dTop) / 100);
  // The opposite of fillForEdit: right 75 and left 25 give a width of 0.5. The left edge is
  // subtracted as stored, already rounded to float, so that left plus width leads back to the
  // right edge the user gave.
  myFrame->ImageWidth =
      static_cast<float>(fieldValue(dRight) / 100 - static_cast<double>(myFrame->ImageLeft));
  myFrame->ImageHeight =
      static_cast<float>(fieldValue(dBottom) / 100 - static_cast<double>(myFrame->ImageTop));
  // Has to come after the fields above, since the preview is drawn from the border's own picture,
  // kind and rectangle.
  myFrame->Preview = RenderPreview(*myFrame);

  // Each detail the user has not given yet comes from its field; none is overwritten.
  IStylesHost::Current().FillEmptyUserDetails(myFrame->Creator, myFrame->ContactLink);
  accept();
}

void FrameMaker::ifkCancel_Action() {
  // Only an edited border can be here, since a new one is made on saving. Its frame picture,
  // loaded for the dialog, is let go, and the nil makes Edit report that nothing was changed. The
  // border object itself lives on with its other holders.
  if (myFrame) {
    myFrame->DischargeHighRes();
    myFrame = nullptr;
  }
  reject();
}
