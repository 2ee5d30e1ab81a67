#include "engine/plumoraProcessorLite.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/CITools.h"
#include "engine/EffectCatalogue.h"
#include "engine/EffectModuleDivider.h"
#include "engine/PictureExtensions.h"
#include "engine/SharedZevevadOzevaru.h"
#include "engine/StyleDataFormat.h"
#include "graphics/CoreGraphics.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PixelMemory.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/BlendEffect.h"

namespace {

// Restores a value when the scope ends, also on an exception.
template <typename T> class Restore {
public:
  explicit Restore(T& target) : target_(target), saved_(target) {}
  ~Restore() { target_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

private:
  T& target_;
  T saved_;
};

// Runs a function when the scope ends, also on an exception.
template <typename F> class AtExit {
public:
  explicit AtExit(F f) : f_(std::move(f)) {}
  ~AtExit() { f_(); }
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;

private:
  F f_;
};

// The finished foreground layer at the Scale Layer's size. A layer shrunk
// below one pixel stays as it is: the blender lays nothing of a layer of that
// size over the background, which then shows alone.
PictureRef scaledLayer(const PictureRef& layer, const PointRef& size) {
  if (!size || size->x < 1 || size->y < 1)
    return layer;
  return SharedZevevadOzevaru::Scale(layer, size->x, size->y, SharedZevevadOzevaru::kScaleExact);
}

PictureRef loadIcon(const char* file) {
  FolderItemRef icons = SpecialFolder::Resources();
  if (icons)
    icons = icons->Child("Icons");
  FolderItemRef f = icons ? icons->Child(file) : nullptr;
  if (!f || !f->Exists())
    return nullptr;
  return Picture::FromQImage(QImage(QString::fromStdString(f->NativePath())));
}

std::string dividerCaption(const EffectCatalogue::Entry& e) {
  return Localization::Text(e.captionKey, e.Name);
}

constexpr const char* kEndOfLine = "\n";

} // namespace

// ---- stacks and selection ----

std::vector<effectModuleRef>& plumoraProcessorLite::stack(int32_t which) {
  return which != 0 ? background : foreground;
}
const std::vector<effectModuleRef>& plumoraProcessorLite::stack(int32_t which) const {
  return which != 0 ? background : foreground;
}

void plumoraProcessorLite::Startup() {
  Blender = std::make_unique<BlendEffect>();
  if (!rotKing)
    rotKing = std::make_shared<RotateEffect>();
  if (!flipKing)
    flipKing = std::make_shared<FlipEffect>();
  Reset();
}

int32_t plumoraProcessorLite::Count() const {
  return static_cast<int32_t>(currentStack().size()) - 1;
}

effectModuleRef plumoraProcessorLite::item(int32_t index) const {
  if (index < 0 || index > Count())
    return nullptr;
  return currentStack()[static_cast<size_t>(index)];
}

void plumoraProcessorLite::ChangeItemOrder(int32_t fromIndex, int32_t toIndex) {
  auto& s = currentStack();
  if (fromIndex < 0 || fromIndex > Count())
    throw OutOfBoundsException("No entry to move");
  effectModuleRef moved = s[static_cast<size_t>(fromIndex)];
  s.erase(s.begin() + fromIndex);
  if (toIndex >= 0 && toIndex <= static_cast<int32_t>(s.size()) - 1)
    s.insert(s.begin() + toIndex, moved);
  else
    s.push_back(moved);
  if (moved)
    ResetEffectCache();
}

void plumoraProcessorLite::SelectEffect(int32_t index) {
  cacheCurrentStackPoint = index;
  rebuildCurrentPointCache();
  if (index >= 0 && index <= Count()) {
    effectModuleRef m = item(index);
    if (m != mSelectedeffect)
      SelectedEffect(m);
  }
}

void plumoraProcessorLite::ChangeStack(int32_t stackIndex) {
  if (stackIndex == CurrentStack)
    return;
  CurrentStack = stackIndex;
  SelectedEffect(nullptr);
  cacheBackgroundLayer = nullptr;
  cacheCurrentStackPoint = -1;
  rebuildCurrentPointCache();
  UpdatePreview(false);
  IEffectPanel& panel = Deref(myEffectEditor);
  panel.selectedEffect = -1;
  panel.Repaint();
}

int32_t plumoraProcessorLite::ItemPositionViaID(const std::string& id) const {
  const auto& s = currentStack();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] && TextEquals(s[i]->ID, id))
      return static_cast<int32_t>(i);
    System::YieldToNextThread();
  }
  return -1;
}

