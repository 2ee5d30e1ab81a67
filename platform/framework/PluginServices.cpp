#include "platform/framework/PluginServices.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/Picture.h"
#include "platform/framework/PluginInstance.h"
#include "platform/framework/PluginLibrary.h"
#include "platform/imagekit/IProgressHandler.h"

namespace {

// The framework release these stand-ins follow.
constexpr double kFrameworkVersion = 2023.0;
std::atomic<double> gVersionForTesting{0.0};

struct Held {
  ObjectRef object;
  int count = 0;
};
std::mutex gHandlesMutex;
std::unordered_map<PDObject, Held>& handles() {
  static std::unordered_map<PDObject, Held> map;
  return map;
}

thread_local std::exception_ptr tPending;

PDObject handleOf(Object* o) {
  return reinterpret_cast<PDObject>(o);
}

PictureRef pictureOf(PDObject h) {
  return std::dynamic_pointer_cast<Picture>(PluginServices::Resolve(h));
}

// Every service is a C function: nothing may escape it.
template <typename R, typename F> R noThrow(R failed, F&& f) {
  try {
    return f();
  } catch (...) {
    return failed;
  }
}

double frameworkVersion() {
  return PluginServices::FrameworkVersion();
}

void retainObject(PDObject h) {
  std::lock_guard lock(gHandlesMutex);
  auto it = handles().find(h);
  if (it != handles().end())
    ++it->second.count;
}

void releaseObject(PDObject h) {
  PluginServices::Release(h);
}

PDObject pictureMask(PDObject h, PDBoolean create) {
  return noThrow<PDObject>(nullptr, [&] {
    PictureRef p = pictureOf(h);
    return p ? PluginServices::Retain(p->Mask(create != 0)) : nullptr;
  });
}

// The picture gets its own copy, so that no two pictures share one mask.
void setPictureMask(PDObject h, PDObject m) {
  noThrow(0, [&] {
    PictureRef p = pictureOf(h);
    if (!p)
      return 0;
    PictureRef mask = pictureOf(m);
    p->SetMask(mask ? mask->Clone() : nullptr);
    return 0;
  });
}

intptr_t copyPictureAsSystemImage(PDObject h) {
  return noThrow<intptr_t>(0, [&]() -> intptr_t {
    PictureRef p = pictureOf(h);
    if (!p)
      return 0;
    QImage pixels = p->HasMask() ? p->ToARGB32() : p->image();
    return reinterpret_cast<intptr_t>(CGImageCreateWithQImage(pixels));
  });
}

void* lookupCall(const char* name) {
  if (!name)
    return nullptr;
  if (!std::strcmp(name, PD_CALL_RETAIN_OBJECT))
    return reinterpret_cast<void*>(&retainObject);
  if (!std::strcmp(name, PD_CALL_RELEASE_OBJECT))
    return reinterpret_cast<void*>(&releaseObject);
  if (!std::strcmp(name, PD_CALL_PICTURE_MASK))
    return reinterpret_cast<void*>(&pictureMask);
  if (!std::strcmp(name, PD_CALL_SET_PICTURE_MASK))
    return reinterpret_cast<void*>(&setPictureMask);
  if (!std::strcmp(name, PD_CALL_COPY_SYSTEM_IMAGE))
    return reinterpret_cast<void*>(&copyPictureAsSystemImage);
  return nullptr;
}

void registerMethod(void* function, const char* declaration) {
  noThrow(0, [&] {
    PluginLibrary::RegisterMethod(function, declaration);
    return 0;
  });
}

void registerClass(const PDClassDefinition* definition) {
  noThrow(0, [&] {
    PluginLibrary::RegisterClass(definition);
    return 0;
  });
}

void* classData(PDObject instance, const PDClassDefinition* definition) {
  return noThrow<void*>(nullptr, [&] { return PluginInstance::ClassData(instance, definition); });
}

void raiseException(int32_t kind, const char* message) {
  if (tPending)
    return; // the first one wins
  try {
    PluginServices::ThrowException(kind, message ? message : "");
  } catch (...) {
    tPending = std::current_exception();
  }
}

PDBoolean exceptionPending() {
  return tPending ? 1 : 0;
}

// IProgressHandler.OnProgress for plug-ins; what the handler raises is left
// pending, so that it reaches the caller of the plug-in call.
void onProgress(PDObject handler, int32_t done, int32_t total) {
  auto h = std::dynamic_pointer_cast<IProgressHandler>(PluginServices::Resolve(handler));
  if (!h)
    return;
  try {
    h->OnProgress(done, total);
  } catch (...) {
    if (!tPending)
      tPending = std::current_exception();
  }
}

void* interfaceRoutine(PDObject object, const char* interfaceName, const char* routineName) {
  if (!interfaceName || !routineName || std::strcmp(interfaceName, "IProgressHandler") ||
      std::strcmp(routineName, "OnProgress"))
    return nullptr;
  auto h = std::dynamic_pointer_cast<IProgressHandler>(PluginServices::Resolve(object));
  return h ? reinterpret_cast<void*>(&onProgress) : nullptr;
}

PDBoolean lockPictureDescription(PDObject h, PDPictureDescription* out) {
  return noThrow<PDBoolean>(0, [&]() -> PDBoolean {
    PictureRef p = pictureOf(h);
    if (!p || !out)
      return 0;
    *out = {p->Width(), p->Height(), p->Depth()};
    PluginServices::Retain(p);
    return 1;
  });
}

PDBoolean lockPixels(PDObject h, PDPixelMap* out) {
  return noThrow<PDBoolean>(0, [&]() -> PDBoolean {
    PictureRef p = pictureOf(h);
    if (!p || !out)
      return 0;
    QImage& image = p->image();
    uint8_t* bits = image.bits();
    if (!bits)
      return 0;
    *out = {bits, static_cast<int32_t>(image.bytesPerLine()), p->Depth(), 4};
    PluginServices::Retain(p);
    return 1;
  });
}

void unlockPicture(PDObject h) {
  PluginServices::Release(h);
}

PDObject newPicture(int32_t width, int32_t height, int32_t depth) {
  return noThrow<PDObject>(
      nullptr, [&] { return PluginServices::Retain(Picture::Create(width, height, depth)); });
}

PDObject newPictureFromBuffer(int32_t width, int32_t height, int32_t layout, int32_t rowBytes,
                              const uint8_t* bytes, size_t length) {
  return noThrow<PDObject>(nullptr, [&]() -> PDObject {
    if (layout != PD_PIXEL_LAYOUT_32 || !bytes || width < 1 || height < 1 ||
        static_cast<int64_t>(rowBytes) < static_cast<int64_t>(width) * 4)
      return nullptr;
    uint64_t needed = static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height - 1) +
                      static_cast<uint64_t>(width) * 4;
    if (length < needed)
      return nullptr;
    PictureRef p = Picture::Create(width, height, 32);
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* in = bytes + static_cast<size_t>(y) * static_cast<size_t>(rowBytes);
      Pixel32* row = p->scanLine(y);
      for (int32_t x = 0; x < width; ++x, in += 4)
        row[x] = makePixel(in[1], in[2], in[3]);
    }
    return PluginServices::Retain(p);
  });
}

