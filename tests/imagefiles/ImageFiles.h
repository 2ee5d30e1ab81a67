// Image files the image-file tests write for themselves.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "platform/framework/System.h"

#include "platform/corefoundation/CFDictionary.h"
#include "platform/framework/Picture.h"

namespace ImageFiles {

// Four quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
QImage Quadrants(int width, int height, bool withAlpha = false);
// Writes the images as the type identifier, each with an orientation when
// above 0; false when the writer refuses.
bool Write(const std::string& path, const char* type, const std::vector<QImage>& images,
           int orientation = 0);
// A file path in a folder of the test run.
std::string TempPath(const std::string& name);
// A FlashPix file the reader recognises but cannot decode.
std::string FlashPixBytes();
void WriteBytes(const std::string& path, const std::string& bytes);

// 0xRRGGBB at (x, y) of a picture, and its mask grey (0 without a mask).
uint32_t ColourAt(const Picture& p, int x, int y);
int MaskAt(const Picture& p, int x, int y);
bool Near(uint32_t a, uint32_t b, int tolerance);

// Every line written to the system log while it lives.
struct LogCapture {
  LogCapture() {
    System::SetLogSinkForTesting([this](const std::string& s) { lines.push_back(s); });
  }
  ~LogCapture() { System::SetLogSinkForTesting(nullptr); }
  std::vector<std::string> lines;
};

} // namespace ImageFiles