effectModuleRef plumoraProcessorLite::ItemVIaID(const std::string& id) const {
  int32_t p = ItemPositionViaID(id);
  if (p < 0) {
    System::DebugLog("Cannot find a module with the ID: " + id);
    return nullptr;
  }
  return item(p);
}

void plumoraProcessorLite::EffectEnabledChanged(int32_t index) {
  if (index < cacheCurrentStackPoint)
    rebuildCurrentPointCache();
}

int32_t plumoraProcessorLite::BlendMode() const {
  return Deref(Blender).BlendMode;
}

void plumoraProcessorLite::BlendMode(int32_t mode) {
  if (Blender)
    Blender->BlendMode = mode;
}

void plumoraProcessorLite::SelectedEffect(const effectModuleRef& module) {
  if (mSelectedeffect) {
    mSelectedeffect->fireLostFocus();
    mSelectedeffect->Parent = nullptr;
  }
  mSelectedeffect = module;
  if (module) {
    module->Parent = myEffectEditor;
    module->fireGotFocus();
  }
  if (SelectedEffectChanged)
    SelectedEffectChanged(*this);
}

int32_t plumoraProcessorLite::OpacityToSliderValue(double opacity) {
  return SafeRound(opacity * 100);
}

float plumoraProcessorLite::SliderValueToOpacity(int32_t value) {
  return static_cast<float>(value) / 100.0f;
}

double plumoraProcessorLite::ConsistencyScaleFor(int32_t width, int32_t height) {
  return (height > width ? height : width) / 640.0;
}

// ---- the catalogue ----

void plumoraProcessorLite::Reset() {
  BlendAlpha = 1.0f;
  BlendMode(0);
  cacheCurrentStackPoint = -1;
  cacheBackgroundLayer = nullptr;
  cacheCurrentStack = nullptr;

  const std::string selectedID = mSelectedeffect ? mSelectedeffect->ID : "";
  SelectedEffect(nullptr);

  foreground.clear();
  background.clear();
  for (const auto& e : EffectCatalogue::Entries()) {
    if (e.kind == EffectCatalogue::Kind::Divider) {
      PictureRef icon = loadIcon(e.icon);
      foreground.push_back(EffectModuleDivider::Make(dividerCaption(e), icon, e.ID));
      background.push_back(EffectModuleDivider::Make(dividerCaption(e), icon, e.ID));
      continue;
    }
    if (e.requiredFilter && !CITools::isFilterAvailable(e.requiredFilter))
      continue;
    if (e.stacks != EffectCatalogue::Stacks::Background)
      foreground.push_back(EffectCatalogue::MakeModule(e, *this));
    if (e.stacks != EffectCatalogue::Stacks::Foreground)
      background.push_back(EffectCatalogue::MakeModule(e, *this));
  }
  for (auto* s : {&foreground, &background})
    for (const auto& m : *s) {
      m->ResetSettings();
      System::YieldToNextThread();
    }
  foregroundScaleTopleft = nullptr;
  foregroundScaleSize = nullptr;

  if (!myEffectEditor)
    return;
  if (!selectedID.empty()) {
    const int32_t p = ItemPositionViaID(selectedID);
    mSelectedeffect = item(p);
    // The kept module is the panel's again, so that its edits record undo.
    if (mSelectedeffect) {
      mSelectedeffect->Parent = myEffectEditor;
      mSelectedeffect->fireGotFocus();
    }
    myEffectEditor->selectedEffect = p;
  } else {
    myEffectEditor->selectedEffect = -1;
  }
  myEffectEditor->Repaint();
}

// ---- style data ----

std::string plumoraProcessorLite::StyleData() const {
  return StyleDataFormat::Write(foreground, background, BlendAlpha, BlendMode());
}

