// Core Text frames: an attributed string laid out in lines wrapped at the
// width of a rectangular path, from the rectangle's top edge down, as many
// lines as fit; drawn line by line at the context's text position.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

#include "platform/coregraphics/CFAttributedString.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGPath.h"

class CTFramesetterObject final : public CFRuntimeObject {
public:
  explicit CTFramesetterObject(CFAttributedStringRef string);
  ~CTFramesetterObject() override;
  CFAttributedStringRef string() const { return string_; }

private:
  CFAttributedStringRef string_;
};

class CTFrameObject final : public CFRuntimeObject {
public:
  struct Line {
    QString text;
    CGPoint origin; // of the baseline, in user space
    qreal width;
  };
  CTFrameObject(std::vector<Line> lines, QFont font, QColor color, bool colorFromContext);
  const std::vector<Line>& lines() const { return lines_; }
  const QFont& font() const { return font_; }
  const QColor& color() const { return color_; }
  bool colorFromContext() const { return colorFromContext_; }

private:
  std::vector<Line> lines_;
  QFont font_;
  QColor color_;
  bool colorFromContext_;
};

typedef const CTFramesetterObject* CTFramesetterRef;
typedef const CTFrameObject* CTFrameRef;

// One line of text laid out in a width: its characters, its top edge (from
// the top of the box), its ascent, its height and its width.
struct CTLaidOutLine {
  QString text;
  qreal top;
  qreal ascent;
  qreal height;
  qreal width;
};
// The lines of text wrapped as Core Text wraps them (at word boundaries,
// anywhere in a word too long for the width, and at line ends), as far as
// they fit wholly in height; the first line always when atLeastOne.
std::vector<CTLaidOutLine> CTLayOutLines(QString text, const QFont& font, qreal width, qreal height,
                                         bool atLeastOne);

CFTypeID CTFramesetterGetTypeID();
CFTypeID CTFrameGetTypeID();
CTFramesetterRef CTFramesetterCreateWithAttributedString(CFAttributedStringRef string);
// The string's characters in range (a length of 0: to the end) laid out in
// the bounding box of path. Font: the kCTFontAttributeName attribute
// (Helvetica 12 without); colour: kCTForegroundColorAttributeName (black
// without, the context's fill colour with kCTForegroundColorFromContext).
CTFrameRef CTFramesetterCreateFrame(CTFramesetterRef framesetter, CFRange range, CGPathRef path,
                                    CFDictionaryRef frameAttributes);
CFIndex CTFrameGetLineCount(CTFrameRef frame);
// Draws every line with the context's text matrix and mode; the text
// position ends after the last line.
void CTFrameDraw(CTFrameRef frame, CGContextRef context);
