// The window's clipboard and selection commands: in the editor the picture
// and its stacks out, a picture in as the Overlay module's, the text effect's
// own; in the browser the selected files out and a file copied in.
#include <QMimeData>
#include <filesystem>
#include <fstream>

#include "app/ProgressDialog.h"
#include "app/menus/CleanOnQuit.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "effects/color/EffectModuleOverlay.h"
#include "graphics/CGImage.h"
#include "graphics/CGImageDestination.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Keyboard.h"
#include "text/EffectModuleText.h"

namespace {

constexpr const char* kClipboardPictureName = "FromClipboard.jpg";
constexpr float kClipboardPictureQuality = 0.8f;

// Encodes the picture in memory. The result is empty both when no image can be made from the
// picture and when the encoder gives no data.
std::string tiffOf(const PictureRef& picture) {
  const CGImagePtr image = CGImage::CreateWithRBPicture(picture, 0);
  if (!image)
    return {};
  CGImageDestination d;
  d.Add(image);
  const CFDataPtr data = d.GetCFData("public.tiff", 1.0f);
  return data ? data->StringValue() : std::string();
}

// Copies source to a new file target; false when target exists or the copy fails.
bool copyExclusive(const FolderItem& source, const FolderItem& target, std::string& why) {
  std::ifstream in(source.NativePath(), std::ios::binary);
  if (!in) {
    why = "The file could not be read.";
    return false;
  }
  // The x mode makes fopen fail if the file exists. A file that appears under this name after the
  // caller's own test is therefore not overwritten.
  std::FILE* out = std::fopen(target.NativePath().c_str(), "wbx");
  if (!out) {
    why = "The copy could not be created.";
    return false;
  }
  char buffer[1 << 16];
  bool ok = true;
  // The last read usually comes up short and ends the loop, but gcount still tells how much
  // arrived. A file of 100000 bytes is read as 65536 and then 34464. An empty file gives 0 bytes,
  // writes nothing and leaves an empty copy.
  while (in) {
    in.read(buffer, sizeof buffer);
    const std::streamsize n = in.gcount();
    if (n > 0 && std::fwrite(buffer, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n))
      ok = false;
  }
  // fclose writes out what is still buffered, so a full disk may show up only here. bad() reports
  // a real read error, whereas reaching the end of the file sets other flags.
  if (std::fclose(out) != 0 || in.bad())
    ok = false;
  if (!ok) {
    // The partial copy is removed; it is this function's own file, since the open above refuses an
    // existing one. With the error code passed, a failed removal doesn't throw.
    std::error_code ec;
    std::filesystem::remove(target.NativePath(), ec);
    why = "The copy could not be written.";
  }
  return ok;
}

// Every item of the browser selected, or none.
void selectInBrowser(MainWindow& w, bool all) {
  multiViewFileBrowser& browser = w.imageBrowser();
  if (all)
    browser.SelectAll();
  else
    browser.UnselectAll();
}

} // namespace

// Null unless the editor pane shows and the selected effect is a text module. The pointer owns
// nothing: it is good only while the processor keeps that effect, so callers use it at once and
// don't store it.
EffectModuleText* MainWindow::editorText() const {
  if (DisplayPane != 1)
    return nullptr;
  return dynamic_cast<EffectModuleText*>(myProcessor().SelectedEffect().get());
}

// Needs a selected effect, as m is used without a test; callers make sure through editorText(). It
// stores the settings as they are now, so it must run before the text is changed. The key has the
// form the effect panel's value changes use: on stack 0 it is "EffectChanged:0" followed by the
// module's ID.
void MainWindow::recordTextStep() {
  const effectModuleRef m = myProcessor().SelectedEffect();
  UndoGizmo().Add("EffectChanged:" + std::to_string(myProcessor().CurrentStack) + m->ID,
                  Variant(m->Settings()));
  UndoGizmo().Store(false);
}

