/*
 * Reads a layout from its text form and draws it on a page. LoadText turns each object line into a
 * layout object appended to a list, and that list's order is both the drawing order and, for image
 * objects, the slot numbering. Apply walks the list, pairs the slots with the images it is given
 * and lets the objects draw themselves; Preview runs the same path on a small page without images.
 * Boxes are kept as fractions of the page, so one layout serves any page size.
 */
#include "layouts/CombinerLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/ILayoutHost.h"
#include "layouts/OvalLayoutObject.h"
#include "layouts/RectLayoutObject.h"
#include "layouts/ShadowLayoutObject.h"
#include "layouts/TextLayoutObject.h"
#include "layouts/imageLayoutObject.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Guid.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

// Layout files are a few kilobytes; anything near this is not one.
constexpr uint64_t kMaxLayoutFileBytes = 16u << 20;

// The file types are set up on first need, so a layout can be loaded before anything else has used
// them.
FileTypeRef layoutType() {
  if (!InternalFileTypes::PlumoraDuvidaCombinerLayouts())
    InternalFileTypes::_Initialize();
  return InternalFileTypes::PlumoraDuvidaCombinerLayouts();
}

std::string stripped(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t'))
    ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
    --e;
  return std::string(s.substr(b, e - b));
}

// The number at the start of text; 0 for none and for what is not finite.
double number(std::string_view text) {
  const double v = Val(text);
  return std::isfinite(v) ? v : 0.0;
}

// Files hold percent and objects hold fractions: "25" becomes 0.25. The second check is needed
// because a number such as 1e60 is finite as a double but not as a float.
float percent(std::string_view text) {
  const auto v = static_cast<float>(number(stripped(text)) / 100);
  return std::isfinite(v) ? v : 0.0f;
}

int32_t whole(std::string_view text) {
  return SafeInt(number(text));
}

// The lines of text at LF, CR and CR LF.
std::vector<std::string_view> lines(std::string_view text) {
  // The views point into text, which must outlive them.
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r')
      continue;
    out.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of its own.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  // Keeps a last line that has no line end; text that does end in one gives no empty line after
  // it.
  if (start < text.size())
    out.push_back(text.substr(start));
  return out;
}

// The fields an object line of the key holds when whole; 0 for other keys.
size_t fieldsOf(std::string_view key) {
  // These counts must match the highest field LoadText reads for each kind; a new field has to be
  // added in both places.
  const struct {
    const char* key;
    size_t fields;
  } kinds[] = {{"Image", 6}, {"Rect", 7}, {"Oval", 6}, {"Text", 7}, {"Shadow", 4}};
  for (const auto& k : kinds)
    if (TextEquals(key, k.key))
      return k.fields;
  return 0;
}

// Whether text ends inside an object line: no line end after it, and fewer
// fields (or box numbers) than its kind holds. A file cut short looks so.
bool endsInsideObject(std::string_view text, std::string_view last) {
  if (text.empty() || text.back() == '\n' || text.back() == '\r')
    return false;
  const size_t colon = last.find(':');
  const size_t fields = colon == std::string_view::npos ? 0 : fieldsOf(last.substr(0, colon));
  if (fields == 0)
    return false;
  const std::string_view value = last.substr(colon + 1);
  const size_t tabs = size_t(std::count(value.begin(), value.end(), '\t'));
  const std::string_view box = value.substr(0, value.find('\t'));
  // "Shadow:10,10,50,50" followed by two more fields has 2 tabs, so 3 fields of 4, and counts as
  // cut short. So does a box with fewer than three commas, whatever follows it.
  return tabs + 1 < fields || std::count(box.begin(), box.end(), ',') < 3;
}

// "10,20,50,25" gives Left 0.1, Top 0.2, Width 0.5 and Height 0.25; a number that is missing
// counts as 0.
void setBox(layoutObject& o, const std::string& field) {
  const std::vector<std::string> parts = Split(field, ",");
  auto at = [&](size_t i) { return i < parts.size() ? percent(parts[i]) : 0.0f; };
  o.Left = at(0);
  o.Top = at(1);
  o.Width = at(2);
  o.Height = at(3);
}

