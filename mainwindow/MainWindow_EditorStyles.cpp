// The editor's styles bar and its style commands: saving the stacks as a new
// style, the previous photo's stacks, clearing them, and the stacks through
// the clipboard.
#include "engine/StyleDataFormat.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/Clipboard.h"
#include "styles/IStylesHost.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "styles/oneClickEditor.h"

void MainWindow::updateStylesList() {
  // The bar is made in openEditorView; before that there is no list to update.
  if (stylesBar_)
    stylesBar_->updateStylesList();
}

std::string MainWindow::PhotoEditorStyleData() {
  return HasDocument() ? myProcessor().StyleData() : std::string();
}

bool MainWindow::_FileSaveStyleAs_Action() {
  auto style = std::make_shared<RuzUvozoRididi>();
  style->Creator = IStylesHost::Current().usersFullName();
  style->ContactLink = IStylesHost::Current().usersContactLink();
  style->StyleData = myProcessor().StyleData();
  style->Category = RuzUvozoRididiStorage::kUsersCategory;
  const RuzUvozoRididiRef saved =
      oneClickEditor::edit1Click(style, oneClickEditor::kTitleCreateRuzUvozoRididi(), this);
  // Null comes back when the dialog gives no style, and Add may refuse one; in both cases the bar
  // stays as it was.
  if (!saved || !RuzUvozoRididiStorage::Add(saved))
    return true;
  // The category is taken from the saved style, which the dialog may have changed. It is set
  // before the list is rebuilt, so that the new style's category is the one listed.
  myStylesBar().selectedCategory = saved->Category;
  RuzUvozoRididiStorage::currentCategory = saved->Category;
  updateStylesList();
  // The rebuilt list may place the style anywhere, so it is found again by its ID. Entries whose
  // tag is no style cast to null and are passed over.
  for (int32_t i = 0; i < myStylesBar().Count(); ++i) {
    const auto s = std::dynamic_pointer_cast<RuzUvozoRididi>(
        myStylesBar().item[static_cast<size_t>(i)].Tag.ObjectValue());
    if (s && s->ID == saved->ID) {
      myStylesBar().SelectedItem = i;
      break;
    }
  }
  myStylesBar().Update();
  return true;
}

// Replaces all stacks as one undo step. The old data is recorded first, and stack 0 is chosen
// before the controls are updated, so they show the foreground with its blending enabled.
void MainWindow::applyStyleData(const std::string& data) {
  UndoGizmo().Add("ProcessorStack", Variant(myProcessor().StyleData()));
  UndoGizmo().Store(false);
  myProcessor().StyleData(data);
  myProcessor().ChangeStack(0);
  updateProcessorRelatedInterfaceElements(true);
  SetDirty(true);
}

bool MainWindow::_FileApplyLastStyle_Action() {
  applyStyleData(LastStyle);
  return true;
}

bool MainWindow::_EditClearStyle_Action() {
  UndoGizmo().Add("ProcessorStack", Variant(myProcessor().StyleData()));
  // Both entries go into the one step closed by Store, so a single undo covers the stacks and the
  // selected style. Unlike PerformRewind, this command leaves crop, rotation, flip and orientation
  // alone.
  UndoGizmo().Add("OneClickSelection", Variant(myStylesBar().SelectedItem));
  UndoGizmo().Store(false);
  myProcessor().Reset();
  updateProcessorRelatedInterfaceElements(true);
  SetDirty(true);
  return true;
}

bool MainWindow::_EditCopyStyle_Action() {
  Clipboard c;
  // The same type that editorCopy adds beside the picture, here on its own.
  c.AddRawData(myProcessor().StyleData(), "ppPs");
  return true;
}

bool MainWindow::_EditPasteStyle_Action() {
  Clipboard c;
  if (!c.RawDataAvailable("ppPs"))
    return true;
  const std::string data = c.RawData("ppPs");
  // Data the style-data reader refuses records and changes nothing.
  StyleDataFormat::Parsed parsed;
  std::string error;
  // The parsed result serves only as a test; the clipboard's text itself is applied. Data that
  // parses but lacks the right header is refused as well, with no error text to log.
  if (!StyleDataFormat::Parse(data, parsed, error) || !parsed.headerMatches) {
    qWarning("Paste Style: the clipboard holds no style data%s%s", error.empty() ? "" : ": ",
             error.c_str());
    return true;
  }
  applyStyleData(data);
  return true;
}
