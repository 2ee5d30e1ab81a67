// The e-mail program chooser: a modal window whose first page picks one of
// the five supported programs (stored as the user's choice) and whose second,
// reached through "Not Listed", turns the name of another program into a
// feedback request. One shared instance (Instance), never reused once closed;
// GUI thread only. Positions are the content's, from its top-left corner.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <array>

#include "platform/framework/Localization.h"
#include "platform/framework/Window.h"

class emailSelector : public Window {
  Q_OBJECT
public:
  emailSelector();
  ~emailSelector() override;

  // The chooser that is open, or a new hidden one.
  static emailSelector& Instance();

  PD_LOCALIZED(kMessage, "emailSelector.kMessage",
               "<applicationName> needs to know which e-mail application is your preferred "
               "e-mail application before it can send e-mails.");
  PD_LOCALIZED(kSelect, "emailSelector.kSelect", "Select");
  PD_LOCALIZED(kNotListed, "emailSelector.kNotListed", "Not Listed");
  PD_LOCALIZED(kBack, "emailSelector.kBack", "< Go Back");
  PD_LOCALIZED(kSendfeedback, "emailSelector.kSendfeedback", "Send");
  PD_LOCALIZED(kNotListedMessage, "emailSelector.kNotListedMessage",
               "We're very sorry that <applicationName> doesn't yet support your preferred e-mail "
               "application. Enter the name of your preferred e-mail application into the box "
               "below and then click send, this will create a feedback report which can be sent "
               "to us.");

  // Shows the chooser modally; true when a listed program was chosen and stored.
  bool SelectemailApplication();

  // True once a listed program has been stored.
  bool rvalue = false;

  QStackedWidget PagePanel1{this};
  QWidget page0;
  QWidget page1;
  QLabel StaticText1{&page0};
  std::array<QRadioButton, 6> mailProgram;
  QButtonGroup mailPrograms;
  QLabel StaticText2{&page1};
  QLabel StaticText3{&page1};
  QLineEdit EditField1{&page1};
  QPushButton backButton{this};
  QPushButton cancelButton{this};
  QPushButton SelectButton{this};

protected:
  // Return presses the default button, Escape the cancel button.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void PagePanel1_Change(int page);
  void StaticText1_Open();
  void StaticText2_Open();
  void SelectButton_Action();
  void cancelButton_Action();
  void backButton_Action();
};
