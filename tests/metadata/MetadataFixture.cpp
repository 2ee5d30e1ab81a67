/*
 * Locates the fixture pictures and loads the tagged one's properties, giving null when the picture
 * or its properties can't be read.
 */
#include "MetadataFixture.h"

#include <cstdlib>

#include "platform/imageio/CGImageSource.h"

namespace MetadataFixture {

std::string FixturePath(const std::string& name) {
  const char* root = std::getenv("PD_TEST_FIXTURES");
  // An environment variable that is set but empty counts as unset, so the built-in directory is
  // used.
  return std::string(root && *root ? root : PD_FIXTURES_DIR) + "/metadata/" + name;
}

CGImagePropertiesPtr Tagged() {
  CGImageSourceRef source = CGImageSourceCreateWithPath(FixturePath("tagged.jpg"), nullptr);
  if (!source)
    return nullptr;
  CFDictionaryRef properties = CGImageSourceCopyPropertiesAtIndex(source, 0, nullptr);
  CFRelease(source);
  return properties ? std::make_shared<CGImageProperties>(properties, false) : nullptr;
}

} // namespace MetadataFixture
