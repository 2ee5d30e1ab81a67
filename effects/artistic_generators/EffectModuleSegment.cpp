/*
 * Cuts the photo into panels on a plain back colour, in one of seven layouts. Layout turns the
 * settings and the picture size into an ordered list of steps without drawing anything, and
 * ApplyEffect plays that list into a work picture. Order in the list is stacking order: a later
 * step covers an earlier one. The photo is the source of each panel, so its pixels are replaced
 * only after the last step.
 */
#include "effects/artistic_generators/EffectModuleSegment.h"

#include "effects/artistic_generators/GuardedDrawing.h"
#include "engine/EffectModuleSharedConstants.h"
#include "graphics/AdvancedGraphics.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

namespace {

using Step = EffectModuleSegment::Step;

// With interleaveShadows a shadow comes just before its own panel and can fall on the panel before
// it; otherwise all shadows lie beneath all panels.
struct Grid {
  int32_t columns, rows;
  bool interleaveShadows;
};

// Panels of a columns by rows grid, each its cell's part shrunk to pw by ph and
// centred in the cell; shadows before each panel or all before the panels.
void AddGrid(std::vector<Step>& steps, const Grid& grid, bool shadows, int32_t width,
             int32_t height, int32_t shrunkWidth, int32_t shrunkHeight) {
  // At 800 by 400, shrunk to 600 by 300, two columns give cells of 400 by 400 and panels of 300 by
  // 300 at x 50 and 450. Integer division can leave up to columns - 1 pixel columns at the right,
  // and likewise rows at the bottom, outside the cells; they keep the back colour.
  const int32_t cw = grid.columns == 1 ? width : width / grid.columns;
  const int32_t ch = grid.rows == 1 ? height : height / grid.rows;
  const int32_t pw = grid.columns == 1 ? shrunkWidth : shrunkWidth / grid.columns;
  const int32_t ph = grid.rows == 1 ? shrunkHeight : shrunkHeight / grid.rows;
  const int32_t ox = (cw - pw) / 2, oy = (ch - ph) / 2;
  std::vector<Step> panels;
  for (int32_t j = 0; j < grid.rows; ++j)
    for (int32_t i = 0; i < grid.columns; ++i) {
      const TileRect dst{ox + i * cw, oy + j * ch, pw, ph};
      if (shadows && grid.interleaveShadows)
        panels.push_back({Step::Shadow, dst, {}});
      else if (shadows)
        steps.push_back({Step::Shadow, dst, {}});
      // The source is the full cell, so a panel shows its part reduced, not cropped.
      panels.push_back({Step::Panel, dst, {i * cw, j * ch, cw, ch}});
    }
  steps.insert(steps.end(), panels.begin(), panels.end());
}

} // namespace

EffectModuleSegment::EffectModuleSegment() {
  settings.Add("backColor", &backColor, Color(0, 0, 0), Color(255, 255, 255));
  settings.Add("Distance", &Distance, 5, 10);
  // A layout number, not a count of tiles: 0 gives two panels, 2 gives four and 6 gives nine.
  settings.Add("tileCount", &tileCount, 0, 1);
  settings.Add("DropShadow", &DropShadow, false, true);
  // 16.666666666666668 is the Double nearest 100 / 6: one slider step per layout.
  settings.Slider(&kSegments, SettingsTable::Scaled(&tileCount, 16.666666666666668));
  settings.Slider(&kDistance, SettingsTable::Direct(&Distance));
  settings.ColorWell(&EffectModuleSharedConstants::kbackColor, SettingsTable::Direct(&backColor));
  settings.CheckBox(&EffectModuleSharedConstants::kDropShadow, SettingsTable::Direct(&DropShadow));
}

int32_t EffectModuleSegment::ShadowSize(double scale) {
  return SafeInt(15 * scale);
}

