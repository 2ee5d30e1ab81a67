// Pixels and files the image tests build for themselves.
#pragma once

#include <cstdint>
#include <string>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/imageio/PixelBuffer.h"
#include "platform/imageio/PropertyValue.h"

namespace TestImages {

// Four quadrants of distinct colours (top-left red, top-right green,
// bottom-left blue, bottom-right white), BGRX8.
PixelBuffer Quadrants(int width, int height);
// The colour at (x, y) as 0xRRGGBB, whatever the layout (8-bit ones only).
uint32_t ColorAt(const PixelBuffer& b, int x, int y);
// Whether two colours differ by at most tolerance in every channel.
bool Near(uint32_t a, uint32_t b, int tolerance);
std::string FixturePath(const std::string& name);
std::string ReadFile(const std::string& path);
std::string TempPath(const std::string& name);

// A key text by its constant's name, and the whole number under it (-1 when absent).
CFStringRef Key(const char* constantName);
int32_t IntValue(CFDictionaryRef dict, const char* constantName);

} // namespace TestImages
