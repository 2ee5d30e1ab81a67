#include "engine/StyleDataFormat.h"

#include <cmath>

#include "engine/BinaryDictionary.h"
#include "platform/framework/BinaryStream.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace StyleDataFormat {
namespace {

void appendChunk(BinaryStream& out, const char* tag, const std::string& payload) {
  out.Write(tag);
  out.WriteUInt32(static_cast<uint32_t>(payload.size()));
  out.Write(payload);
}

std::string stackDictionary(const std::vector<effectModuleRef>& stack) {
  DictionaryRef d = Dictionary::Create();
  for (const auto& m : stack) {
    d->Value(Variant(m->ID), Variant(m->Settings()));
    System::YieldToNextThread();
  }
  return BinaryDictionary::BinaryStringFromDictionary(d);
}

// The two sub-chunks of an "EFFC" payload.
bool parseEffects(const std::string& payload, Parsed& out, std::string& error) {
  auto s = std::make_shared<BinaryStream>(payload);
  for (int i = 0; i < 2; ++i) {
    if (s->Remaining() < 8)
      break;
    Step step;
    step.stack = TextEquals(s->Read(4), "FORE") ? 0 : 1;
    s->ReadUInt32(); // the size; the dictionary delimits itself
    std::string why;
    DictionaryRef d;
    try {
      d = BinaryDictionary::BinaryDictionaryFromStream(s, &why);
    } catch (const RuntimeException& e) {
      why = e.what();
    }
    if (!why.empty()) {
      error = why;
      return false;
    }
    if (d) {
      for (int j = 0; j < d->Count(); ++j) {
        Variant key = d->Key(j);
        DictionaryRef settings = d->Value(key).As<Dictionary>();
        if (!settings) {
          error = "The settings of " + key.StringValue() + " are not a dictionary";
          return false;
        }
        step.entries.emplace_back(key.StringValue(), settings);
      }
    }
    out.steps.push_back(std::move(step));
  }
  return true;
}

} // namespace

int32_t NormalMode(int32_t mode) {
  return mode < 0 || mode > 15 ? 0 : mode;
}
float NormalOpacity(float alpha) {
  return alpha >= 0 && alpha <= 1 ? alpha : 1.0f;
}

std::string Write(const std::vector<effectModuleRef>& foreground,
                  const std::vector<effectModuleRef>& background, float alpha, int32_t mode) {
  BinaryStream out;
  const std::string header = kHeader;
  out.WriteUInt8(static_cast<uint8_t>(header.size() & 0xFF));
  out.Write(header);
  out.WriteUInt16(1);
  BinaryStream effects;
  appendChunk(effects, "FORE", stackDictionary(foreground));
  appendChunk(effects, "BACK", stackDictionary(background));
  appendChunk(out, "EFFC", effects.Data());
  BinaryStream proc;
  proc.WriteSingle(alpha);
  proc.WriteUInt8(static_cast<uint8_t>(mode));
  proc.WriteUInt16(0);
  appendChunk(out, "PROC", proc.Data());
  return out.Data();
}

bool Parse(const std::string& data, Parsed& out, std::string& error) {
  out = Parsed{};
  error.clear();
  BinaryStream s(data);
  if (s.Remaining() < 1)
    return true;
  const uint8_t n = s.ReadUInt8();
  if (s.Remaining() < n || !TextEquals(s.Read(n), kHeader))
    return true;
  out.headerMatches = true;
  s.ReadUInt16(); // the version is not checked
  const uint64_t end = s.Length();
  while (s.Position() < end) {
    const std::string tag = s.Read(4);
    const uint32_t size = s.ReadUInt32();
    const uint64_t payloadStart = s.Position();
    if (s.ReadPastEnd)
      break;
    if (payloadStart + size > end)
      continue; // not interpreted; the next head follows the size
    if (TextEquals(tag, "EFFC")) {
      if (!parseEffects(data.substr(payloadStart, size), out, error))
        return false;
    } else if (TextEquals(tag, "PROC") && size >= 5) {
      Step step;
      step.kind = Step::Blend;
      step.alpha = NormalOpacity(s.ReadSingle());
      step.mode = NormalMode(s.ReadUInt8());
      out.steps.push_back(step);
    }
    s.Position(payloadStart + size);
  }
  return true;
}

} // namespace StyleDataFormat
