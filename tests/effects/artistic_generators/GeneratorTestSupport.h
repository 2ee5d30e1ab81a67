// Fixtures of the generator module tests beyond the shared ones: two-colour
// pictures, pixel counts, rows and menus, and the fixture font.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/effectModule.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Picture.h"
#include "tests/effects/EffectTestSupport.h"

namespace gentest {

using effecttest::At;
using effecttest::Flat;
using effecttest::RunModule;
using effecttest::SavedKeys;

// Left half one colour, right half another.
inline PictureRef Halves(int w, int h, Pixel32 left, Pixel32 right) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = x < w / 2 ? left : right;
  return p;
}

inline bool SamePixels(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if ((a.constScanLine(y)[x] | 0xFF000000u) != (b.constScanLine(y)[x] | 0xFF000000u))
        return false;
  return true;
}

// Pixels of p equal to colour.
inline int Count(const PictureRef& p, Pixel32 colour) {
  int n = 0;
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x)
      n += At(p, x, y) == (colour | 0xFF000000u);
  return n;
}

// A row's caption and type.
struct Row {
  std::string caption;
  int32_t type;
};
inline std::vector<Row> Rows(const effectModule& m) {
  std::vector<Row> rows;
  for (int32_t i = 0; i < m.ControlCount(); ++i)
    rows.push_back({m.Control(i)->Caption, m.Control(i)->Type});
  return rows;
}
inline bool operator==(const Row& a, const Row& b) {
  return a.caption == b.caption && a.type == b.type;
}

inline std::vector<std::string> MenuTexts(const effectModule& m, int32_t row) {
  std::vector<std::string> texts;
  MenuItemRef menu = m.Control(row)->Menu;
  for (int i = 0; menu && i < menu->Count(); ++i)
    texts.push_back(menu->Item(i)->Text);
  return texts;
}

inline int CheckedItem(const effectModule& m, int32_t row) {
  MenuItemRef menu = m.Control(row)->Menu;
  for (int i = 0; menu && i < menu->Count(); ++i)
    if (menu->Item(i)->Checked)
      return i;
  return -1;
}

// Registers the fixture font once and lets it stand in for the faces the
// modules name, so that text draws the same on every machine.
inline bool UseFixtureFont() {
  static const bool loaded = [] {
    const char* dir = std::getenv("PD_TEST_FIXTURES");
    const QString path =
        QString::fromUtf8(dir ? dir : PD_FIXTURES_DIR) + "/fonts/DejaVuSans-Bold.ttf";
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
      return false;
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    QFont::insertSubstitution("Arial Black", family);
    return true;
  }();
  return loaded;
}

} // namespace gentest
