/*
 * Runs the tool window that lists the borders, puts the chosen one on the selected border effect
 * and lets the user add, edit, mail and remove borders. The list in BorderStorage is the shared
 * state: adding, editing and removing change it together with the border files, and Update then
 * rebuilds the viewer and the count from it. The Updating flag mutes selection events during that
 * rebuild, so that refilling the list does not set a border. The window depends on the selected
 * effect being a border module; Update closes it otherwise.
 */
#include "borders/BorderSelector.h"

#include <QCursor>
#include <QWindow>
#include <fstream>
#include <unistd.h>

#include "borders/BorderCaptions.h"
#include "borders/BorderStorage.h"
#include "borders/EffectModuleBorder.h"
#include "borders/FrameMaker.h"
#include "borders/IBordersHost.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "engine/plumoraProcessorLite.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/OpenFileDialog.h"
#include "platform/framework/Text.h"
#include "styles/StylesCaptions.h"

namespace {

// The static bool makes the release registration happen once, on the first call. The lambda needs
// no capture because window is static too.
std::shared_ptr<BorderSelector>& shared() {
  static std::shared_ptr<BorderSelector> window;
  static const bool registered = (AddSharedWindowRelease([] { window.reset(); }), true);
  (void)registered;
  return window;
}

// Gives nil when there is no processor, when no effect is selected and when the selected effect is
// of another class, so callers need just one test.
EffectModuleBorder* selectedBorderModule() {
  plumoraProcessorLite* processor = IBordersHost::Current().Processor();
  return processor ? dynamic_cast<EffectModuleBorder*>(processor->SelectedEffect().get()) : nullptr;
}

FileTypeRef borderType() {
  if (!InternalFileTypes::PlumoraDuvidaBorder())
    InternalFileTypes::_Initialize();
  return InternalFileTypes::PlumoraDuvidaBorder();
}

// A border in the user's own border folder; those that ship with the program
// are never removed.
bool usersOwn(const BorderModuleItem& border) {
  // A border without a file, or a missing folder on either side, counts as not the user's own,
  // which keeps it from being removed or edited in place. Paths are compared because two folder
  // items can name the same folder.
  const FolderItemRef folder = border.File ? border.File->Parent() : nullptr;
  const FolderItemRef own = BorderStorage::UsersCustomBorderFolder;
  return folder && own && folder->NativePath() == own->NativePath();
}

// A new border of the user's own with everything of the border but its
// identity and file; nil when its frame picture cannot be read.
BorderModuleItemRef ownCopyOf(BorderModuleItem& border) {
  // Noted before Image() can load the picture, so that the end of the function lets go only of a
  // frame this call brought in. The copy holds its own reference and keeps the picture.
  const bool inMemory = border.hasHighRes();
  PictureRef frame = border.Image();
  if (!frame)
    return nullptr;
  // The constructor supplies the new ID, the date and CreatedWith, so these are left out of the
  // copying below. File stays nil until GenerateFile.
  auto own = std::make_shared<BorderModuleItem>();
  own->Name = border.Name;
  own->Type = border.Type;
  own->ImageLeft = border.ImageLeft;
  own->ImageTop = border.ImageTop;
  own->ImageWidth = border.ImageWidth;
  own->ImageHeight = border.ImageHeight;
  own->Category = border.Category;
  own->Creator = border.Creator;
  own->ContactLink = border.ContactLink;
  own->Preview = border.Preview;
  own->Image(frame);
  if (!inMemory)
    border.DischargeHighRes();
  return own;
}

std::string withFileName(const std::string& text, const std::string& name) {
  return Localization::ReplacePlaceholder(text, "<filename>", name);
}

std::string withReason(const std::string& text, const std::string& name,
                       const std::string& reason) {
  // The name goes in first, so a "<filename>" that happens to stand in the reason is left as it
  // is.
  return Localization::ReplacePlaceholder(withFileName(text, name), "<reason>", reason);
}

// The memory the program has in use, in bytes.
double memoryInUse() {
  // The first two numbers in statm are the total and the resident size in pages: 25600 resident
  // pages of 4096 bytes make 104857600. If the file cannot be read, the result is 0.
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void logMemory(double since, const char* what) {
  const double grown = memoryInUse() - since;
  qDebug("%s/%s%s", Format(grown, "-0").c_str(),
         FolderitemExtensions::AsFileSize(grown, ".00").c_str(), what);
}

} // namespace

// A closed window is replaced by a new one, not opened again, so a reference from an earlier call
// must not be kept across a close.
BorderSelector& BorderSelector::Instance() {
  std::shared_ptr<BorderSelector>& window = shared();
  if (!window || window->IsClosed()) {
    window = std::make_shared<BorderSelector>();
    window->OpenNow();
  }
  return *window;
}

BorderSelector* BorderSelector::Existing() {
  const std::shared_ptr<BorderSelector>& window = shared();
  return window && !window->IsClosed() ? window.get() : nullptr;
}

BorderSelector::BorderSelector() : ifkWindow(nullptr), ifkSegmentView1(nullptr) {
  setWindowFlag(Qt::Tool, true);
  UpdateTitle(kBorderSelector());
  MinimizeButton(false);
  MaximizeButton(false);
  CloseButton(true);
  Resizeable = true;
  MinWidth(64);
  MinHeight(64);
  MaxWidth(32000);
  MaxHeight(32000);
  resize(kWidth, kHeight);
  // The viewer and the segment strip become children of this widget, so it has to exist before
  // them.
  setCentralWidget(new QWidget(this));
  myViewer_ = IBorderBrowser::Make(centralWidget());
  ifkSegmentView1.setParent(centralWidget());
  ifkSegmentView1.Action = [this](const SegmentViewPieceRef& s) { ifkSegmentView1_Action(s); };
  ifkSegmentView1.Size(2);
  ifkSegmentView1.Style(2);
  ifkSegmentView1.Mode = 2;
  ifkSegmentView1.TextFont = "SmallSystem";
  ifkSegmentView1.TextSize = 0;
  ifkSegmentView1.setFocusPolicy(Qt::TabFocus);
  // The strip's segments are there before the first refill sets the count.
  ifkSegmentView1_Open();
  myViewer_->SelectionChanged = [this] { myViewer_SelectionChanged(); };
  myViewer_->ConstructContextualMenu = [this](const MenuItemRef& base, int x, int y) {
    return myViewer_ConstructContextualMenu(base, x, y);
  };
  myViewer_->ContextualMenuAction = [this](const MenuItemRef& chosen) {
    return myViewer_ContextualMenuAction(chosen);
  };
  placeControls();
  for (const char* name :
       {"WindowMinimize", "WindowZoom", "FileClose", "ViewHideToolbar", "EditSpecialCharacters"}) {
    const std::string item = name;
    // The name is captured by value because the handler runs long after the loop has ended. The
    // last return serves the one name not tested for.
    AddMenuHandler(item, [this, item](MenuItem&) {
      if (item == "WindowMinimize")
        return WindowMinimize();
      if (item == "WindowZoom")
        return WindowZoom();
      if (item == "FileClose")
        return FileClose();
      if (item == "ViewHideToolbar")
        return ViewHideToolbar();
      return EditSpecialCharacters();
    });
  }
  if (QWidget* main = IBordersHost::Current().MainWindow()) {
    // Asking for winId makes Qt create the native window; before that windowHandle() can be null
    // and no transient parent could be set.
    winId();
    if (windowHandle() && main->window()->windowHandle())
      windowHandle()->setTransientParent(main->window()->windowHandle());
  }
}

BorderSelector::~BorderSelector() = default;

void BorderSelector::placeControls() {
  // Before the first layout the central widget may have no size, and the window's own size stands
  // in. The strip is a pixel wider on both sides, so its end borders fall outside: for w = 300 it
  // runs from -1 to 301.
  const int w = centralWidget()->width() > 0 ? centralWidget()->width() : width();
  const int h = centralWidget()->height() > 0 ? centralWidget()->height() : height();
  myViewer_->Widget()->setGeometry(0, 0, w, h - kSegmentHeight);
  ifkSegmentView1.setGeometry(-1, h - kSegmentHeight, w + 2, kSegmentHeight);
}

void BorderSelector::Event_Resized() {
  placeControls();
}

void BorderSelector::Event_Open() {
  myViewer_->Mode(0);
  myViewer_->IconSize(64);
  myViewer_->UseFocusRing(false);
  myViewer_->AllowMultiSelect(false);
  // The window's current dimensions serve as the default when none are stored. The controls are
  // placed again at the end because the size may have changed.
  Dimensions(IBordersHost::Current().PreferenceValue(kDimensionsKey, Dimensions()).StringValue());
  myViewer_->Mode(0);
  myViewer_->hAlignColumns(true);
  placeControls();
}

// Stores the dimensions under the key Event_Open reads. Returning false lets the close go on.
bool BorderSelector::Event_CancelClose(bool) {
  IBordersHost& host = IBordersHost::Current();
  host.BorderSelectorOpen(false);
  host.SetPreferenceValue(kDimensionsKey, Dimensions());
  host.SynchronizePreferences();
  return false;
}

// The argument is not used: Update finds the module through the processor. The window is hidden
// during the refill and then grows out of a 30 by 30 square centred on the pointer; a pointer at
// (500, 300) gives top 285 and left 485.
void BorderSelector::Choose(EffectModuleBorder*) {
  IBordersHost::Current().BorderSelectorOpen(true);
  Hide();
  Update();
  // Update closes the window when the selected effect is no border module.
  if (IsClosed())
    return;
  const QPoint pointer = QCursor::pos();
  Animate(5, 1, pointer.y() - 15, pointer.x() - 15, 30, 30);
  Show();
}

void BorderSelector::Update() {
  // Clearing and refilling the viewer can raise selection events, which myViewer_SelectionChanged
  // drops while this is set. It must be cleared again on both paths below.
  Updating = true;
  myViewer_->RemoveAllItems();
  if (EffectModuleBorder* module = selectedBorderModule()) {
    std::string selectedName;
    // Count() is used as the highest index, not as the number of borders, hence the <= here and
    // the + 1 in the caption: 11 means 12 borders.
    for (int32_t i = 0; i <= BorderStorage::Count(); ++i) {
      const BorderModuleItemRef& border = BorderStorage::item[static_cast<size_t>(i)];
      IBorderBrowser::Entry entry;
      entry.Name = border->Name;
      entry.image = border->Preview ? border->Preview->PictureValue() : nullptr;
      entry.item = border;
      entry.Selected = border == module->selectedBorder;
      if (entry.Selected)
        selectedName = border->Name;
      myViewer_->AddItem(entry);
    }
    myViewer_->Update();
    myViewer_->HighLightItem(selectedName, false);
  } else {
    Close();
  }
  Updating = false;
  if (ifkSegmentView1.Segment.size() > 1) {
    // Built from the localized text each time, because the placeholder is gone from the caption
    // once it has been filled in.
    ifkSegmentView1.Segment[1]->Caption = Localization::ReplacePlaceholder(
        kBorderCount(), "<x>", std::to_string(BorderStorage::Count() + 1));
    ifkSegmentView1.update();
  }
}

void BorderSelector::myViewer_SelectionChanged() {
  if (Updating)
    return;
  EffectModuleBorder* module = selectedBorderModule();
  if (!module)
    return;
  const BorderModuleItemRef chosen =
      myViewer_->SelectedCount() > 0 ? myViewer_->SelectedItem(0) : nullptr;
  // With nothing selected the module is handed nil. The check that follows asks HasFrameBytes
  // first, because a border without a frame picture also gives a nil Image but has no failure to
  // report.
  module->SetBorder(chosen);
  // A frame that cannot be drawn leaves the photo as it was; the user learns why.
  if (chosen && chosen->HasFrameBytes() && !chosen->Image())
    MsgBox(withReason(kErrorDrawingBorder(), chosen->Name, chosen->LastFailure));
  IBordersHost& host = IBordersHost::Current();
  if (plumoraProcessorLite* processor = host.Processor())
    processor->UpdatePreview(false);
  host.SetDirty(true);
}

bool BorderSelector::myViewer_ConstructContextualMenu(const MenuItemRef& base, int, int) {
  if (myViewer_->SelectedCount() < 1)
    return false;
  // The tag, not the localized text, is what myViewer_ContextualMenuAction compares, so both
  // methods must use the same tags. Separators get none.
  const auto add = [&base](const std::string& text, const std::string& tag, bool enabled = true) {
    MenuItemRef item = MenuItem::Create(text);
    if (!tag.empty())
      item->Tag = Variant(tag);
    item->Enabled = enabled;
    base->Append(item);
  };
  add(kEditBorder(), "EDIT");
  add("-", "");
  add(BorderCaptions::kShare1ClickViaEmail(), "SHARE");
  add("-", "");
  const BorderModuleItemRef border = myViewer_->SelectedItem(0);
  add(BorderCaptions::kEditClear(), "REMOVE", border && usersOwn(*border));
  return true;
}

bool BorderSelector::myViewer_ContextualMenuAction(const MenuItemRef& chosen) {
  const BorderModuleItemRef border =
      myViewer_->SelectedCount() > 0 ? myViewer_->SelectedItem(0) : nullptr;
  if (!chosen || !border)
    return false;
  const std::string tag = chosen->Tag.StringValue();
  if (tag == "EDIT") {
    editBorder(border);
  } else if (tag == "SHARE") {
    if (border->File)
      FolderitemExtensions::SendViaEmailTellingWhy(
          *border->File, IBordersHost::Current().usersEmailApp(), kemailBorder());
  } else if (tag == "REMOVE") {
    // Checked again here, so removal does not rest on the menu item's enabled state alone.
    if (usersOwn(*border))
      removeBorder(border);
  } else {
    return false;
  }
  return true;
}

void BorderSelector::editBorder(const BorderModuleItemRef& border) {
  qDebug("Entering Edit");
  const double before = memoryInUse();
  // A built-in border is never written: its edit is saved as the user's own
  // border, a new one in the user's folder, and the built-in one stays as it was.
  const bool builtIn = !usersOwn(*border);
  // A frame that cannot be read gives no copy, and then the editor is not opened. A nil result
  // from the editor likewise skips saving, and only the list is refreshed.
  const BorderModuleItemRef subject = builtIn ? ownCopyOf(*border) : border;
  const BorderModuleItemRef edited = subject ? FrameMaker::Edit(subject, this) : nullptr;
  logMemory(before, " Edited Border");
  if (edited) {
    if (builtIn)
      edited->GenerateFile();
    // Save can return false with an empty message when its write check has already shown a dialog,
    // so the message and not the result decides about the box below. The frame is let go only
    // after Save has had its use of it.
    const bool saved = edited->Save();
    logMemory(before, " Saved Border");
    if (!edited->LastErrorMessage.empty())
      MsgBox(kErrorSavingBorder() + edited->LastErrorMessage);
    edited->DischargeHighRes();
    logMemory(before, " Discharged HighResolution");
    // Only a copy is new to the list, and it joins only once its file is written; a border of the
    // user's own is listed already.
    if (builtIn && saved)
      BorderStorage::item.push_back(edited);
  }
  Update();
  logMemory(before, " Updated Interface");
}

void BorderSelector::removeBorder(const BorderModuleItemRef& border) {
  MessageDialog dialog;
  dialog.Icon = MessageDialog::GraphicCaution;
  dialog.Message = withFileName(kDelete1ClickMessage(), border->Name);
  dialog.Explanation = kDelete1ClickExplaination();
  dialog.ActionButton.Caption = BorderCaptions::kEditClear();
  dialog.CancelButton.Caption = StylesCaptions::kCancel();
  dialog.CancelButton.Visible = true;
  // The dialog returns the address of the button pressed, so anything but the action button leaves
  // the border alone.
  if (dialog.ShowModalWithin(this) != &dialog.ActionButton)
    return;
  // A border whose file stays where it was stays listed.
  const std::string why =
      border->File ? FolderitemExtensions::MoveToTrash(*border->File) : std::string();
  // An empty reason means the file was moved, or that the border had no file, in which case it is
  // just taken off the list.
  if (why.empty())
    BorderStorage::Remove(border);
  else
    MsgBox(withFileName(kErrorRemovingBorder(), border->Name) + why);
  Update();
}

void BorderSelector::addBorder() {
  const FileTypeRef type = borderType();
  // The dialog offers border files and pictures together. A border file is moved into the user's
  // folder, while anything else goes to FrameMaker as the start of a new border.
  const std::string filter = type + ImagesReadableMac::All() + ImagesWritableMac::All();
  const FolderItemRef file = GetOpenFolderItem(filter, kSelectMessage(), this);
  if (!file)
    return;
  if (FolderitemExtensions::isFileType(file, type)) {
    // Only a border whose frame can be drawn is moved in, and only the file the
    // move made is read; a failed move adds nothing.
    BorderModuleItem read;
    if (!read.LoadDrawable(file)) {
      MsgBox(withReason(kErrorReadingBorder(), file->Name(), read.LastFailure));
      return;
    }
    const FolderItemRef moved =
        FolderitemExtensions::MoveInto(file, BorderStorage::UsersCustomBorderFolder);
    if (moved)
      BorderStorage::Add(moved);
    else
      MsgBox(withFileName(kErrorAddingBorder(), file->Name()));
  } else if (const BorderModuleItemRef made = FrameMaker::Create(file, this)) {
    // Save writes to File when given no target, so the file has to be chosen first. The border is
    // listed only if it was written.
    made->GenerateFile();
    if (made->Save())
      BorderStorage::item.push_back(made);
    else if (!made->LastErrorMessage.empty())
      MsgBox(kErrorSavingBorder() + made->LastErrorMessage);
  }
  Update();
}

void BorderSelector::ifkSegmentView1_Open() {
  ifkSegmentView1.AddSegment(kAddNew(), nullptr, Variant());
  ifkSegmentView1.Segment[0]->Width = 124;
  ifkSegmentView1.AddSegment(kBorderCount(), nullptr, Variant());
  // This segment only shows the count. Its caption keeps the unfilled placeholder until Update
  // sets it.
  ifkSegmentView1.Segment[1]->Unclickable = true;
}

void BorderSelector::ifkSegmentView1_Action(const SegmentViewPieceRef& segment) {
  // The segment is recognised by its caption, so the caption set in ifkSegmentView1_Open must stay
  // the same text.
  if (segment && segment->Caption == kAddNew())
    addBorder();
}
