// The Export dialog: writes a copy of the edited photo, or of the layouts
// editor's page, as an image file or a document package in a chosen format,
// size, resolution and quality, with a preview and a file-size estimate made
// by a worker. One shared window (Instance), modeless; it refers to the
// processor and the layouts editor without owning them. GUI thread only;
// control places are the content's, from its top-left corner.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/IDocument.h"
#include "export/ExportEstimate.h"
#include "export/ExportSizeModel.h"
#include "export/ExportSource.h"
#include "export/PageRender.h"
#include "platform/coregraphics/ScreenPhotos.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/ControlLocks.h"
#include "platform/framework/FileType.h"
#include "platform/framework/Localization.h"
#include "uikit/controls/ifkButton.h"
#include "uikit/controls/ifkSlider.h"
#include "uikit/controls/ifkStaticText.h"
#include "uikit/windows/ifkWindow.h"

class plumoraProcessorLite;
class IExportLayoutSource;

class SaveAsCopy : public ifkWindow {
  Q_OBJECT
public:
  SaveAsCopy();
  ~SaveAsCopy() override;

  // The open Export window; a new hidden one when none is open.
  static SaveAsCopy& Instance();

  static PD_LOCALIZED(kTitleCaption, "SaveAsCopy.kTitleCaption", "Export");
  static PD_LOCALIZED(kFileTitle, "SaveAsCopy.kFileTitle", "Image File");
  static PD_LOCALIZED(kFormat, "SaveAsCopy.kFormat", "Format:");
  static PD_LOCALIZED(kLeast, "SaveAsCopy.kLeast", "Least");
  static PD_LOCALIZED(kBest, "SaveAsCopy.kBest", "Best");
  static PD_LOCALIZED(kImageDimensions, "SaveAsCopy.kImageDimensions", "Image Dimensions");
  static PD_LOCALIZED(kFitInto, "SaveAsCopy.kFitInto", "Fit Into:");
  static PD_LOCALIZED(kOriginal, "SaveAsCopy.kOriginal", "Original dimensions:");
  static PD_LOCALIZED(kCalculating, "SaveAsCopy.kCalculating", "Calculating...");
  static PD_LOCALIZED(kFileSize, "SaveAsCopy.kFileSize", "File Size:");

  // Entry points: aim the dialog at a source and show it. False, with
  // nothing shown, for a processor without a document or with an original
  // that cannot be read (after the standard file error dialog), and for a
  // layouts editor without options or a selected layout.
  bool ShowFromMainWindowEditor(plumoraProcessorLite& processor);
  bool ShowFromLayouts(IExportLayoutSource& layouts);
  // The editor shows another photo: an open Export window of the photo it
  // replaced closes, since it belongs to the photo it was opened for.
  static void PhotoReplaced(const IDocumentRef& shown);
  // What an open Export window of this photo or this page writes may have
  // changed (the editor rendered its photo anew, the layouts editor changed
  // its page): the window takes it, with its preview and its estimate, in
  // the next turn of the event loop, or at once when Save is pressed first.
  static void SourceChanged(const plumoraProcessorLite& processor);
  static void SourceChanged(IExportLayoutSource& layouts);
  // The layouts editor is left: an open Export window of its page closes.
  static void LayoutsLeft(IExportLayoutSource& layouts);

  // The eight format rows' types, in their order.
  static std::vector<FileTypeRef> FormatTypes();
  // Where a picture of targetWidth x targetHeight goes in a canvas: scale,
  // size and top-left corner (fractions dropped).
  struct Placement {
    double s = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
  };
  static Placement PreviewPlacement(int32_t canvasWidth, int32_t canvasHeight, double targetWidth,
                                    double targetHeight);

  // State shared by the dialog's parts.
  ExportSizeModel Size;
  int32_t OriginalResolution = 72;
  bool Updating = true;
  int32_t Mode = 0;
  PictureRef tempFrame;
  // The preview as the screen's profile shows it.
  ScreenPhotos shownFrame_{1};
  // "Calculating..." until the first estimate of a source has come.
  std::string Filesize = kCalculating();
  plumoraProcessorLite* MyPlumProc = nullptr;
  IExportLayoutSource* myCombiner = nullptr;