bool plumoraProcessorLite::StyleData(const std::string& data) {
  const int32_t rememberedStack = CurrentStack;
  const std::string selectedID = mSelectedeffect ? mSelectedeffect->ID : "";
  LastErrorMessage.clear();

  StyleDataFormat::Parsed parsed;
  std::string error;
  const bool sound = StyleDataFormat::Parse(data, parsed, error);
  if (!sound)
    LastErrorMessage = "The style data is damaged and was not applied: " + error;
  else if (!parsed.headerMatches && !data.empty())
    LastErrorMessage = "The data is not style data.";

  if (sound && parsed.headerMatches) {
    for (const auto& step : parsed.steps) {
      if (step.kind == StyleDataFormat::Step::Blend) {
        BlendAlpha = step.alpha;
        BlendMode(step.mode);
        continue;
      }
      CurrentStack = step.stack;
      for (size_t j = 0; j < step.entries.size(); ++j) {
        const auto& [id, settings] = step.entries[j];
        const int32_t p = ItemPositionViaID(id);
        if (p != -1) {
          item(p)->Settings(settings);
          if (p != static_cast<int32_t>(j))
            ChangeItemOrder(p, static_cast<int32_t>(j));
        }
        System::YieldToNextThread();
      }
    }
  }

  if (myEffectEditor) {
    myEffectEditor->selectedEffect = -1;
    myEffectEditor->Repaint();
    CurrentStack = rememberedStack;
    if (!selectedID.empty()) {
      const int32_t p = ItemPositionViaID(selectedID);
      myEffectEditor->selectedEffect = p;
      myEffectEditor->Repaint();
      SelectEffect(p);
    }
  }
  return sound && (parsed.headerMatches || data.empty());
}

// ---- rendering ----

PictureRef plumoraProcessorLite::Process(PictureRef picture, int32_t stackIndex,
                                         bool useSoftwareProcessing, int32_t startIndex) {
  ProcessorContainer container;
  const Picture& p = Deref(picture);
  consistencyScale = ConsistencyScaleFor(p.Width(), p.Height());
  if (Document)
    container.originalSize = CoreGraphics::CGSizeMake(static_cast<float>(Document->Width()),
                                                      static_cast<float>(Document->Height()));
  container.useSoftwareProcessing = useSoftwareProcessing;
  container.Document = Document;
  container.picture = std::move(picture);
  container.scale = consistencyScale;
  if (stackIndex != 0 && stackIndex != 1)
    return container.picture;
  const auto& s = stack(stackIndex);
  for (size_t i = static_cast<size_t>(std::max(0, startIndex)); i < s.size(); ++i)
    if (s[i]->Enabled())
      s[i]->Apply(container);
  return container.picture;
}

void plumoraProcessorLite::rebuildCurrentPointCache() {
  IDocument& doc = Deref(Document);
  if (!doc.PreviewBase)
    return;
  consistencyScale = ConsistencyScaleFor(doc.PreviewBase->Width(), doc.PreviewBase->Height());
  ProcessorContainer container;
  container.picture = SharedZevevadOzevaru::Clone(doc.PreviewBase);
  container.scale = consistencyScale;
  if (CurrentStack == 0 || CurrentStack == 1) {
    const auto& s = currentStack();
    for (int32_t i = 0; i < cacheCurrentStackPoint && i < static_cast<int32_t>(s.size()); ++i)
      if (s[static_cast<size_t>(i)]->Enabled())
        s[static_cast<size_t>(i)]->Apply(container);
  }
  cacheCurrentStack = container.picture;
}

void plumoraProcessorLite::ResetEffectCache() {
  for (auto* s : {&foreground, &background})
    for (const auto& m : *s) {
      m->ResetCache();
      System::YieldToNextThread();
    }
}

void plumoraProcessorLite::UpdatePreview(bool full) {
  if (full) {
    Deref(Document).ResetPreviews();
    cacheBackgroundLayer = nullptr;
    rebuildCurrentPointCache();
    ResetEffectCache();
  }
  Mode = 0;
  RunRoutine(full);
}

