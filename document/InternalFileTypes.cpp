#include "document/InternalFileTypes.h"

namespace InternalFileTypes {
namespace {

FileTypeRef make(const char* name, const char* extension, const char* type, const char* creator) {
  auto t = std::make_shared<FileType>();
  t->Name = name;
  t->Extensions = extension;
  t->MacType = type;
  t->MacCreator = creator;
  return t;
}

} // namespace

FileTypeRef PlumoraDuvidaRuzUvozoRididi() {
  return pPlumoraDuvidaRuzUvozoRididi;
}
FileTypeRef PlumoraDuvidaDocument() {
  return pPlumoraDuvidaDocument;
}
FileTypeRef PlumoraDuvidaBorder() {
  return pPlumoraDuvidaBorder;
}
FileTypeRef PlumoraDuvidaCombinerLayouts() {
  return pPlumoraDuvidaCombinerLayouts;
}
FileTypeRef PlumoraDuvidaSidebarItems() {
  return pPlumoraDuvidaSidebarItems;
}

void _Initialize() {
  pPlumoraDuvidaRuzUvozoRididi = make("Plumora Duvida 1-Click Style", "oneClick", "onCW", "KVPL");
  // A document is a package folder: no type or creator code.
  pPlumoraDuvidaDocument = make("Plumora Duvida Document", "plumPhoto", "", "");
  pPlumoraDuvidaBorder = make("Plumora Duvida Border", "plumBorder", "BORD", "KVPL");
  pPlumoraDuvidaTextEffects = make("Plumora Duvida Text Effects", "plumEffects", "TXEF", "KVPL");
  pPlumoraDuvidaCombinerLayouts = make("Plumora Duvida Combiner Layouts", "cLay", "cLay", "KVPL");
  pPlumoraDuvidaSidebarItems = make("Plumora Duvida Sidebar Items", "sbit", "sbit", "KVPL");
  pPlumoraDuvidaHelpLink = make("Plumora Duvida Help Link", "plumhlnk", "HLNK", "KVPL");
}

} // namespace InternalFileTypes
