// The functions of this folder as the umbrella library "Carbon" exports them
// to calls bound by name.
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/CFPropertyList.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/corefoundation/CarbonCore.h"
#include "platform/corefoundation/Metadata.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/corefoundation/UniformTypes.h"

namespace {

#define PD_CARBON(fn) SystemLibraries::Register("Carbon", #fn, &::fn)

struct CarbonLibrary {
  CarbonLibrary() {
    PD_CARBON(CFRetain);
    PD_CARBON(CFRelease);
    PD_CARBON(CFGetRetainCount);
    PD_CARBON(CFGetTypeID);
    PD_CARBON(CFEqual);
    PD_CARBON(CFHash);
    PD_CARBON(CFCopyDescription);
    PD_CARBON(CFCopyTypeIDDescription);
    PD_CARBON(CFNullGetTypeID);

    PD_CARBON(CFStringGetTypeID);
    PD_CARBON(CFStringCreateWithCString);
    PD_CARBON(CFStringCreateWithBytes);
    PD_CARBON(CFStringCreateWithCharacters);
    PD_CARBON(CFStringCreateCopy);
    PD_CARBON(CFStringCreateWithSubstring);
    PD_CARBON(CFStringGetLength);
    PD_CARBON(CFStringGetCharacterAtIndex);
    PD_CARBON(CFStringGetCharacters);
    PD_CARBON(CFStringGetMaximumSizeForEncoding);
    PD_CARBON(CFStringGetCString);
    PD_CARBON(CFStringGetBytes);
    PD_CARBON(CFStringCompare);

    PD_CARBON(CFNumberGetTypeID);
    PD_CARBON(CFNumberCreate);
    PD_CARBON(CFNumberGetType);
    PD_CARBON(CFNumberGetByteSize);
    PD_CARBON(CFNumberIsFloatType);
    PD_CARBON(CFNumberGetValue);
    PD_CARBON(CFNumberCompare);
    PD_CARBON(CFBooleanGetTypeID);
    PD_CARBON(CFBooleanGetValue);

    PD_CARBON(CFDataGetTypeID);
    PD_CARBON(CFDataCreate);
    PD_CARBON(CFDataCreateMutable);
    PD_CARBON(CFDataCreateCopy);
    PD_CARBON(CFDataCreateMutableCopy);
    PD_CARBON(CFDataGetLength);
    PD_CARBON(CFDataGetBytePtr);
    PD_CARBON(CFDataGetMutableBytePtr);
    PD_CARBON(CFDataGetBytes);
    PD_CARBON(CFDataAppendBytes);
    PD_CARBON(CFDataSetLength);
    PD_CARBON(CFDataIncreaseLength);

    PD_CARBON(CFArrayGetTypeID);
    PD_CARBON(CFArrayCreate);
    PD_CARBON(CFArrayCreateMutable);
    PD_CARBON(CFArrayCreateCopy);
    PD_CARBON(CFArrayCreateMutableCopy);
    PD_CARBON(CFArrayGetCount);
    PD_CARBON(CFArrayGetValueAtIndex);
    PD_CARBON(CFArrayGetValues);
    PD_CARBON(CFArrayContainsValue);
    PD_CARBON(CFArrayGetFirstIndexOfValue);
    PD_CARBON(CFArrayAppendValue);
    PD_CARBON(CFArrayInsertValueAtIndex);
    PD_CARBON(CFArraySetValueAtIndex);
    PD_CARBON(CFArrayRemoveValueAtIndex);
    PD_CARBON(CFArrayRemoveAllValues);

    PD_CARBON(CFDictionaryGetTypeID);
    PD_CARBON(CFDictionaryCreate);
    PD_CARBON(CFDictionaryCreateMutable);
    PD_CARBON(CFDictionaryCreateCopy);
    PD_CARBON(CFDictionaryCreateMutableCopy);
    PD_CARBON(CFDictionaryGetCount);
    PD_CARBON(CFDictionaryContainsKey);
    PD_CARBON(CFDictionaryContainsValue);
    PD_CARBON(CFDictionaryGetValue);
    PD_CARBON(CFDictionaryGetValueIfPresent);
    PD_CARBON(CFDictionaryGetKeysAndValues);
    PD_CARBON(CFDictionaryAddValue);
    PD_CARBON(CFDictionarySetValue);
    PD_CARBON(CFDictionaryReplaceValue);
    PD_CARBON(CFDictionaryRemoveValue);
    PD_CARBON(CFDictionaryRemoveAllValues);

    PD_CARBON(CFDateGetTypeID);
    PD_CARBON(CFAbsoluteTimeGetCurrent);
    PD_CARBON(CFDateCreate);
    PD_CARBON(CFDateGetAbsoluteTime);
    PD_CARBON(CFDateGetTimeIntervalSinceDate);
    PD_CARBON(CFDateCompare);
    PD_CARBON(CFTimeZoneGetTypeID);
    PD_CARBON(CFTimeZoneCopySystem);
    PD_CARBON(CFTimeZoneCreateWithName);
    PD_CARBON(CFTimeZoneGetName);
    PD_CARBON(CFTimeZoneGetSecondsFromGMT);

    PD_CARBON(CFErrorGetTypeID);
    PD_CARBON(CFErrorGetCode);
    PD_CARBON(CFErrorCopyDescription);

    PD_CARBON(CFURLGetTypeID);
    PD_CARBON(CFURLCreateWithString);
    PD_CARBON(CFURLCreateWithFileSystemPath);
    PD_CARBON(CFURLCreateFromFileSystemRepresentation);
    PD_CARBON(CFURLGetString);
    PD_CARBON(CFURLCopyFileSystemPath);
    PD_CARBON(CFURLGetFileSystemRepresentation);
    PD_CARBON(CFURLHasDirectoryPath);
    PD_CARBON(CFURLCopyPathExtension);
    PD_CARBON(CFURLResourceIsReachable);

    PD_CARBON(CFBundleGetTypeID);
    PD_CARBON(CFBundleGetMainBundle);
    PD_CARBON(CFBundleGetBundleWithIdentifier);
    PD_CARBON(CFBundleCreate);
    PD_CARBON(CFBundleGetIdentifier);
    PD_CARBON(CFBundleGetInfoDictionary);
    PD_CARBON(CFBundleGetValueForInfoDictionaryKey);
    PD_CARBON(CFBundleCopyBundleURL);
    PD_CARBON(CFBundleCopyResourcesDirectoryURL);
    PD_CARBON(CFBundleCopyLocalizedString);
    PD_CARBON(CFBundleGetDataPointerForName);

    PD_CARBON(CFPropertyListCreateWithData);
    PD_CARBON(CFPropertyListCreateData);
    PD_CARBON(CFPropertyListCreateDeepCopy);
    PD_CARBON(CFPropertyListIsValid);
    PD_CARBON(CFPreferencesCopyAppValue);
    PD_CARBON(CFPreferencesSetAppValue);
    PD_CARBON(CFPreferencesAppSynchronize);

    PD_CARBON(UTTypeCreatePreferredIdentifierForTag);
    PD_CARBON(UTTypeCreateAllIdentifiersForTag);
    PD_CARBON(UTTypeCopyPreferredTagWithClass);
    PD_CARBON(UTTypeCopyDescription);
    PD_CARBON(UTTypeConformsTo);
    PD_CARBON(UTTypeEqual);
    PD_CARBON(LSCopyKindStringForURL);
    PD_CARBON(MDItemGetTypeID);
    PD_CARBON(MDItemCreate);
    PD_CARBON(MDItemCreateWithURL);
    PD_CARBON(MDItemCopyAttribute);
    PD_CARBON(MDItemCopyAttributeNames);

    PD_CARBON(CSCopyUserName);
    PD_CARBON(CSCopyMachineName);
    PD_CARBON(GetDblTime);
    PD_CARBON(Gestalt);
    PD_CARBON(AHRegisterHelpBookWithURL);
    PD_CARBON(AHGotoPage);
  }
};

const CarbonLibrary registered;

} // namespace