void plumoraProcessorLite::RunRoutine(bool full) {
  const double start = System::Microseconds();
  debugProcessTime = start;
  if (Mode != 0)
    return;
  IPreviewCanvas& display = Deref(myDisplay);
  if (display.Width() <= kMinimumCanvasSize || display.Height() <= kMinimumCanvasSize)
    return;

  if (UpdateStarted)
    UpdateStarted(*this);
  AtExit finished([this] {
    if (UpdateFinished)
      UpdateFinished(*this);
  });

  if (Document && Document->isValid()) {
    IDocument& doc = *Document;
    if (!doc.PreviewBase || display.Width() != lastWidth || display.Height() != lastHeight ||
        !doc.PreviewAfter) {
      ResetEffectCache();
      doc.GeneratePreviews(display.Width() - kMinimumCanvasSize,
                           display.Height() - kMinimumCanvasSize);
      if (!doc.PreviewAfter) {
        System::DebugLog("Document.PreviewAfter = nil -- ABORTING!!!!");
        return;
      }
      lastWidth = display.Width();
      lastHeight = display.Height();
      rebuildCurrentPointCache();
    }
    if (!cacheCurrentStack)
      rebuildCurrentPointCache();
    Deref(cacheCurrentStack, "No preview to render");
    doc.PreviewAfter = SharedZevevadOzevaru::Clone(cacheCurrentStack);
    doc.PreviewAfter = Process(doc.PreviewAfter, CurrentStack, false, cacheCurrentStackPoint);

    if (CurrentStack == 0 && (BlendMode() > 0 || BlendAlpha < 1.0f || foregroundScaleSize)) {
      const Picture& base = Deref(doc.PreviewBase);
      if (!cacheBackgroundLayer || cacheBackgroundLayer->Width() != base.Width() ||
          cacheBackgroundLayer->Height() != base.Height())
        cacheBackgroundLayer = Process(SharedZevevadOzevaru::Clone(doc.PreviewBase), 1, false, 0);
      doc.PreviewAfter =
          Blender->Apply(cacheBackgroundLayer, scaledLayer(doc.PreviewAfter, foregroundScaleSize),
                         BlendAlpha, nullptr, foregroundScaleTopleft, foregroundScaleSize);
    }
  }

  display.Update(!full);
  debugProcessTime = System::Microseconds() - start;
  nonLiveMode = debugProcessTime > kSlowRenderMicroseconds;
}

PictureRef plumoraProcessorLite::Process(const PictureRef& picture, bool useSoftwareProcessing) {
  BlendEffect& blender = Deref(Blender);
  Deref(picture);
  Restore keepTopleft(foregroundScaleTopleft);
  Restore keepSize(foregroundScaleSize);
  Restore keepScale(consistencyScale);
  ResetEffectCache();
  foregroundScaleTopleft = nullptr;
  foregroundScaleSize = nullptr;
  // The pixel memory the render kept for its own pictures goes back at its end.
  const AtExit release([] { PixelMemory::ReleaseKept(); });
  // A stack with nothing enabled leaves its copy as it was, and the blender
  // writes into neither layer: the picture itself serves as that layer.
  PictureRef back = std::any_of(background.begin(), background.end(),
                                [](const effectModuleRef& m) { return m->Enabled(); })
                        ? Process(SharedZevevadOzevaru::Clone(picture), 1, useSoftwareProcessing, 0)
                        : picture;
  PictureRef front = Process(SharedZevevadOzevaru::Clone(picture), 0, useSoftwareProcessing, 0);
  Deref(back, "The background stack gave no picture");
  Deref(front, "The foreground stack gave no picture");
  using SharedZevevadOzevaru::kScaleExact;
  if (front->Width() != picture->Width() || front->Height() != picture->Height())
    back = SharedZevevadOzevaru::Scale(back, front->Width(), front->Height(), kScaleExact);
  else if (back->Width() != picture->Width() || back->Height() != picture->Height())
    front = SharedZevevadOzevaru::Scale(front, back->Width(), back->Height(), kScaleExact);
  // Normal at full opacity over the whole picture gives the foreground's
  // pixels on a picture without a mask: a foreground of the layers' size that
  // has none is that picture already, and the render's own.
  const bool plain = blender.BlendMode <= 0 || blender.BlendMode >= ImageKit::kBlendModeCount;
  if (plain && !(BlendAlpha < 1) && !foregroundScaleTopleft && !foregroundScaleSize &&
      front != picture && !front->HasMask() && front->Depth() == 32 &&
      front->Width() == back->Width() && front->Height() == back->Height())
    return front;
  return blender.Apply(back, scaledLayer(front, foregroundScaleSize), BlendAlpha, nullptr,
                       foregroundScaleTopleft, foregroundScaleSize);
}

