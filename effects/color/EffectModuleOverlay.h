// "Overlay": lays a colour, a vertical or circular two-colour gradient, or a
// chosen picture over the whole stack picture at one opacity. A chosen
// picture is copied into the edited document, so that the document keeps
// showing it after its file has gone; the picture can be scaled and dragged.
// The editor's module asks for the pictures of files it lacks
// (PictureRequests::Asks) and draws them once they arrive, the editor's
// preview rendered again then; other modules read them where they render,
// unless a module decoded the same file already.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/TabledModule.h"
#include "imagefiles/ExtendedPicture.h"
#include "platform/framework/Color.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "thumbnails/PendingPicture.h"

class plumoraProcessorLite;

class EffectModuleOverlay : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-B371-0D5F-E410-E0CB34849A08";
  static PD_LOCALIZED(kEffectModuleOverlayName, "EffectModuleOverlay.kEffectModuleOverlayName",
                      "Overlay");
  static PD_LOCALIZED(kSingleColor, "EffectModuleOverlay.kSingleColor", "Single Color");
  static PD_LOCALIZED(kGradient, "EffectModuleOverlay.kGradient", "2 Color Gradient");
  static PD_LOCALIZED(kSecondColor, "EffectModuleOverlay.kSecondColor", "2nd Color:");
  static PD_LOCALIZED(kSelectPicture, "EffectModuleOverlay.kSelectPicture", "Select Picture");
  static PD_LOCALIZED(kSelectPictureToOverlay, "EffectModuleOverlay.kSelectPictureToOverlay",
                      "Select the picture to overlay onto this layer");
  static PD_LOCALIZED(kPIcture, "EffectModuleOverlay.kPIcture", "Picture");
  static PD_LOCALIZED(kCircularGradient, "EffectModuleOverlay.kCircularGradient",
                      "Circular Gradient");

  // The editor's processor while the main window is open (the main window
  // sets it); its document keeps the chosen pictures.
  static inline plumoraProcessorLite* MainWindowProcessor = nullptr;
  // The open-file dialog of the Select Picture button; nil when cancelled.
  // Tests replace it.
  static inline std::function<FolderItemRef(const std::string& prompt)> ChoosePictureFile;

  // The processor whose stack holds this module; its document is the one
  // a reset releases the stored picture in.
  plumoraProcessorLite* myProcessor = nullptr;

  // 0 single colour, 1 two-colour gradient, 2 picture, 3 circular gradient.
  int32_t overlayType = 0;
  Color overlayColor;
  // The decoded picture of kind 2: a cache, never saved.
  ExtendedPictureRef overlayPicture;
  float Alpha = 0;
  Color overlaySecondColor;
  // 1 just covers the stack picture.
  float PIctureScale = 0;
  // The picture's centre as fractions of the stack picture from its top-left corner.
  float PictureOffSetX = 0;
  float PictureOffsetY = 0;
  // The name the document stores this module's picture under: a GUID text.
  std::string myPIctureID;
  float lastOffsetX = 0;
  float lastOffsetY = 0;
  // The file the picture was last taken from; it is only ever read.
  FolderItemRef overlayPictureFile;

  // Makes the picture in file the overlay and keeps a copy of the file in
  // the editor's document; a file that does not open as an image shows the
  // standard file error and changes nothing. Where the module asks for it,
  // the kind is Picture at once and the rest follows the picture's arrival;
  // one that gives none puts the kind back. A caller that wrote the file
  // gives its picture, which is then not read.
  void SetAsMyPicture(const FolderItemRef& file, const PictureRef& picture = nullptr);
  // Whether the picture of a file is being asked for.
  bool PictureComing() const { return read_ && read_->Waiting(); }

  EffectModuleOverlay();

protected:
  std::string getName() override { return kEffectModuleOverlayName(); }
  std::string getID() override { return kModuleID; }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsSave(DictionaryRef& settings) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override;
  void init() override;
  bool ButtonPushed(int32_t index) override;
  bool MouseActionDown(float x, float y, bool& update) override;
  void MouseActionDrag(float x, float y) override;
  MouseCursorRef GetMouseCursor(int32_t state) override;

private:
  void checkKind(int32_t kind);
  void lookUpStoredPicture();
  void keepStoredPicture();
  void drawPicture(Picture& picture);
  // The picture of file once it is there: the overlay from now on, the file
  // copied into the document (image nil: the standard file error, with why).
  void takePicture(const FolderItemRef& file, const ExtendedPictureRef& image,
                   const std::string& why);
  // The picture of file: decoded already for this or another module, or
  // read here where reading may wait (off the GUI thread, or where the
  // program asks for none); nil when it is not at hand. The editor's module
  // asks for it then, unless it is asked already, and arrived runs with it
  // on the GUI thread (nil and why when the file gives none) unless
  // something else is asked, a reset comes or the module ends first.
  using Arrived = std::function<void(const ExtendedPictureRef& image, const std::string& why)>;
  ExtendedPictureRef pictureOf(const FolderItemRef& file, Arrived arrived);
  // The editor's preview again, with a picture that arrived.
  void renderAgain();
  // A picture that arrived for what is to be drawn: drawn from now on.
  void showArrived(const ExtendedPictureRef& image);

  // The read of the picture asked for, made with the first; GUI thread only.
  std::unique_ptr<PendingPicture> read_;
};
