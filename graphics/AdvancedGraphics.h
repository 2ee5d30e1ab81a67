// The program's drawing object over a framework Graphics (or a context a
// paint event hands over): rectangles given top-left are mirrored into the
// system's bottom-left coordinates against Height. Most system functions are
// bound by name from "Carbon" at each call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/AdvancedGraphicsPath.h"
#include "platform/carbon/IconServices.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Color.h"
#include "platform/framework/Graphics.h"

class AdvancedGraphics;
using AdvancedGraphicsRef = std::shared_ptr<AdvancedGraphics>;

class AdvancedGraphics : public std::enable_shared_from_this<AdvancedGraphics> {
public:
  // Begins a bridge context for g (nothing for a nil g); the flag has no effect.
  AdvancedGraphics(Graphics* g, bool flag);
  // Draws into a context someone else owns and ends.
  explicit AdvancedGraphics(CGContextRef context);
  virtual ~AdvancedGraphics();
  AdvancedGraphics(const AdvancedGraphics&) = delete;
  AdvancedGraphics& operator=(const AdvancedGraphics&) = delete;

  virtual void ClearRect(CGRect r);
  // The rectangle is corrected like any other before the image is drawn.
  virtual void DrawImage(CGImageRef image, CGRect r);
  virtual void Scale(float sx, float sy);
  virtual void Alpha(float opacity);
  virtual void SetFillColor(const Color& c, float opacity);
  virtual void SetStrokeColor(const Color& c, float opacity);
  // Offset in the system's orientation (+y moves the shadow up).
  virtual void SetShadow(float dx, float dy, float blur);
  virtual void Translate(float tx, float ty);
  virtual void DrawRoundRect(CGRect r, float corner, int32_t mode);
  virtual void Drawpath(int32_t mode);
  // A nil path raises NilObjectException.
  virtual void DrawPath(const AdvancedGraphicsPathRef& path, int32_t mode);
  virtual void BlendMode(int32_t mode);
  // Never below 1.
  virtual void PenThickness(float width);
  // Lengths a, b; the phase is a, so a stroke starts with the gap.
  virtual void SetPenDashes(float a, float b);
  virtual void BeginPath();
  virtual void EndPath();
  virtual void Rotate(float degrees);
  // Mode 0 fill, 2 stroke, 3 both; other modes draw nothing.
  virtual void DrawRect(CGRect r, int32_t mode);
  // The baseline starts at (x, y) top-left, whatever DisableRectCorrection says.
  virtual void DrawString(const std::string& text, float x, float y);
  virtual void RestoreState();
  virtual void SaveState();
  virtual AdvancedGraphicsPathRef NewPath();
  virtual void DrawOval(CGRect r, int32_t mode);
  virtual void CorrectRect(CGRect& r) const;
  virtual void AntiAlias(bool on);
  virtual void Concat(CGAffineTransform t);
  // The rectangle's y is the icon's lower edge, from the top.
  virtual void DrawIcon(IconRef icon, CGRect r, int32_t transform, int32_t unused);
  virtual void SetTextFontAndSize(const std::string& name, float size);
  // points[0] is unused; x, y pairs from points[1]. An odd last index gets a
  // 0 appended. A nil array raises NilObjectException.
  virtual void DrawPolygon(std::vector<int32_t>* points, int32_t mode);
  virtual void MoveToPoint(float x, float y);
  virtual void AddLineToPoint(float x, float y);
  virtual void DrawLine(float x1, float y1, float x2, float y2);
  virtual void Close();
  virtual void Flush();
  virtual void Synchronize();
  // Kind 0: vertical, first colour at the top; any other kind: radial, first
  // colour at the centre.
  virtual void DrawGradient(CGRect r, const Color& first, const Color& second, float firstOpacity,
                            float secondOpacity, int32_t kind);

  // The last colour assigned (black until then), opaque.
  Color ForeColor() const { return mforeColor; }
  void ForeColor(const Color& c);

  CGContextRef Handle = nullptr;
  CGrafPtr QDGrafPort = nullptr;
  int32_t LastError = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool dontRelease = false;
  bool DisableRectCorrection = false;

protected:
  bool OpenPath = false;

private:
  void endBridge();
  Color mforeColor;
};
