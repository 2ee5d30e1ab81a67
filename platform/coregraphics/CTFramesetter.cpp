#include "platform/coregraphics/CTFramesetter.h"

#include <QTextLayout>
#include <algorithm>

#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CTFont.h"

namespace {

QString qstring(CFStringRef s, CFRange range) {
  const std::u16string_view u = CFStringGetUTF16View(s);
  const size_t start =
      std::min(u.size(), static_cast<size_t>(std::max<CFIndex>(0, range.location)));
  size_t length = u.size() - start;
  if (range.length > 0)
    length = std::min(length, static_cast<size_t>(range.length));
  return QString(reinterpret_cast<const QChar*>(u.data() + start), static_cast<qsizetype>(length));
}

const void* attribute(CFDictionaryRef attributes, const char* name) {
  CFStringRef key = CFNamedConstantString(name);
  return key && attributes ? CFDictionaryGetValue(attributes, key) : nullptr;
}

} // namespace

std::vector<CTLaidOutLine> CTLayOutLines(QString text, const QFont& font, qreal width, qreal height,
                                         bool atLeastOne) {
  // Line ends break lines, as paragraphs do in Core Text.
  text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
  text.replace(QChar('\n'), QChar::LineSeparator).replace(QChar('\r'), QChar::LineSeparator);
  QTextLayout layout(text, font, CGPointDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<CTLaidOutLine> lines;
  qreal y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // Only lines that fit wholly in the box belong to it.
    if ((!atLeastOne || !lines.empty()) && y + line.ascent() + line.descent() > height + 0.001)
      break;
    line.setPosition(QPointF(0, y));
    QString run = text.mid(line.textStart(), line.textLength());
    run.remove(QChar::LineSeparator);
    lines.push_back({run, y, line.ascent(), line.height(), line.naturalTextWidth()});
    y += line.height();
  }
  layout.endLayout();
  return lines;
}

CTFramesetterObject::CTFramesetterObject(CFAttributedStringRef string)
    : CFRuntimeObject(kCFRuntimeCTFramesetterTypeID), string_(string) {
  CFRetain(string_);
}

CTFramesetterObject::~CTFramesetterObject() {
  CFRelease(string_);
}

CTFrameObject::CTFrameObject(std::vector<Line> lines, QFont font, QColor color,
                             bool colorFromContext)
    : CFRuntimeObject(kCFRuntimeCTFrameTypeID), lines_(std::move(lines)), font_(std::move(font)),
      color_(color), colorFromContext_(colorFromContext) {}

CFTypeID CTFramesetterGetTypeID() {
  return kCFRuntimeCTFramesetterTypeID;
}
CFTypeID CTFrameGetTypeID() {
  return kCFRuntimeCTFrameTypeID;
}

CTFramesetterRef CTFramesetterCreateWithAttributedString(CFAttributedStringRef string) {
  if (!string)
    return nullptr;
  return CFRuntimeCreate<CTFramesetterObject>(string);
}

CTFrameRef CTFramesetterCreateFrame(CTFramesetterRef framesetter, CFRange range, CGPathRef path,
                                    CFDictionaryRef) {
  if (!framesetter || !path)
    return nullptr;
  CFAttributedStringRef string = framesetter->string();
  CFDictionaryRef attributes = CFAttributedStringGetAttributes(string, 0, nullptr);

  QFont font = CTFontDefaultFont();
  if (auto* f = CFRuntimeCast<CTFontObject>(attribute(attributes, "kCTFontAttributeName"),
                                            CTFontGetTypeID()))
    font = f->font();
  QColor color = Qt::black;
  if (auto* c = CFRuntimeCast<CGColorObject>(
          attribute(attributes, "kCTForegroundColorAttributeName"), CGColorGetTypeID()))
    color = c->qcolor();
  bool fromContext = false;
  if (auto* b = CFRuntimeCast<CFBooleanObject>(
          attribute(attributes, "kCTForegroundColorFromContextAttributeName"),
          CFBooleanGetTypeID()))
    fromContext = CFBooleanGetValue(b);

  std::vector<CTFrameObject::Line> lines;
  const CGRect box = CGPathGetPathBoundingBox(path);
  if (!CGRectIsNull(box) && box.size.width > 0 && box.size.height > 0) {
    const qreal top = box.origin.y + box.size.height;
    for (const CTLaidOutLine& l : CTLayOutLines(qstring(CFAttributedStringGetString(string), range),
                                                font, box.size.width, box.size.height, false))
      lines.push_back(
          {l.text, CGPoint{box.origin.x, static_cast<CGFloat>(top - l.top - l.ascent)}, l.width});
  }
  return CFRuntimeCreate<CTFrameObject>(std::move(lines), font, color, fromContext);
}

CFIndex CTFrameGetLineCount(CTFrameRef frame) {
  return frame ? static_cast<CFIndex>(frame->lines().size()) : 0;
}

void CTFrameDraw(CTFrameRef frame, CGContextRef context) {
  if (!frame || !context)
    return;
  CGContextRecord(context, "CTFrameDraw", {double(frame->lines().size())});
  const QColor color = frame->colorFromContext() ? context->gs().fill : frame->color();
  for (const auto& line : frame->lines()) {
    CGContextSetTextPosition(context, line.origin.x, line.origin.y);
    CGContextShowTextRun(context, line.text, frame->font(), color);
  }
}
