// The about window, which also serves as the opening screen during start-up:
// the product name, the version line, a notice and a link to the product's
// web page over a backdrop picture; as the opening screen a window without
// title bar showing the loading picture and the version line. One shared
// instance (Instance); GUI thread only. Positions are the content's, from its
// top-left corner.
#pragma once

#include <QLabel>

#include "imagefiles/ExtendedPicture.h"
#include "platform/framework/Localization.h"
#include "uikit/controls/ifkStaticText.h"
#include "uikit/windows/ifkWindow.h"

class AboutBox : public ifkWindow {
  Q_OBJECT
public:
  AboutBox();

  // The shared instance, made hidden when none exists.
  static AboutBox& Instance();

  PD_LOCALIZED(kVersion, "AboutBox.kVersion", "version");

  // Turns the window into the opening screen, shows it and paints it at once.
  void UseAsOpeningScreen();
  // Shows the About window.
  void ShowAbout();

  // The opening screen's picture; nil until UseAsOpeningScreen loads it.
  ExtendedPictureRef loadingImage;

  QLabel appName{this};
  QLabel appVersion{this};
  QLabel StaticText1{this};
  ifkStaticText ClickableLink{this};

protected:
  void Event_CGPaint(CGContextRef context) override;
  void Event_Paint(::Graphics& g) override;

private:
  void appVersion_Open();
  PictureRef backdrop_;
};
