// What every image-operation plug-in library shares: the framework's services,
// object references, the progress routine, picture masks, the C edge that
// keeps exceptions inside the library, and the row runner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <new>
#include <type_traits>

#include "platform/framework/PluginInterface.h"

// The framework's services table.
const PDPluginServices& Services();

// The instance data a class keeps in an instance; NilObjectException when
// the object is not an instance of it.
[[noreturn]] void ThrowNotAnInstance(const PDClassDefinition& definition);
template <typename T> T& InstanceData(PDObject instance, const PDClassDefinition& definition) {
  auto* data = static_cast<T*>(Services().classData(instance, &definition));
  if (!data)
    ThrowNotAnInstance(definition);
  return *data;
}

// A class definition with instance data T, its properties and methods.
template <typename T, size_t P, size_t M>
constexpr PDClassDefinition
ClassDefinition(const char* name, const char* superName, void (*constructor)(PDObject),
                void (*destructor)(PDObject), const PDProperty (&properties)[P],
                const PDMethod (&methods)[M]) {
  return {PD_CLASS_DEFINITION_VERSION,
          name,
          superName,
          static_cast<int32_t>(sizeof(T)),
          constructor,
          destructor,
          properties,
          static_cast<int32_t>(P),
          methods,
          static_cast<int32_t>(M)};
}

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

// A C entry that runs F inside Guarded, for the framework to call.
template <auto F> struct GuardedEntry;
template <typename R, typename... A, R (*F)(A...)> struct GuardedEntry<F> {
  static R Call(A... args) noexcept {
    return Guarded([&] { return F(args...); });
  }
};
template <auto F> void* Entry() {
  return reinterpret_cast<void*>(&GuardedEntry<F>::Call);
}

// The one export of a library.
#define PD_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Registers global methods (from Entry) and classes, in that order.
void RegisterMembers(std::initializer_list<PDMethod> methods,
                     std::initializer_list<const PDClassDefinition*> classes = {});
// The entry of a kit part: nothing on a framework older than the kit takes,
// else the common entry points, then the members.
void RegisterKitPart(std::initializer_list<PDMethod> methods,
                     std::initializer_list<const PDClassDefinition*> classes = {});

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
