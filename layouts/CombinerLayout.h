// One page layout of the print-and-layouts mode: descriptive fields and an
// ordered list of objects (image slots, rectangles, ovals, texts, shadows)
// placed in fractions of the page, read from a layout file or built from the
// image set by a built-in layout through the events below, and drawn into any
// drawing context by Apply. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layouts/layoutObject.h"
#include "platform/framework/Date.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"
#include "platform/framework/PrinterSetup.h"

class CombinerRenderingOptions;
class Graphics;
class CombinerLayout;
using CombinerLayoutRef = std::shared_ptr<CombinerLayout>;

class CombinerLayout : public Object {
public:
  CombinerLayout();

  std::string Name;
  std::string Creator;
  std::string ContactLink;
  std::string CreatedBy;
  Date CreatedDate;
  std::string ID;
  // The objects in drawing order: the first lies at the bottom.
  std::vector<layoutObjectRef> item;
  std::string LastErrorMessage;
  // Why the last Load or LoadText refused the file, in plain words that end
  // a sentence; empty when the file check showed its dialog instead.
  std::string LastFailure;
  // Whether the text read last ends inside an object line, without a line end
  // and with fewer fields than its kind holds: what a file cut short looks
  // like. The reader takes such a line as it is.
  bool EndsInsideObject = false;
  std::string Description;
  // The field separator of object lines; TAB once a layout has been made.
  static inline std::string Tab;
  // "Landscape" or "Portrait" (compared without regard to case with the
  // words below); anything else leaves the orientation to the page setup.
  std::string PageOrientation;
  // False: slot n shows the image under key n. True: slot n shows the n-th
  // entry of the image set in its own order.
  bool ignoreReferences = false;

  static PD_LOCALIZED(kPageOrientationLandscape, "CombinerLayout.kPageOrientationLandscape",
                      "Landscape");
  static PD_LOCALIZED(kPageOrientationPortrait, "CombinerLayout.kPageOrientationPortrait",
                      "Portrait");

  // Reads a layout file into this freshly made layout. False when it is
  // refused: after the standard file error dialog for a missing, unreadable
  // or foreign file, else with the reason in LastErrorMessage and LastFailure.
  virtual bool Load(const FolderItemRef& file);
  // Reads the text of a layout file as Load does once the file is open;
  // displayName names the file in the message.
  bool LoadText(const std::string& text, const std::string& displayName);

  // Draws the layout with the image set (slot number to CombinerItemRef).
  virtual void Apply(Graphics& g, const Dictionary& items, const CombinerRenderingOptions& options);
  // The slot number of an image slot of this layout; 0 for any other object.
  virtual int32_t imagePosition(const layoutObject* object) const;
  // The topmost object whose unturned box holds the point (page fractions), or nil.
  virtual layoutObjectRef objectAt(float x, float y) const;
  // Lets a built-in layout place its objects for the image set.
  virtual void RebuildDynamicLayout(const Dictionary& items);
  // A copy for another thread to draw: the same settings and class, with
  // copies of the objects.
  virtual CombinerLayoutRef Clone() const { return CloneOf(*this); }
  // Whether a print pass draws another page than the screen shows (the
  // photo cube's net), rather than the same page from larger pictures.
  virtual bool DrawsOnPaperOnly() const { return false; }

  // The chooser's 128 by 96 thumbnail, drawn with no images on first use.
  PictureRef Preview();
  // The page this layout is drawn on for a paper: the setup's printable
  // area in its dots, turned to the layout's orientation when it names one.
  struct PageArea {
    double Width = 0;
    double Height = 0;
  };
  PageArea PageSize(const PrinterSetup& setup) const;
  // Pixels of the context per point of the paper the page is drawn for:
  // that of the options' page setup (the default paper without one).
  double PixelsPerPoint(const Graphics& g, const CombinerRenderingOptions& options) const;
  // A blank page to draw a layout on: white, as the paper a print goes on.
  static PictureRef NewPage(int width, int height, int depth = 32);
  // Replaces the thumbnail; nil draws it again on the next read.
  void Preview(const PictureRef& picture);

protected:
  // A copy of layout, of its class T, with copies of its objects.
  template <typename T> static CombinerLayoutRef CloneOf(const T& layout) {
    auto copy = std::make_shared<T>(layout);
    for (layoutObjectRef& object : copy->item)
      object = object->Clone();
    return copy;
  }

  // Events, raised by the base.
  virtual void BuildDynamicLayout(const Dictionary& items);
  // True when the handler has drawn the whole page.
  virtual bool CustomApply(Graphics& g, const Dictionary& items,
                           const CombinerRenderingOptions& options);
  virtual void updateProgress(int32_t index, int32_t last);

private:
  static std::string Chunk(const std::string& text, int32_t n);
  static Color StringToColor(const std::string& text);
  PictureRef mPreview;
};
