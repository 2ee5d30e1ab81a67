// The window, its controls, the two entry points, the preferences and the
// close steps.
#include "export/SaveAsCopy.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/App.h"
#include "app/Preferences.h"
#include "app/SharedWindow.h"
#include "app/menus/Captions.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "document/PlumoraDocument.h"
#include "engine/SharedZevevadOzevaru.h"
#include "engine/plumoraProcessorLite.h"
#include "app/ProgressDialog.h"
#include "export/IExportLayoutSource.h"
#include "imagefiles/ImagesWritableMac.h"
#include "layouts/LayoutPictures.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/PixelMemory.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kBottomBand = 56;
constexpr int kFormatRows = 8;

// Lets a throwaway one-pixel picture turn the font name into a QFont, so that Qt controls get the
// same font as text drawn through Graphics.
QFont smallSystemFont() {
  Picture probe(1, 1);
  probe.graphics().TextFont = "SmallSystem";
  return probe.graphics().font();
}

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// The Export window when one is open; nil makes none.
SaveAsCopy* openWindow() {
  return SharedWindow<SaveAsCopy>::Exists() ? &SaveAsCopy::Instance() : nullptr;
}

} // namespace

SaveAsCopy::SaveAsCopy() {
  Title(kTitleCaption());
  Resizeable = true;
  CloseButton(true);
  MinimizeButton(true);
  MaximizeButton(false);
  setWindowFlag(Qt::WindowFullscreenButtonHint, false);
  MinWidth(kWidth);
  MinHeight(kHeight);
  MaxWidth(32000);
  MaxHeight(32000);
  resize(kWidth, kHeight);
  // The design size is given to locks_ before CreateControls registers each control with it;
  // Event_Resized later applies the locks to the actual size.
  locks_.Reset(kWidth, kHeight);
  CreateControls();
  AddMenuHandlers();
  // Queued, so EstimateReady runs from the event loop and can come after the window has closed.
  // Event_Close raises generation_ for that reason.
  connect(&filesizeThread, &ExportEstimate::EstimateReady, this, &SaveAsCopy::EstimateReady,
          Qt::QueuedConnection);
  // A picture of the page that came draws the preview again.
  picturesCame_.setSingleShot(true);
  picturesCame_.setInterval(100);
  connect(&picturesCame_, &QTimer::timeout, this, [this] {
    if (Mode == 0 && source_ && !IsClosed())
      updatePreview();
  });
  // The timer is started only when idle, not restarted, so a steady stream of arrivals cannot put
  // the preview off: pictures that come within the 100 ms share one redraw.
  connect(&LayoutPictures::Shared(), &LayoutPictures::Arrived, this, [this] {
    if (Mode == 0 && source_ && !picturesCame_.isActive())
      picturesCame_.start();
  });
  format_Open();
  resultingsize_Open();
  measuments_Open();
}

SaveAsCopy::~SaveAsCopy() {
  filesizeThread.Cancel();
}

SaveAsCopy& SaveAsCopy::Instance() {
  return SharedWindow<SaveAsCopy>::Instance();
}

