#include "plugins/imageops/common/PluginCommon.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ParallelRows.h"
#include "platform/framework/PluginServices.h"
#include "platform/framework/RandomSource.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {
std::atomic<PDObjectProc> gRetain{nullptr};
std::atomic<PDObjectProc> gRelease{nullptr};

template <typename P> P lookedUp(std::atomic<P>& slot, const char* name) {
  P p = slot.load();
  if (!p) {
    p = reinterpret_cast<P>(Services().lookupCall(name));
    slot.store(p);
  }
  return p;
}
} // namespace

const PDPluginServices& Services() {
  static const PDPluginServices* table = PDFrameworkServices();
  return *table;
}

void ThrowNotAnInstance(const PDClassDefinition& definition) {
  throw NilObjectException(definition.name);
}

bool FrameworkVersionSupported() {
  return Services().frameworkVersion() >= 5.5;
}

void LoadCommonEntryPoints() {
  gRetain = reinterpret_cast<PDObjectProc>(Services().lookupCall(PD_CALL_RETAIN_OBJECT));
  gRelease = reinterpret_cast<PDObjectProc>(Services().lookupCall(PD_CALL_RELEASE_OBJECT));
}

void RetainObject(PDObject object) {
  if (PDObjectProc p = lookedUp(gRetain, PD_CALL_RETAIN_OBJECT); p && object)
    p(object);
}

void ReleaseObject(PDObject object) {
  if (PDObjectProc p = lookedUp(gRelease, PD_CALL_RELEASE_OBJECT); p && object)
    p(object);
}

void RegisterMembers(std::initializer_list<PDMethod> methods,
                     std::initializer_list<const PDClassDefinition*> classes) {
  for (const PDMethod& m : methods)
    Services().registerMethod(m.function, m.declaration);
  for (const PDClassDefinition* c : classes)
    Services().registerClass(c);
}

void RegisterKitPart(std::initializer_list<PDMethod> methods,
                     std::initializer_list<const PDClassDefinition*> classes) {
  Guarded([&] {
    if (!FrameworkVersionSupported())
      return;
    LoadCommonEntryPoints();
    RegisterMembers(methods, classes);
  });
}

void ProgressRoutine::operator()(int32_t done, int32_t total) const {
  if (!proc)
    return;
  proc(handler, done, total);
  if (Services().exceptionPending())
    throw PluginAbort{};
}

ProgressRoutine GetProgressProc(PDObject progress) {
  if (!progress)
    return {};
  auto proc = reinterpret_cast<PDProgressProc>(
      Services().interfaceRoutine(progress, "IProgressHandler", "OnProgress"));
  return proc ? ProgressRoutine{proc, progress} : ProgressRoutine{};
}

PDObject GetPictureMask(PDObject picture, bool create) {
  static std::atomic<PDPictureMaskProc> call{nullptr};
  PDPictureMaskProc p = lookedUp(call, PD_CALL_PICTURE_MASK);
  return p ? p(picture, create ? 1 : 0) : nullptr;
}

void SetPictureMask(PDObject picture, PDObject mask) {
  static std::atomic<PDSetPictureMaskProc> call{nullptr};
  if (PDSetPictureMaskProc p = lookedUp(call, PD_CALL_SET_PICTURE_MASK))
    p(picture, mask);
}

void RaiseInCaller(const std::exception& e) {
  Services().raiseException(PluginServices::ExceptionKindOf(e), e.what());
}

void RunRows(int rows, int every, const ProgressRoutine& progress, int offset, int total,
             const std::function<void(int, int)>& body) {
  if (!progress) {
    ParallelRows(rows, body);
    return;
  }
  every = std::max(1, every);
  // Bands of a few reporting steps per core keep every core busy between reports.
  int band = every * std::max(1, ParallelThreadCount());
  for (int begin = 0; begin < rows; begin += band) {
    int end = std::min(rows, begin + band);
    ParallelRows(end - begin, [&](int b, int e) { body(begin + b, begin + e); });
    for (int y = (begin + every - 1) / every * every; y < end; y += every)
      progress(offset + y, total);
  }
}

void SeedRandomFromClock() {
  SharedRandom().Seed(static_cast<uint32_t>(SafeInt64(std::floor(System::Microseconds() / 1e6))));
}

double RandomUnit() {
  return SharedRandom().Rand() / 2147483648.0;
}
