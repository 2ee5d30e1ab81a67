/*
 * Sets up a plain-text QLabel, maps the framework's font names onto Qt fonts and announces the
 * first showing once.
 */
#include "platform/framework/Label.h"

#include <QApplication>
#include <QFont>

#include "platform/framework/Text.h"

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Label::Text(const std::string& text) {
  setText(ReadableQString(text));
}

void Label::TextFont(const std::string& name) {
  font_ = name;
  // Starts from the application font each time, so repeated calls do not shrink it further: 11
  // points become 9 for SmallSystem. A font sized in pixels reports -1 and gets 9.
  QFont f = QApplication::font();
  if (name == "SmallSystem")
    f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() - 2 : 9);
  else if (name != "System" && !name.empty())
    f.setFamily(QString::fromStdString(name));
  setFont(f);
}

bool Label::Selectable() const {
  return textInteractionFlags() & Qt::TextSelectableByMouse;
}

void Label::Selectable(bool on) {
  setTextInteractionFlags(on ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::showEvent(QShowEvent* e) {
  QLabel::showEvent(e);
  if (opened_)
    return;
  opened_ = true;
  Q_EMIT Open();
}
