/*
 * Runs the modal window in which one 1-Click style is edited. edit1Click builds the window, fill
 * copies the style into the controls and the processor, and exec waits for Save or Cancel. Until
 * Save, edits live only in the controls, in Preview and in updatedStyleData, so the style itself
 * stays unchanged. Save moves them into the same style object, writes its file and answers with
 * that object through rvalue.
 */
#include "styles/oneClickEditor.h"

#include <QShowEvent>
#include <limits>

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/Screen.h"
#include "styles/IStylesHost.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "styles/StylesCaptions.h"

namespace {

// The well shows the preview fitted 16 pixels inside it each way.
constexpr int kWellInset = 16;

} // namespace

RuzUvozoRididiRef oneClickEditor::edit1Click(const RuzUvozoRididiRef& style,
                                             const std::string& title, QWidget* parent) {
  oneClickEditor window(parent);
  window.fill(style, title);
  CentreOnScreenOf(window, parent);
  window.exec();
  return window.rvalue;
}

oneClickEditor::oneClickEditor(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setFixedSize(kWidth, kHeight);

  PagePanel1.addTab(&informationPage, QString::fromStdString(StylesCaptions::kInformationHeader()));
  PagePanel1.addTab(&contactPage, QString::fromStdString(StylesCaptions::kContactHeader()));
  PagePanel1.setCurrentIndex(0);

  const std::string labels[4] = {StylesCaptions::kName(), StylesCaptions::kDescription(),
                                 StylesCaptions::kCreatorName(), StylesCaptions::kContactLink()};
  for (size_t i = 0; i < sttext.size(); ++i) {
    sttext[i].setText(QString::fromStdString(labels[i]));
    sttext[i].setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // Bounds are given in window coordinates. Controls on a page only get their parent here, since
  // the page's place in the panel is not known before the window is shown.
  for (const ControlRow& r : controlRows()) {
    r.control->setParent(r.page ? r.page : this);
    if (!r.page)
      r.control->setGeometry(r.bounds);
  }
  UpdateButton.setText(QString::fromStdString(StylesCaptions::kUpdate()));
  UpdateButton.setToolTip(QString::fromStdString(kUpdateHelpTag()));
  ifkCancel.setText(QString::fromStdString(StylesCaptions::kCancel()));
  ifkSaveButton.setText(QString::fromStdString(StylesCaptions::kSave()));
  ifkSaveButton.setDefault(true);
  ifkSaveButton.setEnabled(false);
  // A focused button with auto-default would take over the Enter key, which is meant for Save.
  UpdateButton.setAutoDefault(false);
  ifkCancel.setAutoDefault(false);

  // Tab moves on to the next control instead of putting a tab into the text.
  description.setTabChangesFocus(true);
  // QLineEdit cuts text at 32767 characters by default, and a longer name or contact from a file
  // would then be saved shortened.
  for (QLineEdit* field : {&name, &creatorsname, &creatorsContact})
    field->setMaxLength(std::numeric_limits<int>::max());
  // The rows are added before the signals are connected, so filling the menu does not count as an
  // edit.
  Event_Open();

  for (QLineEdit* field : {&name, &creatorsname, &creatorsContact})
    connect(field, &QLineEdit::textChanged, this, &oneClickEditor::edited);
  connect(&description, &QPlainTextEdit::textChanged, this, &oneClickEditor::edited);
  connect(&categoryMenu, &QComboBox::currentIndexChanged, this, &oneClickEditor::edited);
  connect(&ifkSaveButton, &QPushButton::clicked, this, &oneClickEditor::ifkSaveButton_Action);
  connect(&ifkCancel, &QPushButton::clicked, this, &oneClickEditor::ifkCancel_Action);
  connect(&UpdateButton, &QPushButton::clicked, this, &oneClickEditor::UpdateButton_Action);
  connect(&ImageWell1, &ImageWell::MouseDown, this, &oneClickEditor::ImageWell1_MouseDown);
}

oneClickEditor::~oneClickEditor() = default;

std::vector<oneClickEditor::ControlRow> oneClickEditor::controlRows() {
  return {
      {&ImageWell1, nullptr, {67, 14, 266, 200}},
      {&PagePanel1, nullptr, {-1, 223, 403, 216}},
      {&sttext[0], &informationPage, {0, 263, 100, 20}},
      {&name, &informationPage, {112, 262, 268, 22}},
      {&sttext[1], &informationPage, {0, 289, 100, 20}},
      {&description, &informationPage, {20, 313, 360, 111}},
      {&sttext[2], &contactPage, {-1, 263, 100, 20}},
      {&creatorsname, &contactPage, {112, 262, 268, 22}},
      {&sttext[3], &contactPage, {0, 295, 100, 20}},
      {&creatorsContact, &contactPage, {112, 295, 268, 22}},
      {&categoryMenu, &contactPage, {112, 327, 144, 20}},
      {&UpdateButton, nullptr, {19, 451, 80, 20}},
      {&ifkCancel, nullptr, {208, 451, 80, 20}},
      {&ifkSaveButton, nullptr, {300, 451, 80, 20}},
  };
}

void oneClickEditor::placePageControls() {
  // Both pages lie at the same place in the panel; the shown one has been laid out.
  const QPoint origin = PagePanel1.currentWidget()->mapTo(this, QPoint(0, 0));
  // With a page origin of (0, 250), for example, the name field's (112, 262) becomes (112, 12)
  // within its page.
  for (const ControlRow& r : controlRows())
    if (r.page)
      r.control->setGeometry(r.bounds.translated(-origin));
  pagesPlaced = true;
}

void oneClickEditor::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Done at the first show only, so showing the window again does not move the focus or the
  // selection.
  if (!pagesPlaced) {
    placePageControls();
    name.setFocus();
    name.selectAll();
  }
}

