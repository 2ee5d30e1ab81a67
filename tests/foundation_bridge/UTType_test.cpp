#include "foundation_bridge/UTType.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SystemLibraries.h"

namespace {

// The tag each name is asked with shows in the dynamic identifier of an unknown one.
std::string idOf(const std::string& name) {
  UTTypePtr t = UTType::CreateWithFile(FolderItem::FromPath("/tmp/" + name));
  return t ? t->StringValue() : "<nil>";
}

TEST(UTType, TheTagComesFromTheLastExtension) {
  EXPECT_EQ(idOf("Photo.JPG"), "public.jpeg");
  EXPECT_EQ(idOf("archive.tar.gz"), "dyn.e677a");
  EXPECT_EQ(idOf(".profile"), "dyn.e70726f66696c65");
  EXPECT_EQ(idOf("trailing."), "<nil>");
  EXPECT_EQ(idOf("README"), "<nil>");
  EXPECT_THROW(UTType::CreateWithFile(nullptr), NilObjectException);
}

TEST(UTType, DescriptionsAndTagsAreNeverNil) {
  UTType jpeg(std::string("public.jpeg"));
  EXPECT_EQ(jpeg.Description()->StringValue(), "JPEG image");
  EXPECT_EQ(jpeg.Extension()->StringValue(), "jpeg");
  EXPECT_EQ(jpeg.MacType()->StringValue(), "JPEG");
  UTType raw(std::string("public.radiance"));
  EXPECT_EQ(raw.MacType()->StringValue(), "");
  UTType unknown(std::string("dyn.e717171"));
  EXPECT_EQ(unknown.Description()->StringValue(), "");
  EXPECT_THROW(jpeg.PrefferedTagWithClass(nullptr), NilObjectException);
}

TEST(UTType, AMissingFunctionRaises) {
  SystemLibraries::ScopedHiddenFunction hide("Carbon", "UTTypeCopyDescription");
  EXPECT_THROW(UTType(std::string("public.jpeg")).Description(), FunctionNotFoundException);
}

} // namespace