// A date from up to six whole numbers; the year is kept within the calendar
// the date type can count, the other parts carry into it.
Date dateFrom(const std::string& value) {
  const std::vector<std::string> parts = Split(value, "-");
  int32_t v[6] = {0, 0, 0, 0, 0, 0};
  // Parts not given stay 0, so "2011-3-5" is midnight of that day; parts after the sixth are
  // ignored.
  for (size_t i = 0; i < 6 && i < parts.size(); ++i)
    v[i] = whole(stripped(parts[i]));
  static constexpr int32_t kCarry = 1000000;
  auto bounded = [](int32_t x) { return std::clamp(x, -kCarry, kCarry); };
  return Date(std::clamp(v[0], 1, 9999), bounded(v[1]), bounded(v[2]), bounded(v[3]), bounded(v[4]),
              bounded(v[5]));
}

} // namespace

CombinerLayout::CombinerLayout() {
  // Defaults for a new layout; a loaded file replaces just those it has a line for.
  ILayoutHost& host = ILayoutHost::Current();
  Creator = host.usersFullName();
  ContactLink = host.usersContactLink();
  CreatedBy = host.CreatedWithString();
  CreatedDate = Date();
  ID = NewGUID();
  // Chunk splits at Tab, so it has to be filled before LoadText can run.
  if (Tab.empty())
    Tab.assign(1, '\t');
}

// Fields count from 1.
std::string CombinerLayout::Chunk(const std::string& text, int32_t n) {
  return NthField(text, Tab, n);
}

Color CombinerLayout::StringToColor(const std::string& text) {
  // Taking the last six characters lets any prefix pass: "#FF8000" gives 255, 128, 0. Shorter text
  // or a character that is no hex digit gives the default colour.
  const std::string six = Right(text, 6);
  if (six.size() != 6)
    return Color();
  int c[3];
  for (int i = 0; i < 3; ++i) {
    // Both characters are checked first because stoi throws on text that is no number and would
    // accept a sign or a space, as in "+1".
    const std::string pair = six.substr(static_cast<size_t>(2 * i), 2);
    if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
        !std::isxdigit(static_cast<unsigned char>(pair[1])))
      return Color();
    c[i] = std::stoi(pair, nullptr, 16);
  }
  return Color(c[0], c[1], c[2]);
}

// Checks the file, reads it whole up to the size limit and leaves the parsing to LoadText. After a
// failed read LastErrorMessage holds the message with the file's name and LastFailure the cause.
bool CombinerLayout::Load(const FolderItemRef& file) {
  const FileTypeRef type = layoutType();
  if (!FolderitemExtensions::Validate(file, nullptr, 0, type))
    return false;
  const std::optional<std::string> text =
      FileAccess::ReadRegular(file->ResolveAlias()->NativePath(), kMaxLayoutFileBytes);
  if (!text) {
    LastErrorMessage = Localization::ReplacePlaceholder(
        FolderitemExtensions::kErrorMessageUnableToRead(), "<filename>", file->Name());
    LastFailure = FileAccess::LastFailure();
    return false;
  }
  return LoadText(*text, file->Name());
}

