/*
 * Looks up each colour as a pair of colour group and role in the application's palette, through
 * fromPalette. Nothing is stored, so a changed palette shows at the next call. Disabled text alone
 * uses the Disabled group.
 */
#include "platform/framework/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

Color fromPalette(QPalette::ColorGroup group, QPalette::ColorRole role) {
  return Color::FromQColor(QGuiApplication::palette().color(group, role));
}

} // namespace

Color HighlightColor() {
  return fromPalette(QPalette::Active, QPalette::Highlight);
}

Color TextColor() {
  return fromPalette(QPalette::Active, QPalette::Text);
}

Color DisabledTextColor() {
  return fromPalette(QPalette::Disabled, QPalette::Text);
}

Color FillColor() {
  return fromPalette(QPalette::Active, QPalette::Window);
}

Color LightBevelColor() {
  return fromPalette(QPalette::Active, QPalette::Light);
}

Color DarkBevelColor() {
  return fromPalette(QPalette::Active, QPalette::Dark);
}
