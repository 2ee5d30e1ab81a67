// The photo mosaic generator: rebuilds a subject picture out of the image set
// by dividing it into tiles and filling each with the image whose nine colour
// samples come closest to that part of the subject. The tiles are chosen on a
// worker thread from copies taken on the main thread; the result (one image
// reference per tile) is kept here and drawn into any drawing context.
// Every member but iGenerate is for the main thread.
#pragma once

#include <QImage>
#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "layouts/CombinerItemRef.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"

class Graphics;

class CollageMakerObject : public QObject {
  Q_OBJECT

public:
  explicit CollageMakerObject(QObject* parent = nullptr);
  // Stops a running generation and waits for it.
  ~CollageMakerObject() override;

  static PD_LOCALIZED(kGeneratingMessage, "CollageMakerObject.kGeneratingMessage",
                      "Generating Mosaic...");
  // Tile counts above this are taken as this.
  static constexpr int32_t kMostTiles = 250;

  // Draws the subject over the mosaic at a third of its opacity.
  bool OverlayOriginal = false;
  // The last column and row index of the mosaic (columns and rows minus 1).
  int32_t Width = 0;
  int32_t Height = 0;
  // One reference per tile, column by column from the left, each column top
  // to bottom: the tile in column i and row j is entry i * (Height + 1) + j.
  std::vector<CombinerItemRefRef> Locations;

  // 0 idle, 2 generating; setting it raises StatusChanged.
  int32_t Status() const { return mStatus; }
  void Status(int32_t value);
  // From the start of a generation until its result is taken in.
  bool IsRunning() const;

  // Starts a mosaic of the image set's own picture under key 0 (else under
  // its first key) with tileCount tiles along the subject's longer side.
  // Ignored while a generation runs or for a nil or empty set. The set is
  // kept, not copied.
  void PlumProcess(const DictionaryRef& source, int32_t tileCount);
  // The same with the subject given, over the set of the last PlumProcess.
  void Generate(const PictureRef& subject, int32_t tileCount);
  // Draws the finished mosaic centred in g, each tile its image's thumbnail
  // reduced to the tile; g keeps the older renderer unless renderer is set.
  // Nothing while generating.
  void Draw(Graphics& g, const PictureRef& subject, bool renderer);
  // Stops a running generation (Status returns to 0) and forgets the set and the tiles.
  void Reset();

  // What a generation is handed: the grid, the subject reduced to 3 by 3
  // pixels per tile, and the samples of the images that take part.
  struct Snapshot {
    int32_t columns = 0;
    int32_t rows = 0;
    QImage work;
    std::vector<CombinerItemRef::HSVSamples> pool;
    uint32_t seed = 0;
  };
  // The pool index chosen for every tile entry, or empty when stopped. Calls
  // progress with the whole percent done at most once a second. Any thread.
  static std::vector<int32_t> iGenerate(const Snapshot& snapshot, const std::atomic<bool>& stop,
                                        const std::function<void(int32_t)>& progress);
  // Columns and rows of a subject of width by height with tileCount tiles
  // along its longer side; either may be 0.
  static void Grid(int32_t width, int32_t height, int32_t tileCount, int32_t& columns,
                   int32_t& rows);

Q_SIGNALS:
  void StatusChanged();
  void CompletedRendering();
  void completedColumn(int32_t percent, int32_t total);

private:
  void start(const PictureRef& subject, int32_t tileCount);
  void finished(uint64_t generation, const std::shared_ptr<std::vector<int32_t>>& tiles);
  void stopWorker();

  DictionaryRef Source;
  int32_t mStatus = 0;
  int32_t iMode = 0;
  PictureRef gSubject;
  int32_t gTileCount = 0;

  // The references of the running generation's pool, in pool order.
  std::vector<CombinerItemRefRef> pending_;
  std::unique_ptr<QThread> worker_;
  std::atomic<bool> stop_{false};
  bool busy_ = false;
  // Replies of a generation that was stopped are dropped.
  uint64_t generation_ = 0;
};
