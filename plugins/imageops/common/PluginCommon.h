// What every image-operation plug-in library shares: the framework's services,
// object references, the progress routine, picture masks, the C edge that
// keeps exceptions inside the library, and the row runner.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>

#include "platform/framework/PluginInterface.h"

// The framework's services table.
const PDPluginServices& Services();

// The oldest framework the kit works with.
bool FrameworkVersionSupported();

// Resolves the framework's reference calls once, for later use.
void LoadCommonEntryPoints();
void RetainObject(PDObject object);
void ReleaseObject(PDObject object);

// Holds one reference to an object and drops it when it goes.
class OwnedObject {
public:
  explicit OwnedObject(PDObject object = nullptr) : object_(object) {}
  ~OwnedObject() { reset(); }
  OwnedObject(const OwnedObject&) = delete;
  OwnedObject& operator=(const OwnedObject&) = delete;
  PDObject get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Hands the reference to the caller.
  PDObject release() {
    PDObject o = object_;
    object_ = nullptr;
    return o;
  }
  void reset(PDObject object = nullptr) {
    if (object_)
      ReleaseObject(object_);
    object_ = object;
  }

private:
  PDObject object_;
};

// Thrown inside a library when the framework has an exception pending (one a
// progress handler raised): the operation ends and the caller gets it.
struct PluginAbort {};

// IProgressHandler.OnProgress of the progress argument, or nothing.
struct ProgressRoutine {
  PDProgressProc proc = nullptr;
  PDObject handler = nullptr;
  explicit operator bool() const { return proc != nullptr; }
  void operator()(int32_t done, int32_t total) const;
};
ProgressRoutine GetProgressProc(PDObject progress);

// A picture's mask (with create, one is made when it has none) with a
// reference for the caller, or nil; and giving a picture a mask.
PDObject GetPictureMask(PDObject picture, bool create);
void SetPictureMask(PDObject picture, PDObject mask);

// The edge of every function the framework calls: an exception becomes one
// pending in the framework, with its kind and message; running out of memory
// gives the empty result like any refused input.
void RaiseInCaller(const std::exception& e);
template <typename F> auto Guarded(F&& f) noexcept -> decltype(f()) {
  using R = decltype(f());
  try {
    return f();
  } catch (const PluginAbort&) {
  } catch (const std::bad_alloc&) {
  } catch (const std::exception& e) {
    RaiseInCaller(e);
  } catch (...) {
    Services().raiseException(PD_RUNTIME_EXCEPTION, "Unknown failure in a plug-in");
  }
  if constexpr (!std::is_void_v<R>)
    return R{};
}

// Runs body(begin, end) over rows 0 .. rows - 1 split over the cores. With a
// progress routine, (offset + row, total) is reported for every row that is
// a multiple of every, in row order, on the calling thread, once that row
// is done.
void RunRows(int rows, int every, const ProgressRoutine& progress, int offset, int total,
             const std::function<void(int begin, int end)>& body);

// srand(time): the shared random source seeded with the clock's whole seconds.
void SeedRandomFromClock();
// rand() / 2^31, a number in [0, 1).
double RandomUnit();
