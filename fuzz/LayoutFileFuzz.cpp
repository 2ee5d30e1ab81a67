// Any bytes read as a layout file, then drawn: refused or read, never a
// crash, a hang or an endless text size; a refused file adds nothing, a read
// one adds one object per object line. The seed corpus in
// corpus/fuzz_layout_file holds a whole layout and a file of odd lines.
#include <QGuiApplication>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "layouts/CombinerLayout.h"
#include "layouts/CombinerRenderingOptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

namespace {

// The lines of text whose key (before the first colon) names an object.
size_t objectLines(const std::string& text) {
  size_t count = 0, start = 0;
  bool first = true;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r')
      continue;
    const std::string line = text.substr(start, i - start);
    if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    start = i + 1;
    if (first) {
      first = false;
      continue;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
      continue;
    const std::string key = line.substr(0, colon);
    for (const char* k : {"Image", "Rect", "Oval", "Text", "Shadow"})
      count += TextEquals(key, k);
  }
  return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CombinerLayout layout;
  if (!layout.LoadText(text, "fuzz.cLay")) {
    if (!layout.item.empty() || layout.LastErrorMessage.empty())
      std::abort();
    return 0;
  }
  if (layout.item.size() != objectLines(text))
    std::abort();
  for (const layoutObjectRef& o : layout.item)
    if (!std::isfinite(o->Left) || !std::isfinite(o->Top) || !std::isfinite(o->Width) ||
        !std::isfinite(o->Height) || !std::isfinite(o->LineThickness))
      std::abort();
  // Drawn small, as the chooser's thumbnail is; and as an output pass.
  layout.Preview();
  auto page = Picture::Create(64, 48, 24);
  CombinerRenderingOptions output;
  output.hiRes = true;
  layout.Apply(page->graphics(), Dictionary(), output);
  return 0;
}
