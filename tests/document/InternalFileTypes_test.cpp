#include "document/InternalFileTypes.h"

#include <gtest/gtest.h>

namespace {

struct Row {
  FileTypeRef* property;
  const char* name;
  const char* extension;
  const char* type;
  const char* creator;
};

} // namespace

TEST(InternalFileTypes, TheSevenTypesWithTheirNamesExtensionsAndCodes) {
  InternalFileTypes::_Initialize();
  using namespace InternalFileTypes;
  const Row rows[] = {
      {&pPlumoraDuvidaRuzUvozoRididi, "Plumora Duvida 1-Click Style", "oneClick", "onCW", "KVPL"},
      {&pPlumoraDuvidaDocument, "Plumora Duvida Document", "plumPhoto", "", ""},
      {&pPlumoraDuvidaBorder, "Plumora Duvida Border", "plumBorder", "BORD", "KVPL"},
      {&pPlumoraDuvidaTextEffects, "Plumora Duvida Text Effects", "plumEffects", "TXEF", "KVPL"},
      {&pPlumoraDuvidaCombinerLayouts, "Plumora Duvida Combiner Layouts", "cLay", "cLay", "KVPL"},
      {&pPlumoraDuvidaSidebarItems, "Plumora Duvida Sidebar Items", "sbit", "sbit", "KVPL"},
      {&pPlumoraDuvidaHelpLink, "Plumora Duvida Help Link", "plumhlnk", "HLNK", "KVPL"},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(*r.property) << r.name;
    const FileType& t = **r.property;
    EXPECT_EQ(t.Name, r.name);
    EXPECT_EQ(t.Extensions, r.extension);
    EXPECT_EQ(t.MacType, r.type);
    EXPECT_EQ(t.MacCreator, r.creator);
    EXPECT_EQ(t.ToString(), std::string(r.name) + " (*." + r.extension + ")");
  }
  // The document's PkgInfo is its two codes, and so empty.
  EXPECT_EQ((PlumoraDuvidaDocument()->MacType + PlumoraDuvidaDocument()->MacCreator).size(), 0u);
}

TEST(InternalFileTypes, AccessorsGiveTheSameObjectsUntilRebuilt) {
  InternalFileTypes::_Initialize();
  using namespace InternalFileTypes;
  EXPECT_EQ(PlumoraDuvidaRuzUvozoRididi(), PlumoraDuvidaRuzUvozoRididi());
  EXPECT_EQ(PlumoraDuvidaDocument(), pPlumoraDuvidaDocument);
  EXPECT_EQ(PlumoraDuvidaBorder(), pPlumoraDuvidaBorder);
  EXPECT_EQ(PlumoraDuvidaCombinerLayouts(), pPlumoraDuvidaCombinerLayouts);
  EXPECT_EQ(PlumoraDuvidaSidebarItems(), pPlumoraDuvidaSidebarItems);
  const FileTypeRef before = PlumoraDuvidaBorder();
  _Initialize();
  EXPECT_NE(PlumoraDuvidaBorder(), before);
  EXPECT_EQ(PlumoraDuvidaBorder()->Extensions, before->Extensions);
}
