#include "app/emailSelector.h"

#include <QKeyEvent>

#include "app/App.h"
#include "app/EmailPrograms.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "app/SharedWindow.h"
#include "app/menus/Captions.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 314;

// The radio button after the programs opens page 1.
constexpr int kNotListedIndex = kEmailProgramCount;

std::string withApplicationName(const std::string& text) {
  return Replace(text, "<applicationName>", GlobalApplicationSpecificProperties::ApplicationName());
}

} // namespace

emailSelector::emailSelector() : page0(&PagePanel1), page1(&PagePanel1) {
  Title("");
  Resizeable = false;
  CloseButton(true);
  MinimizeButton(true);
  MaximizeButton(false);
  setFixedSize(kWidth, kHeight);
  PagePanel1.addWidget(&page0);
  PagePanel1.addWidget(&page1);
  PagePanel1.setGeometry(0, -2, 400, 264);
  PagePanel1.setCurrentIndex(0);

  StaticText1.setGeometry(20, 14, 360, 40);
  StaticText1.setWordWrap(true);
  for (int i = 0; i < static_cast<int>(mailProgram.size()); ++i) {
    QRadioButton& b = mailProgram[static_cast<size_t>(i)];
    b.setParent(&page0);
    b.setGeometry(107, 66 + 32 * i, 187, 20);
    b.setText(i < kNotListedIndex ? QString::fromLatin1(kEmailPrograms[i].caption)
                                  : QString::fromStdString(kNotListed()));
    mailPrograms.addButton(&b, i);
  }
  mailPrograms.setExclusive(true);
  mailProgram[0].setChecked(true);
  StaticText2.setGeometry(20, 14, 360, 124);
  StaticText2.setWordWrap(true);
  StaticText2.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StaticText3.setGeometry(20, 151, 100, 20);
  StaticText3.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StaticText3.setText(QString::fromStdString(Captions::kName()));
  EditField1.setGeometry(132, 150, 248, 22);
  backButton.setGeometry(20, 274, 90, 20);
  backButton.setText(QString::fromStdString(kBack()));
  backButton.hide();
  cancelButton.setGeometry(188, 274, 90, 20);
  cancelButton.setText(QString::fromStdString(Captions::kCancel()));
  SelectButton.setGeometry(290, 274, 90, 20);
  SelectButton.setText(QString::fromStdString(kSelect()));
  SelectButton.setDefault(true);
  for (QPushButton* b : {&backButton, &cancelButton, &SelectButton})
    b->setAutoDefault(false);

  connect(&PagePanel1, &QStackedWidget::currentChanged, this, &emailSelector::PagePanel1_Change);
  connect(&SelectButton, &QPushButton::clicked, this, &emailSelector::SelectButton_Action);
  connect(&cancelButton, &QPushButton::clicked, this, &emailSelector::cancelButton_Action);
  connect(&backButton, &QPushButton::clicked, this, &emailSelector::backButton_Action);
  StaticText1_Open();
  StaticText2_Open();

  const Screen main = ScreenAt(0);
  Left(main.AvailableLeft + (main.AvailableWidth - kWidth) / 2);
  Top(main.AvailableTop + (main.AvailableHeight - kHeight) / 2);
}

emailSelector::~emailSelector() {
  // The pages go before the panel, which would report each as a page change.
  disconnect(&PagePanel1, nullptr, this, nullptr);
}

emailSelector& emailSelector::Instance() {
  return SharedWindow<emailSelector>::Instance();
}

bool emailSelector::SelectemailApplication() {
  ShowModal();
  return rvalue;
}

void emailSelector::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    SelectButton.click();
  else if (event->key() == Qt::Key_Escape)
    cancelButton.click();
  else
    Window::keyPressEvent(event);
}

void emailSelector::StaticText1_Open() {
  StaticText1.setText(QString::fromStdString(withApplicationName(kMessage())));
}

void emailSelector::StaticText2_Open() {
  StaticText2.setText(QString::fromStdString(withApplicationName(kNotListedMessage())));
}

void emailSelector::PagePanel1_Change(int page) {
  SelectButton.setText(QString::fromStdString(page == 0 ? kSelect() : kSendfeedback()));
  backButton.setVisible(page != 0);
}

void emailSelector::SelectButton_Action() {
  if (PagePanel1.currentIndex() == 0) {
    const int chosen = mailPrograms.checkedId();
    if (chosen == kNotListedIndex) {
      PagePanel1.setCurrentIndex(1);
      EditField1.setFocus();
      return;
    }
    if (chosen < 0)
      return;
    App& app = App::Instance();
    app.usersEmailApp = kEmailPrograms[chosen].name;
    app.SaveUserDetails();
    rvalue = true;
    Close();
    return;
  }
  const std::string request =
      "My preferred e-mail application is \"" + EditField1.text().toStdString() +
      "\" and I would like you to add support for it in the future. Thanks.";
  StreamlinedErrorReporter reporter;
  reporter.SendFeedback(request);
  Close();
}

void emailSelector::cancelButton_Action() {
  Close();
}

void emailSelector::backButton_Action() {
  PagePanel1.setCurrentIndex(0);
}