PictureRef plumoraProcessorLite::Preview() {
  if (!Document)
    return nullptr;
  if (!mSelectedeffect)
    return Document->PreviewAfter;
  const Picture& after = Deref(Document->PreviewAfter);
  // The module marks a copy. Until it is seen to draw, the copy shares the
  // rendered pixels and costs nothing; one that draws gets them copied into
  // the pixels already there (a fresh image per paint costs its page faults).
  if (postModule_ != mSelectedeffect.get()) {
    postModule_ = mSelectedeffect.get();
    postDraws_ = false;
  }
  if (!postDraws_) {
    PostBuffer = Picture::Adopt(after.image(), 24);
  } else {
    if (!PostBuffer || PostBuffer->Width() != after.Width() ||
        PostBuffer->Height() != after.Height())
      PostBuffer = Picture::Create(after.Width(), after.Height(), 24);
    QImage& post = PostBuffer->image();
    if (post.size() == after.image().size() && post.format() == after.image().format())
      for (int y = 0; y < post.height(); ++y)
        std::memcpy(post.scanLine(y), after.image().constScanLine(y),
                    static_cast<size_t>(post.bytesPerLine()));
    else
      post = after.image().copy();
  }
  mSelectedeffect->firePostProcess(PostBuffer, consistencyScale);
  if (!postDraws_)
    postDraws_ = !PostBuffer || PostBuffer->image().constBits() != after.image().constBits();
  return PostBuffer;
}

// ---- description text ----

std::string plumoraProcessorLite::sliderValue(int32_t position) {
  const double v = position;
  if (std::abs(v - 25) < 5)
    return "about a quarter";
  if (std::abs(v - 33) < 5)
    return "about a third";
  if (std::abs(v - 50) < 5)
    return "about half";
  if (std::abs(v - 66) < 5)
    return "about two thirds";
  if (std::abs(v - 75) <= 5)
    return "about 3/4";
  if (v < 5)
    return "leftmost";
  if (v > 95)
    return "all the way";
  return Str(position) + "%";
}

std::string plumoraProcessorLite::HowToText(bool) const {
  std::string text =
      "This effect was accomplished by using the following settings in Plumora Duvida.";
  text += kEndOfLine;
  bool twoLayers = BlendMode() > 0 || BlendAlpha < 1.0f;
  for (const auto& m : foreground)
    if (TextEquals(m->ID, "6538471D-51C4-6A7B-FE80-6B09BA5EAC32") && m->Enabled())
      twoLayers = true;

  auto moduleLine = [](const effectModuleRef& m, bool top) {
    std::string line = m->Name;
    for (int32_t i = 0; i < m->ControlCount(); ++i) {
      EffectModuleControlRef row = m->Control(i);
      const int32_t type = row->Type;
      if (type == EffectModuleControl::kText || type == EffectModuleControl::kPushButton)
        continue;
      line += ", " + Replace(row->Caption, ":", "") + " ";
      Variant v = m->ControlValue(i);
      switch (type) {
      case EffectModuleControl::kSlider:
        line += "is " + sliderValue(SafeRound(v.DoubleValue()));
        break;
      case EffectModuleControl::kCheckBox:
        line += v.BooleanValue() ? "is On" : "is not used";
        break;
      case EffectModuleControl::kColorWell: {
        const std::string hex = v.ColorValue().ToHexString();
        line += "is " + (top ? Right(hex, 6) : hex);
        break;
      }
      case EffectModuleControl::kRange: {
        auto pair = v.As<Pair>();
        if (pair)
          line += "left is " + sliderValue(SafeRound(pair->Left.DoubleValue())) + ", right is " +
                  sliderValue(SafeRound(pair->Right.DoubleValue()));
        break;
      }
      default:
        line += "is " + v.StringValue();
        break;
      }
    }
    return line;
  };

  if (twoLayers) {
    text += "Blending mode is " + PictureExtensions::BlendModeName(BlendMode()) +
            " and opacity is " + sliderValue(OpacityToSliderValue(BlendAlpha)) + kEndOfLine;
    text += std::string("Top Layer.") + kEndOfLine;
  }
  for (const auto& m : foreground)
    if (m->Enabled())
      text += moduleLine(m, true) + "." + kEndOfLine;
  if (twoLayers) {
    text += std::string(kEndOfLine) + "Bottom Layer." + kEndOfLine;
    for (const auto& m : background)
      if (m->Enabled())
        text += moduleLine(m, false) + kEndOfLine;
  }
  text += std::string(kEndOfLine) + "It was uploaded from within Plumora Duvida " +
          ApplicationWebPage + ".";
  return text;
}
