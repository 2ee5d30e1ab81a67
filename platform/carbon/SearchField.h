// The HIToolbox views, menus and events of a native search field: a line edit
// with a magnifier and a cancel mark and grey descriptive text, placed in a
// window's content view, that reports to the event handlers installed on it.
// Views are widgets; the search field's view ignores the mouse (whoever lays
// it out passes presses on with HandleControlClick). GUI thread only.
#pragma once

#include "platform/carbon/QuickDraw.h"
#include "platform/carbon/ThemeDrawing.h"
#include "platform/corefoundation/CFString.h"

typedef QWidget* HIViewRef;
typedef HIViewRef ControlRef;
typedef HIViewRef HIObjectRef;
typedef UInt32 OptionBits;
typedef SInt16 ControlPartCode;
typedef UInt32 ResType;
typedef long Size;

struct HIViewID {
  OSType signature;
  SInt32 id;
};

enum : OptionBits {
  kHISearchFieldAttributesCancel = 1 << 0,
  kHISearchFieldAttributesSearchIcon = 1 << 1,
};
enum : ControlPartCode {
  kControlFocusNoPart = 0,
  kControlFocusNextPart = -1,
  kControlFocusPrevPart = -2,
  kControlEditTextPart = 5,
};
enum : ResType { kControlEditTextCFStringTag = 0x63667374 }; // 'cfst'
enum : OSStatus {
  eventNotHandledErr = -9874,
  errUnknownControl = -30584,
  errDataNotSupported = -30583,
};

// --- Menus ---
struct OpaqueMenuRef;
typedef OpaqueMenuRef* MenuRef;
typedef SInt16 MenuID;
typedef UInt32 MenuAttributes;
// A new empty menu, kept for the run.
OSStatus CreateNewMenu(MenuID menuID, MenuAttributes attributes, MenuRef* outMenu);

// --- Events ---
struct OpaqueEventRef;
typedef OpaqueEventRef* EventRef;
struct OpaqueEventHandlerCallRef;
typedef OpaqueEventHandlerCallRef* EventHandlerCallRef;
struct OpaqueEventHandlerRef;
typedef OpaqueEventHandlerRef* EventHandlerRef;
typedef HIViewRef EventTargetRef;
typedef OSStatus (*EventHandlerProcPtr)(EventHandlerCallRef inHandlerCallRef, EventRef inEvent,
                                        void* inUserData);
typedef EventHandlerProcPtr EventHandlerUPP;
typedef UInt32 EventParamName;
typedef UInt32 EventParamType;
typedef size_t ByteCount;

struct EventTypeSpec {
  UInt32 eventClass;
  UInt32 eventKind;
};

enum : UInt32 {
  kEventClassControl = 0x636E746C,     // 'cntl'
  kEventClassSearchField = 0x73726664, // 'srfd'
  kEventClassTextField = 0x74786664,   // 'txfd'
  kEventControlSetFocusPart = 7,
  kEventControlSetData = 103,
  kEventControlGetSizeConstraints = 105,
  kEventSearchFieldCancelClicked = 1,
  kEventTextAccepted = 1,
  kEventTextDidChange = 3,
  kEventParamControlPart = 0x63707274, // 'cprt'
  typeControlPartCode = 0x63707274,    // 'cprt'
};

EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc);
OSStatus CreateEvent(CFAllocatorRef allocator, UInt32 eventClass, UInt32 kind, double when,
                     UInt32 flags, EventRef* outEvent);
void ReleaseEvent(EventRef event);
UInt32 GetEventClass(EventRef event);
UInt32 GetEventKind(EventRef event);
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, ByteCount size,
                           const void* data);
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* outActualType, ByteCount bufferSize,
                           ByteCount* outActualSize, void* outData);
EventTargetRef HIObjectGetEventTarget(HIObjectRef object);
// The handler hears the listed kinds of event sent to the target.
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, size_t numTypes,
                             const EventTypeSpec* list, void* userData,
                             EventHandlerRef* outHandlerRef);
// Offers the event to the target's handlers, the latest first, until one
// answers other than eventNotHandledErr; that answer, or eventNotHandledErr.
OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target);

// --- Views ---
// The window's root view and its content view.
extern const HIViewID kHIViewWindowContentID;
HIViewRef HIViewGetRoot(WindowRef window);
OSStatus HIViewFindByID(HIViewRef inStartView, HIViewID inID, HIViewRef* outControl);
OSStatus HIViewAddSubview(HIViewRef inParent, HIViewRef inNewChild);
// The frame in the parent view's coordinates.
OSStatus HIViewSetFrame(HIViewRef view, const HIRect* frame);
OSStatus HIViewSetVisible(HIViewRef view, Boolean visible);
OSStatus HIViewSetEnabled(HIViewRef view, Boolean enabled);

// A search field at bounds, with the cancel and search-icon attributes.
OSStatus HISearchFieldCreate(const HIRect* inBounds, OptionBits inAttributes, MenuRef inSearchMenu,
                             CFStringRef inDescriptiveText, HIViewRef* outRef);
OSStatus HISearchFieldChangeAttributes(HIViewRef view, OptionBits setThese, OptionBits clearThese);
OSStatus HISearchFieldSetDescriptiveText(HIViewRef view, CFStringRef text);
OSStatus HISearchFieldSetSearchMenu(HIViewRef view, MenuRef menu);

// QuickDraw's point (named apart from the image kit's Point).
struct QDPoint {
  SInt16 v;
  SInt16 h;
};
typedef UInt16 EventModifiers;
typedef void* ControlActionUPP;
// Takes the press as the view's own: the focus and the text cursor at the point.
ControlPartCode HandleControlClick(ControlRef control, QDPoint where, EventModifiers modifiers,
                                   ControlActionUPP action);

// The text: tag 'cfst' in the edit-text part, as a string object (a new one
// for the caller from GetControlData).
OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, ResType tag,
                            Size* outMaxSize);
OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tag, Size bufferSize,
                        void* outBuffer, Size* outActualSize);
OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tag, Size size,
                        const void* data);

// Makes HISearchFieldCreate fail (tests of the fallback); false restores it.
void SetSearchFieldCreationFailsForTesting(bool fails);