std::vector<Step> EffectModuleSegment::Layout(int32_t tileCount, int32_t distance, bool dropShadow,
                                              int32_t width, int32_t height) {
  // Turns layouts 0 and 1 from columns into rows; a square picture gets columns.
  const bool upright = height > width;
  const double k = 1 - distance / 100.0;
  const int32_t tw = SafeInt(width * k), th = SafeInt(height * k);
  std::vector<Step> steps;
  switch (tileCount) {
  case 0:
    AddGrid(steps, upright ? Grid{1, 2, true} : Grid{2, 1, true}, dropShadow, width, height, tw,
            th);
    break;
  case 1:
    AddGrid(steps, upright ? Grid{1, 3, false} : Grid{3, 1, false}, dropShadow, width, height, tw,
            th);
    break;
  case 2:
    AddGrid(steps, {2, 2, false}, dropShadow, width, height, tw, th);
    break;
  case 5:
    AddGrid(steps, {3, 2, false}, dropShadow, width, height, tw, th);
    break;
  case 6:
    AddGrid(steps, {3, 3, false}, dropShadow, width, height, tw, th);
    break;
  case 3:
  case 4: {
    const int32_t cw = width / 2, ch = height / 2;
    const int32_t cx = (width - cw) / 2, cy = (height - ch) / 2;
    const TileRect centre{cx, cy, cw, ch};
    if (tileCount == 3) {
      // The frame's thickness around the centre. At 800 by 400 and distance 25, bx is 400 - 300 =
      // 100 and by is 200 - 150 = 50, so the fill covers 600 by 300 at (100, 50) and the centre
      // shows the photo at its own place and size.
      const int32_t bx = cw - tw / 2, by = ch - th / 2;
      steps.push_back({Step::Photo, {0, 0, width, height}, {0, 0, width, height}});
      steps.push_back({Step::Fill, {cx - bx, cy - by, cw + 2 * bx, ch + 2 * by}, {}});
      if (dropShadow)
        steps.push_back({Step::Shadow, centre, {}});
      steps.push_back({Step::Panel, centre, centre});
    } else {
      // This layout takes no shadows, whatever the setting. The fill then clears the inner corners
      // of the four panels before the fifth, shrunk like them, goes on top.
      AddGrid(steps, {2, 2, false}, false, width, height, tw, th);
      const int32_t ox = (cw - tw / 2) / 2, oy = (ch - th / 2) / 2;
      steps.push_back({Step::Fill, centre, {}});
      steps.push_back({Step::Panel, {cx + ox, cy + oy, tw / 2, th / 2}, centre});
    }
    break;
  }
  // Other numbers leave the list empty, which renders as plain back colour.
  default:
    break;
  }
  // At distance 100 the shrunk size is 0, and very small pictures also divide down to nothing;
  // such steps are dropped here.
  std::erase_if(steps, [](const Step& s) { return s.dst.Empty(); });
  return steps;
}

void EffectModuleSegment::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  if (!picture)
    return;
  Picture& photo = *picture;
  const int32_t w = photo.Width(), h = photo.Height();
  const std::vector<Step> steps = Layout(tileCount, Distance, DropShadow, w, h);
  const int32_t shadow = ShadowSize(scale);
  // The work picture is drawn whole before it replaces the photo's pixels, so a
  // failed shadow leaves the photo as it was.
  GuardedDrawing::Run("EffectModuleSegment", [&] {
    PictureRef q = Picture::Create(w, h, 24);
    Graphics& g = q->graphics();
    g.UseOldRenderer = true;
    // Stays in force for the Fill steps below, which therefore paint in the back colour.
    g.ForeColor = backColor;
    g.FillRect(0, 0, g.Width(), g.Height());
    for (const Step& s : steps) {
      const TileRect& d = s.dst;
      switch (s.kind) {
      case Step::Photo:
      case Step::Panel:
        g.DrawPicture(photo, d.x, d.y, d.w, d.h, s.src.x, s.src.y, s.src.w, s.src.h);
        break;
      case Step::Fill:
        g.FillRect(d.x, d.y, d.w, d.h);
        break;
      case Step::Shadow: {
        // The interface kit's drop shadow, drawn through the graphics layer below it: the
        // rectangle in black, casting the default shadow that many pixels down, as blurred.
        AdvancedGraphics shade(&g, false);
        shade.SetShadow(0, -static_cast<float>(shadow), static_cast<float>(shadow));
        // The panel drawn later at this same rectangle covers the black, leaving just the shadow
        // around it.
        shade.DrawRect(CGRect{{float(d.x), float(d.y)}, {float(d.w), float(d.h)}}, 0);
        break;
      }
      }
    }
    g.end();
    photo.image() = q->image();
  });
}
