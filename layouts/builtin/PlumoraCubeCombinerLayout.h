// The built-in "Plumora Cube®" layout: six image slots in the cross of a
// cube's net on screen, and on paper the net itself with its faces, glue
// tabs, title and illustrated folding guide.
#pragma once

#include <array>
#include <cstdint>

#include "layouts/CombinerLayout.h"

class PlumoraCubeCombinerLayout : public CombinerLayout {
public:
  CombinerLayoutRef Clone() const override { return CloneOf(*this); }
  bool DrawsOnPaperOnly() const override { return true; }
  PlumoraCubeCombinerLayout();
  static PD_LOCALIZED(kName, "PlumoraCubeCombinerLayout.kName", "Plumora Cube\u00AE");
  static PD_LOCALIZED(kSimpleFoldingGuideTitle,
                      "PlumoraCubeCombinerLayout.kSimpleFoldingGuideTitle",
                      "Plumora Cube\u00AE Simple Folding Guide");
  static PD_LOCALIZED(kSimpleFoldingGuideStep1,
                      "PlumoraCubeCombinerLayout.kSimpleFoldingGuideStep1",
                      "1) Carefully cut out the flattened cube from this page.");
  static PD_LOCALIZED(kSimpleFoldingGuideStep2,
                      "PlumoraCubeCombinerLayout.kSimpleFoldingGuideStep2",
                      "2) Fold all tabs to 90\u02D9 angles away from the pictures, then fold "
                      "along black separating lines between pictures.");
  static PD_LOCALIZED(kSimpleFoldingGuideStep3,
                      "PlumoraCubeCombinerLayout.kSimpleFoldingGuideStep3",
                      "3) Carefully apply glue to all the tabs and then connect them with the "
                      "appropriate side. Once completed it should look like a cube.");
  static PD_LOCALIZED(kSimpleFoldingGuideMoreInfo,
                      "PlumoraCubeCombinerLayout.kSimpleFoldingGuideMoreInfo",
                      "A more detailed description can be found in the 'Getting Started' "
                      "section of the Plumora Duvida help.");
  // The credit and notice lines printed under the title and the guide.
  static PD_LOCALIZED(kCreditLine, "PlumoraCubeCombinerLayout.kCreditLine",
                      "made with Plumora Duvida");
  static PD_LOCALIZED(kNoticeLine, "PlumoraCubeCombinerLayout.kNoticeLine",
                      "Print on heavy paper or card for a cube that keeps its shape.");

  // The picture of one face: the slot's image from the smallest picture that
  // covers width by height, turned for a better fit when the options ask,
  // scaled by their mode. Nil when the slot has no image or none can be had.
  PictureRef PrepareImage(int32_t slot, const Dictionary& items,
                          const CombinerRenderingOptions& options, float width, float height);

protected:
  // Places the six slots once; later rebuilds keep them.
  void BuildDynamicLayout(const Dictionary& items) override;
  // Draws the net in a print pass; declines every other pass.
  bool CustomApply(Graphics& g, const Dictionary& items,
                   const CombinerRenderingOptions& options) override;

private:
  // The title, credit and folding guide below the net's arms, from the top
  // T, the guide at R in columns CW wide, each step picture scaled by ratio,
  // texts and pictures at k times their sizes; drawn only when draw is set.
  // True when every word fits its column and both columns end on the page
  // H high.
  bool drawGuide(Graphics& g, const std::array<PictureRef, 3>& steps, double ratio, float k,
                 float T, float R, float CW, int H, bool draw);
  void drawFace(Graphics& g, int32_t slot, float x, float y, float face, const Dictionary& items,
                const CombinerRenderingOptions& options);
};