PDObject newMemoryBlock(size_t size) {
  return noThrow<PDObject>(nullptr,
                           [&] { return PluginServices::Retain(MemoryBlock::Create(size)); });
}

uint8_t* memoryBlockData(PDObject h, size_t* size) {
  if (size)
    *size = 0;
  return noThrow<uint8_t*>(nullptr, [&]() -> uint8_t* {
    auto block = std::dynamic_pointer_cast<MemoryBlock>(PluginServices::Resolve(h));
    if (!block)
      return nullptr;
    if (size)
      *size = block->Size();
    return block->data();
  });
}

const PDPluginServices kTable = {
    &frameworkVersion,
    &lookupCall,
    &registerMethod,
    &registerClass,
    &classData,
    &raiseException,
    &exceptionPending,
    &interfaceRoutine,
    &lockPictureDescription,
    &unlockPicture,
    &lockPixels,
    &unlockPicture,
    &newPicture,
    &newPictureFromBuffer,
    &newMemoryBlock,
    &memoryBlockData,
};

} // namespace

extern "C" const PDPluginServices* PDFrameworkServices(void) {
  return &kTable;
}

const PDPluginServices* PluginServices::Table() {
  return &kTable;
}

PDObject PluginServices::Retain(const ObjectRef& object) {
  if (!object)
    return nullptr;
  PDObject h = handleOf(object.get());
  std::lock_guard lock(gHandlesMutex);
  Held& held = handles()[h];
  if (!held.object)
    held.object = object;
  ++held.count;
  return h;
}

