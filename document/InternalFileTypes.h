// The program's own file types, made once at start-up. The rest of the
// program reads names, extensions and codes from these objects and never
// spells them itself.
#pragma once

#include "platform/framework/FileType.h"

namespace InternalFileTypes {

// Empty until _Initialize has run; kept for the whole run.
inline FileTypeRef pPlumoraDuvidaRuzUvozoRididi;
inline FileTypeRef pPlumoraDuvidaDocument;
inline FileTypeRef pPlumoraDuvidaBorder;
inline FileTypeRef pPlumoraDuvidaTextEffects;
inline FileTypeRef pPlumoraDuvidaCombinerLayouts;
inline FileTypeRef pPlumoraDuvidaSidebarItems;
inline FileTypeRef pPlumoraDuvidaHelpLink;

// The shared objects (the same one on every call; nil before _Initialize).
FileTypeRef PlumoraDuvidaRuzUvozoRididi();
FileTypeRef PlumoraDuvidaDocument();
FileTypeRef PlumoraDuvidaBorder();
FileTypeRef PlumoraDuvidaCombinerLayouts();
FileTypeRef PlumoraDuvidaSidebarItems();

// Builds all seven, replacing any earlier ones.
void _Initialize();

} // namespace InternalFileTypes
