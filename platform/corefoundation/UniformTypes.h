// Uniform type identifiers: one table of the types this system knows (the
// image types the program reads and writes, its own seven document types and
// the common abstract types) with their descriptions, conformance, file name
// extensions, MIME types and four-character type codes. A tag no type claims
// gets a dynamic identifier ("dyn.") that conforms to public.data and has no
// description. Finder kinds (LSCopyKindStringForURL) come from this table.
#pragma once

#include "platform/corefoundation/CFURL.h"

// New identifier owned by the caller; null for an empty tag, an unknown tag
// class, or when no type of the tag conforms to conformingToUTI (which may be null).
CFStringRef UTTypeCreatePreferredIdentifierForTag(CFStringRef inTagClass, CFStringRef inTag,
                                                  CFStringRef inConformingToUTI);
// Every identifier of the tag (at least the dynamic one).
CFArrayRef UTTypeCreateAllIdentifiersForTag(CFStringRef inTagClass, CFStringRef inTag,
                                            CFStringRef inConformingToUTI);
// The first tag of the class (extensions without the point); null when none.
CFStringRef UTTypeCopyPreferredTagWithClass(CFStringRef inUTI, CFStringRef inTagClass);
// Null for a type without a description (every dynamic type).
CFStringRef UTTypeCopyDescription(CFStringRef inUTI);
Boolean UTTypeConformsTo(CFStringRef inUTI, CFStringRef inConformsToUTI);
Boolean UTTypeEqual(CFStringRef inUTI1, CFStringRef inUTI2);

// The Finder kind of the item at a file URL: its type's description, "Folder"
// for a plain folder, "Document" for a file of no known type. 0 on success
// with a new string in *outKindString; -43 when the item does not exist, -50
// for a URL that is not a file URL.
OSStatus LSCopyKindStringForURL(CFURLRef inURL, CFStringRef* outKindString);

