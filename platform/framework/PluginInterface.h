/* The framework's plug-in interface as plain C: what a plug-in library sees of
   the framework, and the one entry it exports. Nothing of C++ crosses it: a
   plug-in catches its own exceptions and leaves them pending through
   raiseException, and the framework rethrows them in the caller. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A framework object (picture, memory block, progress handler, class
   instance) as a pointer-sized handle. A handle that a call returns carries
   one reference, which belongs to the receiver. */
typedef struct PDObjectOpaque* PDObject;
/* The framework's colour value: red in bits 16-23, green 8-15, blue 0-7. */
typedef uint32_t PDColor;
typedef uint8_t PDBoolean;

typedef struct PDPictureDescription {
  int32_t width;
  int32_t height;
  int32_t depth; /* bits per pixel as the picture reports them */
} PDPictureDescription;

typedef struct PDPixelMap {
  uint8_t* baseAddress; /* row y starts at baseAddress + y * rowBytes */
  int32_t rowBytes;
  int32_t pixelSize;     /* bits per pixel: 24 or 32 for colour pictures */
  int32_t bytesPerPixel; /* storage: 4 for every depth */
} PDPixelMap;

/* IProgressHandler.OnProgress of a handler object. */
typedef void (*PDProgressProc)(PDObject handler, int32_t done, int32_t total);

/* Calls a plug-in finds with lookupCall. */
#define PD_CALL_RETAIN_OBJECT "RetainObject"   /* void (*)(PDObject) */
#define PD_CALL_RELEASE_OBJECT "ReleaseObject" /* void (*)(PDObject) */
#define PD_CALL_PICTURE_MASK "PictureMask" /* PDObject (*)(PDObject picture, PDBoolean create) */
#define PD_CALL_SET_PICTURE_MASK "SetPictureMask" /* void (*)(PDObject picture, PDObject mask) */
/* intptr_t (*)(PDObject picture): a system image (CGImageRef) of a copy of
   the picture's pixels, its mask as alpha, with one reference for the
   caller; 0 when none can be made. */
#define PD_CALL_COPY_SYSTEM_IMAGE "CopyPictureAsSystemImage"
typedef void (*PDObjectProc)(PDObject object);
typedef PDObject (*PDPictureMaskProc)(PDObject picture, PDBoolean create);
typedef void (*PDSetPictureMaskProc)(PDObject picture, PDObject mask);
typedef intptr_t (*PDCopySystemImageProc)(PDObject picture);

/* Class definitions. A property with a getter or setter is reached through
   them; one with neither is a field of the instance data at fieldOffset,
   read and written by the framework itself. */
typedef struct PDProperty {
  const char* name;
  const char* type; /* "Boolean", "Integer", "Double", "Color", ... */
  void* getter;     /* T (*)(PDObject self) */
  void* setter;     /* void (*)(PDObject self, T value) */
  int32_t fieldOffset;
} PDProperty;

typedef struct PDMethod {
  void* function; /* first parameter: PDObject self */
  const char* declaration;
} PDMethod;

#define PD_CLASS_DEFINITION_VERSION 11

typedef struct PDClassDefinition {
  int32_t version;
  const char* name;
  const char* superName; /* NULL for none */
  int32_t dataSize;      /* instance data the framework allocates, zero-filled */
  void (*constructor)(PDObject self);
  void (*destructor)(PDObject self);
  const PDProperty* properties;
  int32_t propertyCount;
  const PDMethod* methods;
  int32_t methodCount;
} PDClassDefinition;

/* Kinds of the framework's exceptions, as they cross the boundary. */
enum PDExceptionKind {
  PD_RUNTIME_EXCEPTION = 0,
  PD_NIL_OBJECT_EXCEPTION = 1,
  PD_OUT_OF_BOUNDS_EXCEPTION = 2,
  PD_TYPE_MISMATCH_EXCEPTION = 3,
  PD_KEY_NOT_FOUND_EXCEPTION = 4,
  PD_FUNCTION_NOT_FOUND_EXCEPTION = 5,
  PD_UNSUPPORTED_FORMAT_EXCEPTION = 6,
  PD_UNSUPPORTED_OPERATION_EXCEPTION = 7,
  PD_INVALID_ARGUMENT_EXCEPTION = 8,
  PD_IO_EXCEPTION = 9,
  PD_OBJC_EXCEPTION = 10
};

/* Pixel layout codes of newPictureFromBuffer. */
#define PD_PIXEL_LAYOUT_32 3 /* 4 bytes a pixel: pad, red, green, blue */

typedef struct PDPluginServices {
  double (*frameworkVersion)(void);
  /* A framework call by name, NULL when the framework lacks it. */
  void* (*lookupCall)(const char* name);

  /* Registration; only valid while the library's PluginEntry runs. */
  void (*registerMethod)(void* function, const char* declaration);
  void (*registerClass)(const PDClassDefinition* definition);
  /* The instance data that definition's class keeps in an instance. */
  void* (*classData)(PDObject instance, const PDClassDefinition* definition);

  /* Leaves an exception pending for the caller of the current plug-in call. */
  void (*raiseException)(int32_t kind, const char* message);
  PDBoolean (*exceptionPending)(void);

  /* The routine of an interface an object implements, or NULL. */
  void* (*interfaceRoutine)(PDObject object, const char* interfaceName, const char* routineName);

  /* Locking holds the picture until the matching unlock. */
  PDBoolean (*lockPictureDescription)(PDObject picture, PDPictureDescription* description);
  void (*unlockPictureDescription)(PDObject picture);
  PDBoolean (*lockPixels)(PDObject picture, PDPixelMap* pixelMap);
  void (*unlockPixels)(PDObject picture);

  /* New objects, each with one reference for the caller; NULL on failure. */
  PDObject (*newPicture)(int32_t width, int32_t height, int32_t depth);
  PDObject (*newPictureFromBuffer)(int32_t width, int32_t height, int32_t layout, int32_t rowBytes,
                                   const uint8_t* bytes, size_t length);
  PDObject (*newMemoryBlock)(size_t size);
  /* A memory block's bytes and size; NULL for anything else. */
  uint8_t* (*memoryBlockData)(PDObject block, size_t* size);
} PDPluginServices;

/* Exported by libplumora_platform: the framework's services. */
const PDPluginServices* PDFrameworkServices(void);

/* The one entry a plug-in library exports; the framework calls it once after
   loading the library. */
#define PD_PLUGIN_ENTRY "PluginEntry"
typedef void (*PDPluginEntryProc)(void);

#ifdef __cplusplus
}
#endif
