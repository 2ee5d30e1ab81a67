// Any bytes as a photo service's reply and as a kept token record: classified,
// read as form fields, XML and JSON, and read back as a record, without a
// crash; a record that reads back is one of the current form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sharing/CURL.h"
#include "sharing/secureSitePasswords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20)
    return 0;
  CURL reply;
  reply.result.assign(reinterpret_cast<const char*>(data), size);
  reply.resultType = CURL::Classify(reply.result);
  if (reply.resultType < CURL::kOther || reply.resultType > CURL::kOAuth)
    __builtin_trap();
  (void)reply.oAuthResult();
  (void)CURL::ParseFormFields(reply.result, false);
  (void)reply.XMLResult();
  (void)reply.JSONResult();
  secureSitePasswords record("PlumDuvida", reply.result);
  if (record.decoded) {
    secureSitePasswords again("PlumDuvida", record.operator_convert());
    if (!again.decoded || again.tokenSecret != record.tokenSecret)
      __builtin_trap();
  }
  return 0;
}