void PluginServices::Release(PDObject h) {
  ObjectRef last; // dropped after the lock: a destructor may use handles
  std::lock_guard lock(gHandlesMutex);
  auto it = handles().find(h);
  if (it == handles().end())
    return;
  if (--it->second.count <= 0) {
    last = std::move(it->second.object);
    handles().erase(it);
  }
}

ObjectRef PluginServices::Adopt(PDObject h) {
  std::lock_guard lock(gHandlesMutex);
  auto it = handles().find(h);
  if (it == handles().end())
    return nullptr;
  ObjectRef object = it->second.object;
  if (--it->second.count <= 0)
    handles().erase(it);
  return object;
}

ObjectRef PluginServices::Resolve(PDObject h) {
  if (!h)
    return nullptr;
  std::lock_guard lock(gHandlesMutex);
  auto it = handles().find(h);
  return it == handles().end() ? nullptr : it->second.object;
}

int PluginServices::ReferenceCount(PDObject h) {
  std::lock_guard lock(gHandlesMutex);
  auto it = handles().find(h);
  return it == handles().end() ? 0 : it->second.count;
}

void PluginServices::ClearPendingException() {
  tPending = nullptr;
}
bool PluginServices::ExceptionPending() {
  return static_cast<bool>(tPending);
}
void PluginServices::SetPendingException(std::exception_ptr e) {
  if (!tPending)
    tPending = std::move(e);
}

void PluginServices::RethrowPendingException() {
  if (!tPending)
    return;
  std::exception_ptr e = std::move(tPending);
  tPending = nullptr;
  std::rethrow_exception(e);
}

namespace {

// The framework's exception types in the order of their kinds, from 1 up.
template <typename... E> struct ExceptionKinds {
  static int32_t Of(const std::exception& e) {
    int32_t k = 0, kind = PD_RUNTIME_EXCEPTION;
    (void)((++k, dynamic_cast<const E*>(&e) ? (kind = k, true) : false) || ...);
    return kind;
  }
  [[noreturn]] static void Throw(int32_t kind, const std::string& message) {
    int32_t k = 0;
    (void)((++k == kind ? throw E(message) : false) || ...);
    throw RuntimeException(message);
  }
};
using FrameworkExceptions =
    ExceptionKinds<NilObjectException, OutOfBoundsException, TypeMismatchException,
                   KeyNotFoundException, FunctionNotFoundException, UnsupportedFormatException,
                   UnsupportedOperationException, InvalidArgumentException, IOException,
                   ObjCException>;
static_assert(PD_OBJC_EXCEPTION == 10, "the kinds follow the list above");

} // namespace

int32_t PluginServices::ExceptionKindOf(const std::exception& e) {
  return FrameworkExceptions::Of(e);
}

void PluginServices::ThrowException(int32_t kind, const std::string& message) {
  FrameworkExceptions::Throw(kind, message);
}

double PluginServices::FrameworkVersion() {
  double v = gVersionForTesting.load();
  return v > 0 ? v : kFrameworkVersion;
}

void PluginServices::SetFrameworkVersionForTesting(double version) {
  gVersionForTesting = version;
}