// Only a wrong first line makes this fail; after that, damaged lines yield zeros and default
// colours. Objects are added to those the layout already holds. displayName is used in the error
// message alone.
bool CombinerLayout::LoadText(const std::string& text, const std::string& displayName) {
  const FileTypeRef type = layoutType();
  const std::vector<std::string_view> all = lines(text);
  if (all.empty() || !TextEquals(all.front(), type->MacCreator + type->MacType)) {
    std::string message = Localization::ReplacePlaceholder(
        FolderitemExtensions::kErrorMessageFileContainsIncorrectData(), "<filename>", displayName);
    LastErrorMessage = Localization::ReplacePlaceholder(message, "<filetype>", type->Name);
    LastFailure = "it is not a layout file: its first line is not \"" + type->MacCreator +
                  type->MacType + "\"";
    return false;
  }
  // A text cut short still loads; the flag tells the caller that its last object may be
  // incomplete.
  EndsInsideObject = endsInsideObject(text, all.back());
  for (size_t n = 1; n < all.size(); ++n) {
    const std::string_view line = all[n];
    const size_t colon = line.find(':');
    // Lines without a colon are skipped, and keys not known below fall through without an error.
    if (colon == std::string_view::npos)
      continue;
    const std::string_view key = line.substr(0, colon);
    // Only the first colon divides key and value, so a value may hold colons itself.
    const std::string value = stripped(line.substr(colon + 1));
    auto is = [&](const char* k) { return TextEquals(key, k); };
    if (is("Name")) {
      Name = value;
    } else if (is("Creator")) {
      Creator = value;
    } else if (is("ContactLink")) {
      ContactLink = value;
    } else if (is("CreatedBy")) {
      CreatedBy = value;
    } else if (is("CreatedDate")) {
      CreatedDate = dateFrom(value);
    } else if (is("PageOrientation")) {
      PageOrientation = value;
    } else if (is("Description")) {
      Description = value;
    } else if (is("ID")) {
      ID = value;
    } else if (is("Image") || is("Rect") || is("Oval")) {
      // Fields 3 to 6 are the same for the three; field 2 and the rest differ.
      layoutObjectRef o;
      if (is("Image")) {
        auto slot = std::make_shared<imageLayoutObject>();
        // An image has its shape where the others have their fill colour, which is why FillColor
        // is left out for it below.
        slot->Shape = Chunk(value, 2);
        o = slot;
      } else if (is("Rect")) {
        auto rect = std::make_shared<RectLayoutObject>();
        rect->Arc = percent(Chunk(value, 7));
        o = rect;
      } else {
        o = std::make_shared<OvalLayoutObject>();
      }
      setBox(*o, Chunk(value, 1));
      if (!is("Image"))
        o->FillColor = StringToColor(Chunk(value, 2));
      o->LineColor = StringToColor(Chunk(value, 3));
      o->LineThickness = percent(Chunk(value, 4));
      o->Rotation = whole(stripped(Chunk(value, 5)));
      o->Alpha = percent(Chunk(value, 6));
      item.push_back(o);
    } else if (is("Text")) {
      auto o = std::make_shared<TextLayoutObject>();
      setBox(*o, Chunk(value, 1));
      o->FillColor = StringToColor(Chunk(value, 2));
      o->TextFont = Chunk(value, 3);
      o->TextSize = whole(Chunk(value, 4));
      // Fields are divided by tabs, so the text itself cannot hold one. Its place before rotation
      // and alpha moves those two one field on from where the shapes have them.
      o->Text = Chunk(value, 5);
      o->Rotation = whole(stripped(Chunk(value, 6)));
      o->Alpha = percent(Chunk(value, 7));
      item.push_back(o);
    } else if (is("Shadow")) {
      auto o = std::make_shared<ShadowLayoutObject>();
      setBox(*o, Chunk(value, 1));
      o->xOffset = percent(Chunk(value, 2));
      o->yOffset = percent(Chunk(value, 3));
      o->Blur = percent(Chunk(value, 4));
      item.push_back(o);
    }
  }
  return true;
}

// Draws the objects from first to last, so later ones cover earlier ones. A CustomApply that
// returns true has drawn the page itself, and the object list is then not used.
void CombinerLayout::Apply(Graphics& g, const Dictionary& items,
                           const CombinerRenderingOptions& options) {
  if (CustomApply(g, items, options))
    return;
  // An empty layout gives -1 and the loop does not run.
  const auto last = static_cast<int32_t>(item.size()) - 1;
  const double pixelsPerPoint = PixelsPerPoint(g, options);
  int32_t slot = 0;
  for (int32_t j = 0; j <= last; ++j) {
    layoutObject& object = *item[static_cast<size_t>(j)];
    if (auto* slotObject = dynamic_cast<imageLayoutObject*>(&object)) {
      CombinerItemRefRef image;
      if (ignoreReferences) {
        // Images are taken in the dictionary's order whatever their keys: with keys 3 and 7, slot
        // 0 gets the image of 3 and slot 1 that of 7. Slots beyond the last image get nil.
        if (slot < items.Count())
          image = items.Value(items.Key(slot)).As<CombinerItemRef>();
      } else {
        // Here the key is the slot number, so a missing key leaves that slot without an image and
        // moves no other.
        image = items.Lookup(Variant(slot), Variant()).As<CombinerItemRef>();
      }
      slotObject->DrawImage(g, image, options);
      // Counts image objects only, and also those left empty; imagePosition counts the same way
      // and must stay in step.
      ++slot;
    } else {
      object.Draw(g, pixelsPerPoint);
    }
    updateProgress(j, last);
    // Cancelling stops between two objects, so the page keeps what was drawn so far.
    if (System::UserCancelled())
      break;
    System::YieldToNextThread();
  }
}

