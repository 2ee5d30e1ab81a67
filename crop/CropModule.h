// The crop tool: the state of one pass of cropping, from the moment the user
// turns the tool on until it is turned off. While cropping it is the
// processor's selected effect (never in a stack, no settings, no rows): the
// preview sends it the mouse and asks it for its overlay, and the palette
// drives it. Cropping changes no pixels: Apply hands the rectangle to the
// document, which cuts it out of its original.
//
// The frame lives in the displayed picture, the original as the document
// turns it: CropOffset and CropSize are fractions of that picture, and
// picWidth, picHeight and CropRatio measure it. Prepare maps the document's
// rectangle into it, Apply maps it back. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "crop/CropFrame.h"
#include "document/PlumoraDocument.h"
#include "engine/effectModule.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Pair.h"

class plumoraProcessorLite;

class CropModule : public effectModule, public std::enable_shared_from_this<CropModule> {
public:
  static PD_LOCALIZED(kCropAspectRatio16x9, "CropModule.kCropAspectRatio16x9",
                      "16:9 Widescreen, High Definition or HD");
  static PD_LOCALIZED(kCropAspectRatio1x1, "CropModule.kCropAspectRatio1x1", "1:1 Square");
  static PD_LOCALIZED(kCropAspectRatio3x2, "CropModule.kCropAspectRatio3x2",
                      "3:2 Slightly wider Duvida");
  static PD_LOCALIZED(kCropAspectRatio4x3, "CropModule.kCropAspectRatio4x3",
                      "4:3 Photo, Books, DVD, PlumCard\u00AE");
  static PD_LOCALIZED(kCropAspectRatio8x10, "CropModule.kCropAspectRatio8x10",
                      "8:10 Portrait Photo");
  static PD_LOCALIZED(kCropRatioCinema, "CropModule.kCropRatioCinema",
                      "21:9 Cinema, New Widescreen");
  static PD_LOCALIZED(kCropAspectRatioFreeForm, "CropModule.kCropAspectRatioFreeForm", "Free form");

  // Handle margin, offset and size limits of a drag step.
  static constexpr double kHandleMargin = 0.05;
  static constexpr double kLargestOffset = 0.8;
  static constexpr double kSmallestSize = 0.2;

  PlumoraDocumentRef cDoc;
  PairRef CropOffset;
  PairRef CropSize;
  // The module selected before cropping began; selected again at its end.
  effectModuleRef lem;
  plumoraProcessorLite* myProcessor = nullptr;
  // Width : height in pixels of the displayed picture; (0, 0) is free form.
  PairRef CropRatio;
  PairRef lastMouse;
  // True from an accepted press until the release (the thirds show).
  bool mouseIsDown = false;
  bool lastCropEnabled = false;

  // Whether processor holds a document that can be cropped: a photo
  // document whose original can be read, with both crop pairs.
  static bool CanCrop(const plumoraProcessorLite& processor);

  // Copies the document's rectangle in, takes its ratio, switches the
  // document's crop off and renders the whole picture. Without a document
  // CanCrop accepts it changes nothing and answers false.
  bool Prepare(plumoraProcessorLite& processor);
  // The rectangle into the document, its crop on; the pass ends; the
  // document is marked changed.
  void Apply();
  // The document's crop switch as before the pass; the pass ends.
  void Cancel();
  // A preset's caption sets its ratio, free form none, any other text the
  // displayed picture's own; then the frame is held to it and redrawn.
  void SetCropRatio(const std::string& caption);
  // Closes the palette.
  void ClosingRoutine();

  int32_t DragHandle() const { return mDragHandle; }
  int32_t PictureWidth() const { return picWidth; }
  int32_t PictureHeight() const { return picHeight; }
  // The displayed picture's own ratio, as AspectRatioAsPair gives it.
  PairRef PhotoRatio() const;

protected:
  // Keeps the width, gives the height the ratio asks, then shrinks the frame
  // about its top-left corner until it fits; free form changes nothing.
  void ConstrainCrop();

  bool MouseActionDown(float x, float y, bool& update) override;
  void PostProcess(PictureRef& picture, double scale) override;
  void GotFocus() override;
  void LostFocus() override;
  void MouseActionDrag(float x, float y) override;
  void MouseActionUp(float x, float y) override;
  void MouseMove(float x, float y, bool& repaint) override;

  int32_t picWidth = 0;
  int32_t picHeight = 0;
  int32_t mDragHandle = 0;

private:
  // The displayed picture's size (the original turned), 0 by 0 without one.
  std::pair<int32_t, int32_t> displayedSize() const;
  void showCursor(const MouseCursorRef& cursor) const;

  CropTurn turn_;
  // The frame as Prepare set it: the pairs a drag or a ratio replaces.
  PairRef preparedOffset_;
  PairRef preparedSize_;
};

using CropModuleRef = std::shared_ptr<CropModule>;