bool MainWindow::editorCopy() {
  if (EffectModuleText* text = editorText()) {
    recordTextStep();
    text->myTextEngine->Copy();
    return true;
  }
  const PlumoraDocumentRef doc = Document();
  if (!doc)
    return true;
  PictureRef picture;
  // With Shift held the document's image is processed anew, behind a progress window; otherwise
  // the preview already rendered is copied.
  if (Keyboard::AsyncShiftKey()) {
    ProgressDialog::Instance().Show(kProgressGeneric(), static_cast<::Window*>(nullptr));
    picture = myProcessor().Process(doc->Image(), true);
    ProgressDialog::Instance().close();
  } else if (doc->PreviewAfter) {
    picture = doc->PreviewAfter->Clone();
  }
  Clipboard c;
  if (picture) {
    c.AddRawData(tiffOf(picture), "TIFF");
    c.Picture(picture);
  }
  // Added even when there is no picture, so the stacks can still be pasted with
  // _EditPasteStyle_Action, which reads this same type.
  c.AddRawData(myProcessor().StyleData(), "ppPs");
  return true;
}

bool MainWindow::editorPaste() {
  if (EffectModuleText* text = editorText()) {
    recordTextStep();
    text->myTextEngine->Paste();
    SetDirty(true);
    MyDisplay().Repaint();
    return true;
  }
  Clipboard c;
  const PictureRef picture = c.PictureAvailable() ? c.Picture() : nullptr;
  plumoraProcessorLite& processor = myProcessor();
  const effectModuleRef found = processor.ItemVIaID(EffectModuleOverlay::kModuleID);
  auto* overlay = dynamic_cast<EffectModuleOverlay*>(found.get());
  // All three are checked before the file is written, so a paste that can't work leaves no trace.
  if (!picture || !overlay || !Document())
    return true;
  // The picture is saved before anything is recorded or changed; the module
  // takes it as it is, without reading the file back.
  const FolderItemRef file = CleanOnQuit::Child(kClipboardPictureName);
  if (!file || !otherSharedComponents::SaveImage(picture, file, nullptr, kClipboardPictureQuality))
    return true;
  // The stacks are read before the overlay changes them but recorded only after it has taken the
  // picture. A refused picture thus leaves no undo step.
  const std::string before = processor.StyleData();
  overlay->SetAsMyPicture(file, picture);
  if (overlay->overlayPictureFile != file)
    return true;
  UndoGizmo().Add("ProcessorStack", Variant(before));
  UndoGizmo().Store(false);
  overlay->Enabled(true);
  // The order matters: the overlay is moved to position 0 first, and only then does index 0 mean
  // the overlay for the processor and the panel.
  processor.ChangeItemOrder(processor.ItemPositionViaID(EffectModuleOverlay::kModuleID), 0);
  processor.SelectEffect(0);
  AdvancedPanel().selectedEffect = 0;
  updateProcessorRelatedInterfaceElements(true);
  SetDirty(true);
  return true;
}

bool MainWindow::browserCopy() {
  QStringList urls;
  std::string names;
  for (const Variant& v : imageBrowser().SelectedItems()) {
    const auto item = v.As<browserItem>();
    const FolderItemRef file = item ? item->item.As<FolderItem>() : nullptr;
    // Selected entries that stand for no file are skipped.
    if (!file)
      continue;
    urls << QString::fromStdString(file->URLPath());
    names += (names.empty() ? "" : "\r") + file->Name();
  }
  // Returning before the clipboard is opened leaves its present content alone when no file is
  // selected.
  if (urls.isEmpty())
    return true;
  Clipboard c;
  // Two forms of the same list: the URLs, each ended by CR LF, and the plain names parted by CR,
  // as in "a.jpg\rb.jpg".
  c.AddRawData((urls.join("\r\n") + "\r\n").toStdString(), "furl");
  c.SetText(names);
  return true;
}