  // Designed controls, in creation order.
  std::array<QGroupBox, 3> gBox;
  QComboBox format{this};
  ifkSlider Quality{this};
  std::array<QLabel, 9> sttext;
  Canvas PreviewArea{this};
  QPushButton BevelButton1{this};
  QComboBox resultingsize{this};
  QLineEdit nWidth{this};
  QLineEdit nHeight{this};
  QLineEdit nRes{this};
  QComboBox measuments{this};
  QCheckBox imageDimensionsScaleProportionally{this};
  QLabel newINfo{this};
  ifkButton saveButton{this};
  ifkButton CancelButton{this};
  ifkStaticText origInfo{this};
  ExportEstimate filesizeThread;

  // Refreshes (the Parts' names).
  void updatenewInfo();
  void updateWidthHeightFields();
  void updateDisplayInfo();
  void updatePreview();
  void FullUpdate();
  void updateFilesize();

  // What the estimate is asked now: the last request's generation and the
  // dialog's source, target, format, quality and metadata.
  ExportEstimateRequest EstimateRequest() const;

  // Handlers.
  void format_Change();
  void Quality_ValueChanged();
  void PreviewArea_Paint(::Graphics& g);
  void BevelButton1_Action();
  void resultingsize_Change();
  void nWidth_TextChange();
  void nHeight_TextChange();
  void nRes_TextChange();
  void measuments_Change();
  void imageDimensionsScaleProportionally_Action();
  // A page Save is writing is being drawn (its panel shows); it closes once written.
  bool Saving() const { return saving_.Busy(); }
  void saveButton_Action();
  void CancelButton_Action();

protected:
  void Event_Open() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Close() override;
  void Event_Paint(::Graphics& g) override;
  void Event_Resized() override;
  bool Event_KeyDown(const std::string& key) override;

private:
  static PD_LOCALIZED(kPictureFailed, "SaveAsCopy.kPictureFailed",
                      "Saving the picture failed with no reason as to why");

  void CreateControls();
  void AddMenuHandlers();
  void format_Open();
  void resultingsize_Open();
  void measuments_Open();
  // Aims the window at source: its size, resolution and fields.
  void aimAt(const ExportSourceRef& source, int32_t resolution);
  // The fields, the source line and the new-size text from the source.
  void fieldsFromSource();
  void aimed();
  // Takes what the source holds now in place of the copy made before, when
  // it changed; closes when there is none to take.
  void follow();
  void askToFollow();
  void placeOnParentScreen();
  // The fields into the model and back out, with Updating set meanwhile.
  void fieldsToModel();
  void modelToFields();
  // A change the user made to the size: nothing while Updating, else the
  // fields into the model, the change, the model back and FullUpdate.
  void sizeChanged(const std::function<void()>& change);
  void setSizeGroupEnabled(bool on);
  FileTypeRef chosenType() const;
  std::string sourceInfoLine() const;
  void EstimateReady(quint64 generation, qint64 bytes);
  // The picture Save writes; nil when it cannot be made.
  PictureRef pictureToWrite(const ExportSourceRef& source) const;
  // Writes the picture of source (a photo's is rendered here) to file, as
  // a document or an image file by its name; closes once it is written.
  void write(const FolderItemRef& file, PictureRef picture, const ExportSourceRef& source);

  ControlLocks locks_;
  std::vector<QWidget*> sizeGroup_;
  // What the preview shows, the estimate encodes and Save writes.
  ExportSourceRef source_;
  // The source changed since source_ was copied; a turn to follow is asked.
  bool stale_ = false;
  bool followAsked_ = false;
  // The photo the window was opened for (Mode 1).
  std::weak_ptr<IDocument> photo_;
  CGImagePropertiesPtr encodeProperties_;
  uint64_t generation_ = 0;
  // The page Save writes, rendered off the GUI thread.
  PageRender saving_;
  // The page's pictures that came for the preview draw it again, at most
  // this often.
  QTimer picturesCame_;
};