// Lays out the controls from one table, gives them their texts and starting values, and connects
// the handlers last, so that filling the controls here calls none of them.
void SaveAsCopy::CreateControls() {
  for (QGroupBox& box : gBox)
    box.setParent(this);
  for (QLabel& label : sttext)
    label.setParent(this);
  using L = ControlLocks;
  const int right = L::Right;
  // Positions are for the 800 by 600 design size, and the last column names the edges a control is
  // locked to. The save button, for example, ends at 680 + 100 = 780, 20 short of the right edge.
  // A new control needs a row here to get both its place and its resizing.
  const struct {
    QWidget* control;
    int left, top, width, height, locks;
  } rows[] = {
      {&gBox[0], 464, 14, 313, 118, right},
      {&format, 557, 38, 200, 20, right},
      {&Quality, 557, 70, 200, 20, right},
      {&sttext[0], 485, 70, 60, 20, right},
      {&sttext[1], 485, 39, 60, 20, right},
      {&sttext[2], 536, 102, 60, 10, right},
      {&PreviewArea, -1, 0, 453, 544, L::Left | L::Top | L::Right | L::Bottom},
      {&gBox[1], 464, 144, 313, 206, right},
      {&sttext[8], 649, 280, 100, 20, right},
      {&BevelButton1, 557, 233, 80, 13, right},
      {&sttext[4], 485, 171, 60, 20, right},
      {&resultingsize, 557, 170, 200, 20, right},
      {&sttext[5], 485, 212, 60, 20, right},
      {&nWidth, 557, 211, 80, 22, right},
      {&sttext[6], 485, 246, 60, 20, right},
      {&nHeight, 557, 245, 80, 22, right},
      {&nRes, 557, 279, 80, 22, right},
      {&sttext[7], 464, 280, 81, 20, right},
      {&measuments, 657, 229, 100, 20, right},
      {&imageDimensionsScaleProportionally, 557, 318, 200, 20, right},
      {&gBox[2], 464, 362, 313, 88, right},
      {&newINfo, 485, 374, 272, 65, right},
      {&saveButton, 680, 558, 100, 23, L::Right | L::Bottom},
      {&CancelButton, 568, 558, 100, 23, L::Right | L::Bottom},
      {&origInfo, 47, 558, 405, 23, L::Left | L::Right | L::Bottom},
      {&sttext[3], 720, 102, 60, 10, right},
  };
  for (const auto& r : rows) {
    r.control->setGeometry(r.left, r.top, r.width, r.height);
    // Raising each control in turn makes the table order the stacking order, until the group boxes
    // and then the preview are lowered below the rest.
    r.control->raise();
    locks_.Set(r.control, r.locks);
  }
  // The group boxes lie under their members.
  for (QGroupBox& box : gBox)
    box.lower();
  // Lowered after the group boxes, so the preview ends up at the very bottom of the stack.
  PreviewArea.lower();

  const QFont small = smallSystemFont();
  gBox[0].setTitle(q(kFileTitle()));
  gBox[1].setTitle(q(kImageDimensions()));
  gBox[0].setFont(small);
  gBox[1].setFont(small);

  // The order matches the indices of sttext, not the order on screen: entry 0 labels the quality
  // slider and entry 8 the unit beside the resolution field. The table above places the labels by
  // the same indices.
  const std::string labels[9] = {Captions::kQuality(),
                                 kFormat(),
                                 kLeast(),
                                 kBest(),
                                 kFitInto(),
                                 Captions::kWidth(),
                                 Captions::kHeight(),
                                 Captions::kResolution(),
                                 Captions::kPixelsPerInch()};
  for (int i = 0; i < 9; ++i) {
    sttext[i].setText(q(labels[i]));
    sttext[i].setTextInteractionFlags(Qt::NoTextInteraction);
    sttext[i].setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The two captions under the ends of the slider replace the alignment the loop above gave them,
  // so this has to follow it.
  for (int i : {2, 3}) {
    sttext[i].setFont(small);
    sttext[i].setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  }
  sttext[8].setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  Quality.Kind(0);
  Quality.Minimum = 0;
  Quality.Maximum = 100;
  Quality.NumTickMarks = 10;
  Quality.TickDirection = 1;
  Quality.Size(1);
  Quality.LiveScroll = false;
  // Only a starting value: Event_Open puts the stored quality in its place, or 75 when none is
  // stored.
  Quality.value(100);

  PreviewArea.AcceptFocus(false);
  BevelButton1.setFocusPolicy(Qt::NoFocus);
  nWidth.setText("1024");
  nHeight.setText("768");
  nRes.setText("72");
  for (QLineEdit* field : {&nWidth, &nHeight, &nRes}) {
    field->setFrame(true);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  imageDimensionsScaleProportionally.setText(q(Captions::kScaleProportionally()));
  imageDimensionsScaleProportionally.setChecked(false);
  newINfo.setWordWrap(true);
  newINfo.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  newINfo.setTextInteractionFlags(Qt::NoTextInteraction);

  for (ifkButton* b : {&saveButton, &CancelButton}) {
    b->Style(13);
    b->Size(1);
    b->Type(0);
    b->Default = false;
    b->AcceptFocus(false);
  }
  saveButton.Caption(Captions::kSave());
  saveButton.Default = true;
  CancelButton.Caption(Captions::kCancel());
  origInfo.TextFont = "SmallSystem";
  origInfo.Effect = 2;
  origInfo.Transparent = true;

  sizeGroup_ = {&gBox[1],
                &sttext[8],
                &BevelButton1,
                &sttext[4],
                &resultingsize,
                &sttext[5],
                &nWidth,
                &sttext[6],
                &nHeight,
                &nRes,
                &sttext[7],
                &measuments,
                &imageDimensionsScaleProportionally};

  // Bindings, each to the handler named after the control and the event.
  connect(&format, &QComboBox::currentIndexChanged, this, &SaveAsCopy::format_Change);
  // From here on a change to a control reaches its handler, also when code makes it. Code that
  // fills several fields therefore raises Updating around the changes.
  Quality.ValueChanged = [this] { Quality_ValueChanged(); };
  connect(&PreviewArea, &Canvas::Paint, this, &SaveAsCopy::PreviewArea_Paint);
  connect(&BevelButton1, &QPushButton::clicked, this, &SaveAsCopy::BevelButton1_Action);
  connect(&resultingsize, &QComboBox::currentIndexChanged, this, &SaveAsCopy::resultingsize_Change);
  connect(&nWidth, &QLineEdit::textChanged, this, &SaveAsCopy::nWidth_TextChange);
  connect(&nHeight, &QLineEdit::textChanged, this, &SaveAsCopy::nHeight_TextChange);
  connect(&nRes, &QLineEdit::textChanged, this, &SaveAsCopy::nRes_TextChange);
  connect(&measuments, &QComboBox::currentIndexChanged, this, &SaveAsCopy::measuments_Change);
  connect(&imageDimensionsScaleProportionally, &QCheckBox::clicked, this,
          &SaveAsCopy::imageDimensionsScaleProportionally_Action);
  saveButton.Action = [this] { saveButton_Action(); };
  CancelButton.Action = [this] { CancelButton_Action(); };
}

void SaveAsCopy::AddMenuHandlers() {
  AddMenuHandler("WindowMinimize", [this](MenuItem&) { return WindowMinimize(); });
  AddMenuHandler("WindowZoom", [this](MenuItem&) { return WindowZoom(); });
  AddMenuHandler("FileClose", [this](MenuItem&) { return FileClose(); });
  AddMenuHandler("ViewHideToolbar", [this](MenuItem&) { return ViewHideToolbar(); });
  AddMenuHandler("EditSpecialCharacters", [this](MenuItem&) { return EditSpecialCharacters(); });
}

// The position in this list is the row in the format list and the number stored in the
// preferences. Adding, removing or moving an entry changes what a stored row selects, and
// kFormatRows has to equal the number of entries.
std::vector<FileTypeRef> SaveAsCopy::FormatTypes() {
  return {ImagesWritableMac::Jpeg(),
          ImagesWritableMac::JPEG2000(),
          ImagesWritableMac::PNG(),
          ImagesWritableMac::PDF(),
          InternalFileTypes::PlumoraDuvidaDocument(),
          ImagesWritableMac::Duvidahop(),
          ImagesWritableMac::TIFF(),
          ImagesWritableMac::WindowsBitmap()};
}

FileTypeRef SaveAsCopy::chosenType() const {
  const int row = format.currentIndex();
  const auto types = FormatTypes();
  // A combo box without a selection reports row -1, which gives nil here, as does a row past the
  // end of the list.
  return row >= 0 && row < static_cast<int>(types.size()) ? types[static_cast<size_t>(row)]
                                                          : nullptr;
}

// ---- preferences and the life cycle

void SaveAsCopy::Event_Open() {
  // Updating covers the whole restore, since setting the format and the quality can call their
  // change handlers while the other controls still hold old values.
  Updating = true;
  BottomTitleBarHeight(kBottomBand);
  // A stored row the list lacks selects the first.
  const int row = Preferences::Value("SaveAsCopy.format", 0).IntegerValue();
  // With 8 rows the valid values are 0 to 7; a stored 8 or -1 selects row 0.
  format.setCurrentIndex(row >= 0 && row < kFormatRows ? row : 0);
  Quality.value(Preferences::Value("SaveAsCopy.Quality", 75).IntegerValue());
  imageDimensionsScaleProportionally.setChecked(
      Preferences::Value("SaveAsCopy.imageDimensionsScaleProportionally", true).BooleanValue());
  // Copied by hand because setChecked does not emit clicked, the signal the check box's handler is
  // connected to.
  Size.ScaleProportionally = imageDimensionsScaleProportionally.isChecked();
  Updating = false;
}

bool SaveAsCopy::Event_CancelClose(bool /*appQuitting*/) {
  // Undoes what ShowFromLayouts did to the editor's own options, then repaints so that the page
  // display leaves output mode. The source has options of its own and is not affected.
  if (Mode == 0 && myCombiner) {
    if (CombinerRenderingOptionsRef options = myCombiner->myOptions())
      options->hiRes = false;
    myCombiner->InvalidateDisplayArea();
  }
  Preferences::Value("SaveAsCopy.format") = Variant(format.currentIndex());
  Preferences::Value("SaveAsCopy.Quality") = Variant(Quality.value());
  Preferences::Value("SaveAsCopy.Dimensions") = Variant(Dimensions());
  Preferences::Value("SaveAsCopy.imageDimensionsScaleProportionally") =
      Variant(imageDimensionsScaleProportionally.isChecked());
  Preferences::Synchronize();
  return false;
}

void SaveAsCopy::Event_Close() {
  // An estimate still running is waited for; its answer never arrives. A
  // page on its way to Save is given up: nothing is written.
  filesizeThread.Cancel();
  if (saving_.Busy()) {
    // Stop waits for the render to return and drops its done callback, so the progress window is
    // closed here and not left to that callback.
    saving_.Stop();
    if (App::Instance().progressWindowOpen)
      ProgressDialog::Instance().Close();
  }
  picturesCame_.stop();
  // Answers already on their way are stale.
  ++generation_;
  // What the copies of the photo or the page held goes back to the system.
  source_ = nullptr;
  // The source and the frame are let go before ReleaseKept, so that memory they give up can be
  // part of what it releases.
  tempFrame = nullptr;
  PixelMemory::ReleaseKept();
}

void SaveAsCopy::Event_Paint(::Graphics& g) {
  // The textured bottom band behind the source line and the buttons.
  const int top = Height() - BottomTitleBarHeight();
  // The band begins at the window height less the band height: 600 - 56 = 544 at the design size,
  // which is also where the preview area ends.
  InterfaceKitSupport::DrawGradient(&g, 0, top, Width(), BottomTitleBarHeight(),
                                    Color(0xE8, 0xE8, 0xE8), Color(0xC4, 0xC4, 0xC4), 0);
  g.ForeColor = Color(0x9A, 0x9A, 0x9A);
  g.DrawLine(0, top, Width(), top);
}

bool SaveAsCopy::Event_KeyDown(const std::string& key) {
  // Return and Escape that no control took (an open list takes its own)
  // press the default and the cancel button.
  ifkButton* button = key == "\r" || key == "\x03" ? &saveButton
                      : key == "\x1b"              ? &CancelButton
                                                   : nullptr;
  // A hidden or disabled button leaves the key unhandled, so Return cannot start a save while the
  // save button is disabled.
  if (!button || !button->isVisible() || !button->isEnabled())
    return false;
  button->Push();
  return true;
}

void SaveAsCopy::Event_Resized() {
  locks_.Apply(width(), height());
}

// ---- entry points

void SaveAsCopy::placeOnParentScreen() {
  QScreen* screen = nullptr;
  // The window activated last counts as the parent, unless it is this one. The centre of its frame
  // picks the screen; when that point lies on no screen, the primary screen is used.
  if (Window* parent = Window::LastActivated(); parent && parent != this)
    screen = QGuiApplication::screenAt(parent->frameGeometry().center());
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  resize(kWidth, kHeight);
  // Centred in the area left free by system bars, with the area's own origin added so that it
  // works on a second screen. An area of 1920 by 1080 at 0, 0 gives left 560 and top 240.
  Left(area.x() + (area.width() - kWidth) / 2);
  Top(area.y() + (area.height() - kHeight) / 2);
}

// Aims the dialog at the processor's photo. The source is made before any member changes, so a
// failure shows the file error and leaves an already open dialog as it was.
bool SaveAsCopy::ShowFromMainWindowEditor(plumoraProcessorLite& processor) {
  auto document = std::dynamic_pointer_cast<PlumoraDocument>(processor.Document);
  ExportSourceRef source = document ? ExportSource::FromProcessor(processor) : nullptr;
  if (!source) {
    FolderitemExtensions::StandardFileErrorDialog(document ? document->File : FolderItemRef(),
                                                  FolderitemExtensions::kModeOpen, nullptr, "");
    return false;
  }
  // Stays true until fieldsFromSource has filled all the fields from the new source.
  Updating = true;
  Mode = 1;
  MyPlumProc = &processor;
  // Held weakly: the dialog does not keep the document alive, and follow can tell whether the
  // processor still shows the same one.
  photo_ = processor.Document;
  const int32_t resolution = SafeInt(document->ImageOriginal()->HorizontalResolution);
  // A picture that carries no resolution is treated as 72 pixels per inch, because a 0 could not
  // convert between pixels and lengths.
  aimAt(source, resolution == 0 ? 72 : resolution);
  aimed();
  return true;
}

void SaveAsCopy::PhotoReplaced(const IDocumentRef& shown) {
  // Compares documents by identity, so a call for the photo already being exported does nothing. A
  // document that has since been destroyed locks to nil and also closes the window when another is
  // shown.
  if (SaveAsCopy* w = openWindow(); w && w->Mode == 1 && w->photo_.lock() != shown)
    w->Close();
}

void SaveAsCopy::SourceChanged(const plumoraProcessorLite& processor) {
  // Only the processor the dialog was aimed at counts; changes in another one are ignored. The
  // work is put off through askToFollow, as an edit can report many changes in a row.
  if (SaveAsCopy* w = openWindow(); w && w->source_ && w->Mode == 1 && w->MyPlumProc == &processor)
    w->askToFollow();
}

void SaveAsCopy::SourceChanged(IExportLayoutSource& layouts) {
  if (SaveAsCopy* w = openWindow(); w && w->source_ && w->Mode == 0 && w->myCombiner == &layouts)
    w->askToFollow();
}

void SaveAsCopy::LayoutsLeft(IExportLayoutSource& layouts) {
  if (SaveAsCopy* w = openWindow(); w && w->Mode == 0 && w->myCombiner == &layouts)
    w->Close();
}

// Aims the dialog at the selected page. Without a source it returns false before touching any
// state, and a source exists only if the editor had options, which the next steps rely on.
bool SaveAsCopy::ShowFromLayouts(IExportLayoutSource& layouts) {
  ExportSourceRef source = ExportSource::FromLayouts(layouts);
  if (!source)
    return false;
  Updating = true;
  Mode = 0;
  myCombiner = &layouts;
  // The editor shows its page in output mode while the dialog is open.
  layouts.myOptions()->hiRes = true;
  aimAt(source, 300);
  aimed();
  return true;
}

// Sets the source and the size model but not the fields. Callers set Mode and raise Updating
// first, and call fieldsFromSource afterwards, which fills the fields and lowers Updating again.
void SaveAsCopy::aimAt(const ExportSourceRef& source, int32_t resolution) {
  source_ = source;
  stale_ = false;
  // No estimate of this source yet.
  Filesize = kCalculating();
  OriginalResolution = resolution;
  if (Mode == 1) {
    Size.Aim(SafeInt(source->Width), SafeInt(source->Height), OriginalResolution);
  } else {
    // The page the editor shows, in pixels at that resolution.
    const PrinterSetupRef& page = App::Instance().PageSetup;
    // Without a page setup, or with a resolution of 0 or less, the page is taken to be measured at
    // 72 dots per inch, which also keeps the division below from failing.
    const double dots =
        page && page->HorizontalResolution() > 0 ? page->HorizontalResolution() : 72;
    // Converts page dots to pixels: a page 612 dots wide at 72 dots per inch, exported at 300,
    // becomes 612 * 300 / 72 = 2550 pixels wide.
    const double k = OriginalResolution / dots;
    Size.Aim(ExportSizeModel::Whole(source->Width * k), ExportSizeModel::Whole(source->Height * k),
             OriginalResolution);
  }
}

// Gathers a burst of change reports into one follow. The first starts a zero-length timer, which
// fires once control is back in the event loop; later ones find followAsked_ set and only mark the
// source stale.
void SaveAsCopy::askToFollow() {
  stale_ = true;
  if (followAsked_)
    return;
  followAsked_ = true;
  QTimer::singleShot(0, this, [this] {
    followAsked_ = false;
    // If the dialog was aimed anew in the meantime, aimAt has cleared stale_ and the source is
    // already current.
    if (stale_)
      follow();
  });
}

void SaveAsCopy::follow() {
  stale_ = false;
  if (IsClosed() || !source_)
    return;
  ExportSourceRef fresh;
  // If the processor has moved on to another document, neither branch applies, fresh stays nil and
  // the window closes.
  if (Mode == 1 && MyPlumProc && MyPlumProc->Document == photo_.lock()) {
    // A render that changed nothing (the editor resized, say) copies nothing.
    if (ExportSource::PhotoKey(*MyPlumProc) == source_->Key)
      return;
    fresh = ExportSource::FromProcessor(*MyPlumProc);
  } else if (Mode == 0 && myCombiner)
    fresh = ExportSource::FromLayouts(*myCombiner);
  // Nothing to write any more: the window goes rather than save nothing.
  if (!fresh) {
    Close();
    return;
  }
  // Only photos can stop here: a page has an empty Key, so each reported change of a page goes on
  // to the update.
  if (!fresh->Key.empty() && fresh->Key == source_->Key)
    return;
  if (fresh->Width == source_->Width && fresh->Height == source_->Height) {
    // The same size: the target the user chose stays.
    source_ = fresh;
    // The properties belong to the replaced source's metadata, so they are made again even though
    // the size stays.
    encodeProperties_ = otherSharedComponents::SaveImageProperties(source_->MetaData);
    FullUpdate();
    return;
  }
  // Another size (a crop, a turn, a page of another shape): the target
  // returns to it, as when the dialog is aimed again.
  Updating = true;
  aimAt(fresh, OriginalResolution);
  fieldsFromSource();
  FullUpdate();
}

void SaveAsCopy::fieldsFromSource() {
  // The source size goes into the fields in pixels.
  measuments.setCurrentIndex(ExportSizeModel::kPixels);
  // Set directly as well, because choosing the row that is already current emits no signal, and a
  // handler held back by Updating could not be relied on to set it.
  Size.Unit = ExportSizeModel::kPixels;
  Size.ScaleProportionally = imageDimensionsScaleProportionally.isChecked();
  encodeProperties_ = otherSharedComponents::SaveImageProperties(source_->MetaData);
  // The model is written to the fields only after its unit is set, so the numbers shown are in
  // pixels. Updating goes down once they are in.
  modelToFields();
  Updating = false;
  origInfo.Text(sourceInfoLine());
  updatenewInfo();
}

void SaveAsCopy::aimed() {
  fieldsFromSource();
  // Only a window that was not visible is placed and sized; one that is aimed again while open
  // stays where the user put it.
  const bool first = !Visible();
  if (first)
    placeOnParentScreen();
  Show();
  raise();
  activateWindow();
  FullUpdate();
  Updating = false;
}

std::string SaveAsCopy::sourceInfoLine() const {
  // Reads the size model rather than the source, so that a page is described in pixels at
  // OriginalResolution and not in the dots of its page setup.
  const int32_t w = Size.OriginalSize->Left.IntegerValue();
  const int32_t h = Size.OriginalSize->Right.IntegerValue();
  return kOriginal() + " " + Str(w) + " x " + Str(h) + " @ " + Str(OriginalResolution) + " " +
         Captions::kPixelsPerInch() + ", " + SharedZevevadOzevaru::Megapixel(w, h);
}