bool MainWindow::browserPaste() {
  Clipboard c;
  if (!c.RawDataAvailable("furl"))
    return true;
  // Any run of CR and LF parts the entries, and empty ones are dropped, so the closing CR LF that
  // browserCopy writes adds no extra entry.
  const QStringList lines = QString::fromStdString(c.RawData("furl"))
                                .split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
  if (lines.isEmpty())
    return true;
  // Of several files on the clipboard, the first is copied.
  const FolderItemRef source = FolderItem::FromURL(lines.front().trimmed().toStdString());
  if (!source || !source->Exists())
    return true;
  FolderItemRef folder;
  // The current view is either a folder itself or a browser item that stands for one; anything
  // else ends the command below.
  const Variant& view = imageBrowser().currentView;
  if (const auto f = view.As<FolderItem>())
    folder = f;
  else if (const auto b = view.As<browserItem>())
    folder = b->File();
  if (!folder || !folder->Directory())
    return true;
  // A taken name becomes "name-1.ext", "name-2.ext", ... ("name-1" without an extension).
  const std::string stem = FolderitemExtensions::FileNameWithoutExtension(*source);
  // A name equal to its stem has no extension; ext then stays empty and no dot is added to the
  // numbered name.
  const std::string ext =
      source->Name() == stem ? std::string() : FolderitemExtensions::FileExtension(*source);
  FolderItemRef target = folder->Child(source->Name());
  for (int n = 1; target && target->Exists(); ++n)
    target = folder->Child(stem + "-" + std::to_string(n) + (ext.empty() ? "" : "." + ext));
  if (!target)
    return true;
  std::string why;
  if (!copyExclusive(*source, *target, why)) {
    FolderitemExtensions::StandardFileErrorDialog(target, 1, this, why);
    return true;
  }
  // Showing the current view again brings the new file into the list.
  imageBrowser().DisplayItem(imageBrowser().currentView);
  return true;
}

// Cuts text only, and returns false when no text effect is selected in the editor, where the
// window's other edit commands return true.
bool MainWindow::_EditCut_Action() {
  EffectModuleText* text = editorText();
  if (!text)
    return false;
  recordTextStep();
  text->myTextEngine->Cut();
  SetDirty(true);
  MyDisplay().Repaint();
  return true;
}

// DisplayPane is 0 for the browser, 1 for the editor and 2 for the combiner, which has nothing to
// copy here.
bool MainWindow::_EditCopy_Action() {
  if (DisplayPane == 0)
    return browserCopy();
  if (DisplayPane == 1)
    return editorCopy();
  return true;
}

bool MainWindow::_EditPaste_Action() {
  if (DisplayPane == 0)
    return browserPaste();
  if (DisplayPane == 1)
    return editorPaste();
  if (DisplayPane == 2) {
    Clipboard clip;
    if (clip.PictureAvailable()) {
      // The item is added first, so the list and the page are then brought up to date with it
      // included.
      myCombiner().appendCombinerItemRef(CombinerItemRef::createWithPicture(clip.Picture()));
      myCombiner().updatelistboxlist();
      myCombiner().PageChanged();
    }
  }
  return true;
}

bool MainWindow::_EditRemove_Action() {
  if (EffectModuleText* text = editorText()) {
    recordTextStep();
    text->myTextEngine->Clear();
    SetDirty(true);
  }
  return true;
}

bool MainWindow::_EditSelectAll_Action() {
  if (EffectModuleText* text = editorText()) {
    text->myTextEngine->SelectAll();
    MyDisplay().Repaint();
  } else if (DisplayPane == 0) {
    selectInBrowser(*this, true);
  } else if (DisplayPane == 2) {
    myCombiner().SelectAll();
  }
  return true;
}

bool MainWindow::_EditSelectNone_Action() {
  if (DisplayPane == 0)
    selectInBrowser(*this, false);
  else if (DisplayPane == 2)
    myCombiner().UnselectAll();
  return true;
}
