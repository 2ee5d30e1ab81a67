// The application palette with every role and group in a colour of its own
// while it lives, so that a colour read from the wrong role shows.
#pragma once

#include <QGuiApplication>
#include <QPalette>

class DistinctPalette {
public:
  DistinctPalette() : saved_(QGuiApplication::palette()) {
    QPalette p;
    int n = 1;
    for (QPalette::ColorRole r :
         {QPalette::Base, QPalette::AlternateBase, QPalette::Highlight, QPalette::HighlightedText,
          QPalette::Dark, QPalette::Mid, QPalette::Text, QPalette::Window, QPalette::Button}) {
      for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, r, QColor(20 * n, 7 * n + g, 255 - 9 * n));
      ++n;
    }
    QGuiApplication::setPalette(p);
  }
  ~DistinctPalette() { QGuiApplication::setPalette(saved_); }
  DistinctPalette(const DistinctPalette&) = delete;
  DistinctPalette& operator=(const DistinctPalette&) = delete;

private:
  QPalette saved_;
};