void oneClickEditor::Event_Open() {
  // CategoryCount is the highest number, not a count, hence the <=: 5 gives six rows, and -1
  // before the catalogue is loaded gives none.
  for (int32_t i = 0; i <= RuzUvozoRididiStorage::CategoryCount(); ++i)
    categoryMenu.AddRow(RuzUvozoRididiStorage::CategoryName[static_cast<size_t>(i)]);
  categoryMenu.ListIndex(-1);
}

void oneClickEditor::fill(const RuzUvozoRididiRef& style, const std::string& title) {
  setWindowTitle(QString::fromStdString(title.empty() ? kTitleEditRuzUvozoRididi() : title));
  // Setting the controls below fires their change signals; the flag keeps edited from enabling
  // Save for them.
  updating = true;
  my1Click = style;
  // A category without a row leaves none selected, and Save then keeps it.
  categoryMenu.ListIndex(
      style->Category >= 0 && style->Category < categoryMenu.ListCount() ? style->Category : -1);
  name.setText(QString::fromStdString(style->Name));
  description.setPlainText(QString::fromStdString(style->Description));
  creatorsname.setText(QString::fromStdString(style->Creator));
  creatorsContact.setText(QString::fromStdString(style->ContactLink));
  myProcessor.Startup();
  // The processor gets the stack even when a stored preview is shown, since a click on the well
  // renders from it.
  myProcessor.StyleData(style->StyleData);
  if (style->Preview())
    Preview = style->Preview();
  else
    renderPreview();
  showPreview();
  // The menu shows only when the Option key is down as the window opens. Hidden, it still holds
  // the style's category, so Save writes the same one back.
  categoryMenu.setVisible(Keyboard::AsyncOptionKey());
  updating = false;
}

void oneClickEditor::edited() {
  if (!updating)
    ifkSaveButton.setEnabled(true);
}

void oneClickEditor::renderPreview() {
  const PictureRef sample = RuzUvozoRididiStorage::PreviewImage();
  if (!sample)
    return;
  // Without a sample photo or a rendered result the earlier preview stays.
  if (PictureRef rendered = myProcessor.Process(sample, false))
    Preview = rendered;
}

void oneClickEditor::showPreview() {
  // A 266 x 200 well leaves 250 x 184 for the picture. Only the shown copy is scaled; Preview
  // keeps its size and is what Save stores.
  ImageWell1.Image(SharedZevevadOzevaru::Scale(Preview, ImageWell1.Width() - kWellInset,
                                               ImageWell1.Height() - kWellInset,
                                               SharedZevevadOzevaru::kScaleFit));
}

void oneClickEditor::ifkSaveButton_Action() {
  // The style changes only when its file is written; a failure brings it back.
  const RuzUvozoRididi before = *my1Click;
  my1Click->Preview(Preview);
  if (updatedStyleData)
    my1Click->StyleData = *updatedStyleData;
  my1Click->Creator = creatorsname.text().toStdString();
  my1Click->ContactLink = creatorsContact.text().toStdString();
  // A selected row replaces the category; -1 is no category and must not reach the style.
  if (categoryMenu.ListIndex() >= 0)
    my1Click->Category = categoryMenu.ListIndex();
  my1Click->Name = name.text().toStdString();
  my1Click->Description = description.toPlainText().toStdString();
  // This follows the change of Name because the file name is made from it. If the save fails, the
  // copy restored below has no File either, so the next try can use another name.
  if (!my1Click->File)
    my1Click->GenerateFile();
  if (!my1Click->Save()) {
    // The message is copied out first, because the next line overwrites it with the old one.
    const std::string why = my1Click->LastErrorMessage;
    *my1Click = before;
    if (!why.empty())
      MsgBox(why);
    // The window stays open with the user's entries, so saving can be tried again.
    return;
  }

  // Each detail the user has not given yet comes from its field; none is overwritten.
  IStylesHost::Current().FillEmptyUserDetails(my1Click->Creator, my1Click->ContactLink);

  rvalue = my1Click;
  accept();
}

void oneClickEditor::ifkCancel_Action() {
  rvalue = nullptr;
  reject();
}

void oneClickEditor::UpdateButton_Action() {
  const std::string current = IStylesHost::Current().PhotoEditorStyleData();
  // With no stack in the photo editor there is nothing to take over, and the style data stays.
  if (current.empty())
    return;
  // Held here until Save, so Cancel leaves the style with its old data.
  updatedStyleData = current;
  myProcessor.Reset();
  myProcessor.StyleData(current);
  renderPreview();
  showPreview();
  // No control changed, so edited does not run and Save has to be enabled here.
  ifkSaveButton.setEnabled(true);
}

// A click on the well renders the sample anew from the processor's present stack: the style's own,
// or the photo editor's after Update. This replaces a stored preview once the style is saved.
void oneClickEditor::ImageWell1_MouseDown(int, int) {
  renderPreview();
  showPreview();
  ifkSaveButton.setEnabled(true);
}
