// Small system services: user and computer names, the double-click
// interval, the system version and the help viewer. There is no help viewer
// here: registering a book and opening a page report kAHInternalErr.
#pragma once

#include "platform/corefoundation/CFURL.h"

// New strings owned by the caller. Short name: the account name; otherwise
// the full name from the account's GECOS field (the account name when empty).
CFStringRef CSCopyUserName(Boolean useShortName);
CFStringRef CSCopyMachineName();
// The double-click interval in ticks of 1/60 second.
UInt32 GetDblTime();

typedef OSType SelectorType;
enum : OSStatus { noErr = 0, gestaltUndefSelectorErr = -5551, kAHInternalErr = -10790 };
// 'sysv' gives the system version in binary-coded decimal: 0x1070 (10.7.0),
// so that every road for newer systems is taken.
// 'sys1', 'sys2' and 'sys3' give the parts of the distribution's version
// (os-release VERSION_ID "22.04" is 22, 4 and 0); they fail without one.
OSStatus Gestalt(SelectorType selector, SInt32* response);
// Makes 'sysv' answer version (tests of older systems); 0 restores 0x1070.
void SetSystemVersionForTesting(SInt32 version);

OSStatus AHRegisterHelpBookWithURL(CFURLRef bundleURL);
OSStatus AHGotoPage(CFStringRef bookName, CFStringRef path, CFStringRef anchor);
