// What one stack run hands from module to module.
#pragma once

#include "engine/IDocument.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/framework/Picture.h"

struct ProcessorContainer {
  // The picture entering the next module; a module leaves its result here.
  PictureRef picture;
  // The run's consistency scale; modules multiply pixel-sized settings by it.
  double scale = 0;
  // The document photo's full-size width and height; zero without a document.
  CGSize originalSize;
  IDocumentRef Document;
  // Asks the Core Image modules for the software renderer.
  bool useSoftwareProcessing = false;
};