// The slot number Apply uses: the count of image objects before this one. For another kind of
// object it is the number of slots beneath it. An object not in the layout gives 0, the same as
// the first slot.
int32_t CombinerLayout::imagePosition(const layoutObject* object) const {
  int32_t counter = 0;
  for (const layoutObjectRef& o : item) {
    if (o.get() == object)
      return counter;
    if (dynamic_cast<const imageLayoutObject*>(o.get()))
      ++counter;
  }
  return 0;
}

layoutObjectRef CombinerLayout::objectAt(float x, float y) const {
  // Searched from the end, since the object drawn last lies on top. The point is in fractions of
  // the page like the boxes, edges count as inside, and the box is tested as if not turned.
  for (auto it = item.rbegin(); it != item.rend(); ++it) {
    const layoutObject& o = **it;
    const float right = o.Left + o.Width, bottom = o.Top + o.Height;
    if (o.Left <= x && x <= right && o.Top <= y && y <= bottom)
      return *it;
  }
  return nullptr;
}

void CombinerLayout::RebuildDynamicLayout(const Dictionary& items) {
  BuildDynamicLayout(items);
}

PictureRef CombinerLayout::Preview() {
  // Drawn once and kept: a change to the objects shows only after the preview has been set to nil.
  if (!mPreview) {
    PictureRef picture = NewPage(128, 96, 24);
    Dictionary none;
    CombinerRenderingOptions defaults;
    Apply(picture->graphics(), none, defaults);
    // Drawing is ended before the picture is kept and handed out.
    picture->graphics().end();
    mPreview = picture;
  }
  return mPreview;
}

// The sides are swapped only when they contradict the layout: a setup of 612 by 792 becomes 792 by
// 612 for landscape, while one already wide stays. Any other orientation text keeps the setup as
// it is.
CombinerLayout::PageArea CombinerLayout::PageSize(const PrinterSetup& setup) const {
  PageArea page{static_cast<double>(setup.Width()), static_cast<double>(setup.Height())};
  if (TextEquals(PageOrientation, kPageOrientationLandscape())) {
    if (page.Width < page.Height)
      std::swap(page.Width, page.Height);
  } else if (TextEquals(PageOrientation, kPageOrientationPortrait())) {
    if (page.Height < page.Width)
      std::swap(page.Width, page.Height);
  }
  return page;
}

double CombinerLayout::PixelsPerPoint(const Graphics& g,
                                      const CombinerRenderingOptions& options) const {
  // Declared out here because setup may point into it until the function returns.
  PrinterSetupRef fallback;
  const PrinterSetup* setup = options.PageSetup.get();
  if (!setup || setup->Width() < 1 || setup->Height() < 1 || setup->HorizontalResolution() < 1) {
    fallback = PrinterSetup::Create();
    setup = fallback.get();
  }
  // A page 2550 wide at 300 pixels to the inch is 612 points, so a drawing area 1224 pixels wide
  // gives 2 pixels per point. Sizes in points thus keep their proportion to the page on a small
  // preview too.
  const double points = PageSize(*setup).Width * 72.0 / setup->HorizontalResolution();
  return points > 0 ? g.Width() / points : 1.0;
}

PictureRef CombinerLayout::NewPage(int width, int height, int depth) {
  PictureRef page = Picture::Create(width, height, depth);
  // All bits set is white at full alpha, the paper that objects with a lower alpha blend into.
  page->image().fill(0xFFFFFFFFu);
  return page;
}

// Nil makes the next call of the getter draw the preview again.
void CombinerLayout::Preview(const PictureRef& picture) {
  mPreview = picture;
}

void CombinerLayout::BuildDynamicLayout(const Dictionary&) {}

// False sends Apply on to the object list.
bool CombinerLayout::CustomApply(Graphics&, const Dictionary&, const CombinerRenderingOptions&) {
  return false;
}

// Called by Apply after each object with its index and the last index, also before it stops on a
// cancel; does nothing here.
void CombinerLayout::updateProgress(int32_t, int32_t) {}
