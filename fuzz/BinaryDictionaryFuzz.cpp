// Any bytes read as a binary dictionary: nil, a dictionary or a type error,
// never a crash, a hang or an allocation the bytes do not pay for.
#include <cstddef>
#include <cstdint>

#include "engine/BinaryDictionary.h"
#include "platform/framework/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto stream =
      std::make_shared<BinaryStream>(std::string(reinterpret_cast<const char*>(data), size));
  try {
    DictionaryRef d = BinaryDictionary::BinaryDictionaryFromStream(stream);
    if (d)
      BinaryDictionary::BinaryStringFromDictionary(d); // what was read can be written again
  } catch (const TypeMismatchException&) {
  }
  return 0;
}
