/*
 * Fills a grid over the subject with the closest matching images of a set and draws the result.
 * PlumProcess and Generate lead into start, which works out the grid, gathers samples and
 * references side by side, and hands the worker a Snapshot of copies. iGenerate picks one pool
 * index per tile; finished, queued back to the main thread, turns the indices into Locations
 * through pending_ and sets Status to 0, from when Draw shows them. Each queued reply carries its
 * generation_, which Reset raises to disown what a stopped run has posted.
 */
#include "layouts/builtin/CollageMakerObject.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/RandomSource.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

// The k-th (from 0) of the tile entries not yet placed, in their order, each
// taken once: what removing from a list gives, in logarithmic time.
class Remaining {
public:
  // A Fenwick tree of ones: node i counts the entries left in the i & -i places ending at i. Each
  // node adds its finished total to the next one up, so building is linear; a count of 5 gives 1,
  // 2, 1, 4, 1.
  explicit Remaining(int32_t count) : tree_(static_cast<size_t>(count) + 1, 0) {
    for (int32_t i = 1; i <= count; ++i) {
      tree_[static_cast<size_t>(i)] += 1;
      const int32_t up = i + (i & -i);
      if (up <= count)
        tree_[static_cast<size_t>(up)] += tree_[static_cast<size_t>(i)];
    }
    while ((step_ << 1) <= count)
      step_ <<= 1;
  }
  // Descends by halving steps, passing each block that has at most k entries left, so at ends as
  // the number of places before the wanted one. k must be below the number left. From 5 fresh
  // entries take(2) returns 2; a second take(2) passes the emptied entry and returns 3.
  int32_t take(int32_t k) {
    int32_t at = 0;
    for (int32_t s = step_; s > 0; s >>= 1) {
      const int32_t next = at + s;
      if (next < static_cast<int32_t>(tree_.size()) && tree_[static_cast<size_t>(next)] <= k) {
        at = next;
        k -= tree_[static_cast<size_t>(next)];
      }
    }
    // Lowers each node that covers the taken entry, or a later descent would count it again.
    for (int32_t i = at + 1; i < static_cast<int32_t>(tree_.size()); i += i & -i)
      tree_[static_cast<size_t>(i)] -= 1;
    return at;
  }

private:
  std::vector<int32_t> tree_;
  int32_t step_ = 1;
};

} // namespace

CollageMakerObject::CollageMakerObject(QObject* parent) : QObject(parent) {}

// The worker reads stop_ and posts to this object, so it must end before the members go.
CollageMakerObject::~CollageMakerObject() {
  stopWorker();
}

void CollageMakerObject::Status(int32_t value) {
  mStatus = value;
  Q_EMIT StatusChanged();
}

bool CollageMakerObject::IsRunning() const {
  return busy_;
}

// Both sides use the smaller of the two scales, so neither exceeds tileCount. With 40 tiles, 400
// by 300 gives 40 columns and 30 rows; with 50 tiles, 1000 by 5 gives 50 columns but no row.
void CollageMakerObject::Grid(int32_t width, int32_t height, int32_t tileCount, int32_t& columns,
                              int32_t& rows) {
  columns = rows = 0;
  if (width < 1 || height < 1 || tileCount < 1)
    return;
  double f = static_cast<double>(tileCount) / width;
  if (tileCount < f * height)
    f = static_cast<double>(tileCount) / height;
  columns = SafeInt(f * width);
  rows = SafeInt(f * height);
}

void CollageMakerObject::PlumProcess(const DictionaryRef& source, int32_t tileCount) {
  if (IsRunning() || !source || source->Count() == 0)
    return;
  Source = source;
  const Variant key = source->HasKey(0) ? Variant(0) : source->Key(0);
  auto subject = source->Value(key).As<CombinerItemRef>();
  iMode = 105;
  start(subject ? subject->Preview : nullptr, tileCount);
}

void CollageMakerObject::Generate(const PictureRef& subject, int32_t tileCount) {
  if (IsRunning())
    return;
  iMode = 31;
  start(subject, tileCount);
}

void CollageMakerObject::start(const PictureRef& subject, int32_t tileCount) {
  if (iMode != 31 && iMode != 105)
    return;
  gSubject = subject;
  gTileCount = std::min(tileCount, kMostTiles);
  Status(2);
  Locations.clear();
  pending_.clear();

  Snapshot snapshot;
  if (gSubject)
    Grid(gSubject->Width(), gSubject->Height(), gTileCount, snapshot.columns, snapshot.rows);
  Width = snapshot.columns - 1;
  Height = snapshot.rows - 1;
  if (Source) {
    for (int32_t i = 0; i < Source->Count(); ++i) {
      auto ref = Source->Value(Source->Key(i)).As<CombinerItemRef>();
      if (!ref)
        continue;
      ref->CreateSamples();
      // An image without samples has nothing to be matched by.
      if (ref->Samples().size() != 9)
        continue;
      // pool and pending_ grow together and skip the same images, so an index the worker picks
      // from one finds its reference in the other.
      snapshot.pool.push_back(CombinerItemRef::ToHSV(ref->Samples().data()));
      pending_.push_back(ref);
      System::YieldToNextThread();
    }
  }
  // A grid without a column or a row, or no image to place, makes no mosaic.
  if (snapshot.columns < 1 || snapshot.rows < 1 || snapshot.pool.empty()) {
    pending_.clear();
    Status(0);
    return;
  }
  const int32_t k = snapshot.columns, l = snapshot.rows;
  auto work = Picture::Create(3 * k, 3 * l, 24);
  Graphics& g = work->graphics();
  g.UseOldRenderer = true;
  g.DrawPicture(*gSubject, 0, 0, 3 * k, 3 * l, 0, 0, gSubject->Width(), gSubject->Height());
  g.end();
  // Painting has to end before the pixels are read, and the deep copy gives the worker an image
  // that shares nothing with the main thread.
  snapshot.work = work->image().copy();
  snapshot.seed = static_cast<uint32_t>(SharedRandom().Rand());

  stop_ = false;
  busy_ = true;
  const uint64_t generation = ++generation_;
  // Replacing the previous QThread deletes it, which Qt allows only once it has ended; finished
  // and stopWorker have both waited for it.
  worker_.reset(QThread::create([this, generation, snapshot = std::move(snapshot)] {
    auto progress = [this, generation](int32_t percent) {
      QMetaObject::invokeMethod(
          this,
          [this, generation, percent] {
            if (generation == generation_)
              Q_EMIT completedColumn(percent, 100);
          },
          Qt::QueuedConnection);
    };
    auto tiles = std::make_shared<std::vector<int32_t>>(iGenerate(snapshot, stop_, progress));
    QMetaObject::invokeMethod(
        this, [this, generation, tiles] { finished(generation, tiles); }, Qt::QueuedConnection);
  }));
  worker_->start();
}

std::vector<int32_t> CollageMakerObject::iGenerate(const Snapshot& snapshot,
                                                   const std::atomic<bool>& stop,
                                                   const std::function<void(int32_t)>& progress) {
  const int32_t k = snapshot.columns, l = snapshot.rows;
  const auto n = static_cast<int32_t>(snapshot.pool.size());
  if (k < 1 || l < 1 || n < 1 || snapshot.work.width() < 3 * k || snapshot.work.height() < 3 * l)
    return {};
  const int32_t t = k * l;
  // Applies when there are at least as many images as tiles: each pick leaves the pool until more
  // than a quarter of the tile count is used, then all return. With 100 tiles and 200 images, the
  // 26th pick brings u to 173, below 199 - 25, and refills.
  const int32_t reuse = SafeInt(k * l * 0.25);
  RandomSource rnd(snapshot.seed);

  std::vector<int32_t> pool(static_cast<size_t>(n));
  auto refill = [&] {
    pool.resize(static_cast<size_t>(n));
    for (int32_t j = 0; j < n; ++j)
      pool[static_cast<size_t>(j)] = j;
  };
  refill();
  int32_t u = n - 1;

  std::vector<int32_t> tiles(static_cast<size_t>(t), -1);
  Remaining positions(t);
  double t0 = System::Microseconds();
  Color colours[9];
  for (int32_t m = t - 1; m >= 0; --m) {
    if (stop.load(std::memory_order_relaxed))
      return {};
    // Positions are listed column by column, so a position's place in the
    // list is its tile's entry.
    const int32_t entry = positions.take(SafeInt(rnd.Number() * (m + 1)));
    const int32_t x = (entry / l) * 3, y = (entry % l) * 3;
    for (int dy = 0; dy < 3; ++dy) {
      // The cast needs an image of 32 bits per pixel.
      const auto* row = reinterpret_cast<const QRgb*>(snapshot.work.constScanLine(y + dy));
      for (int dx = 0; dx < 3; ++dx) {
        const QRgb p = row[x + dx];
        colours[dy * 3 + dx] = Color(qRed(p), qGreen(p), qBlue(p));
      }
    }
    const CombinerItemRef::HSVSamples tile = CombinerItemRef::ToHSV(colours);
    // Equal distances go to the later pool entry. If no image comes within the starting limit,
    // entry 0 is taken, so chosen is a valid index either way.
    int32_t best = 6912, chosen = 0;
    for (int32_t j = 0; j <= u; ++j) {
      const int32_t d = CombinerItemRef::Distance(
          snapshot.pool[static_cast<size_t>(pool[static_cast<size_t>(j)])], tile);
      if (d <= best) {
        best = d;
        chosen = j;
      }
    }
    tiles[static_cast<size_t>(entry)] = pool[static_cast<size_t>(chosen)];
    if (n >= t) {
      pool.erase(pool.begin() + chosen);
      --u;
      if (u < (n - 1) - reuse) {
        refill();
        u = n - 1;
      }
    }
    if (System::Microseconds() - t0 > 1000000) {
      // One tile is all of the work at once.
      const int32_t percent =
          t > 1 ? SafeInt(((t - 1) - m) / static_cast<double>(t - 1) * 100) : 100;
      if (progress)
        progress(percent);
      t0 = System::Microseconds();
    }
  }
  return tiles;
}

void CollageMakerObject::finished(uint64_t generation,
                                  const std::shared_ptr<std::vector<int32_t>>& tiles) {
  if (generation != generation_)
    return;
  // The reply is posted from inside the thread's function, so the thread may still be winding down
  // when it arrives.
  if (worker_)
    worker_->wait();
  busy_ = false;
  if (tiles && !tiles->empty()) {
    Locations.resize(tiles->size());
    for (size_t i = 0; i < tiles->size(); ++i) {
      const int32_t j = (*tiles)[i];
      Locations[i] = j >= 0 && j < static_cast<int32_t>(pending_.size())
                         ? pending_[static_cast<size_t>(j)]
                         : nullptr;
    }
    Q_EMIT CompletedRendering();
  }
  pending_.clear();
  Status(0);
}

// stop_ must be set before the wait, or the wait would last for the whole run; iGenerate looks at
// it once per tile.
void CollageMakerObject::stopWorker() {
  busy_ = false;
  if (!worker_)
    return;
  stop_ = true;
  worker_->wait();
  worker_.reset();
}

// running is read first because stopWorker clears busy_. The status counts too, since start sets
// it to 2 before busy_; when idle, no StatusChanged is raised.
void CollageMakerObject::Reset() {
  const bool running = busy_ || mStatus == 2;
  stopWorker();
  ++generation_;
  Locations.clear();
  pending_.clear();
  Source = nullptr;
  if (running)
    Status(0);
}

void CollageMakerObject::Draw(Graphics& g, const PictureRef& subject, bool renderer) {
  if (Locations.empty() || mStatus != 0)
    return;
  const int32_t k = Width + 1, l = Height + 1;
  if (k < 1 || l < 1 || static_cast<size_t>(k) * static_cast<size_t>(l) != Locations.size())
    return;
  const double wg = g.Width(), hg = g.Height();
  // The largest square tile that lets the whole grid fit. For 40 by 30 tiles on 1000 by 600, 25
  // would need a height of 750, so s becomes 20 and x0 100.
  double s = wg / k;
  if (hg < s * l)
    s = hg / l;
  // Tiles keep their share of the page at every size (a page preview and the
  // written file alike): their edges are the nearest whole pixels to where
  // they lie, and a tile under a pixel shows nothing.
  if (!(s >= 1))
    return;
  const int32_t x0 = SafeInt((wg - s * k) / 2);
  const int32_t y0 = SafeInt((hg - s * l) / 2);
  // Neighbouring tiles compute their common edge from the same n, so rounding leaves neither gap
  // nor overlap, though tile sizes may differ by a pixel.
  auto edge = [s](int32_t origin, int32_t n) { return origin + SafeInt(n * s); };
  g.UseOldRenderer = !renderer;
  // Each image reduced once to each tile size, as a larger page would show it
  // reduced, not sampled here and there.
  std::map<std::tuple<const Picture*, int32_t, int32_t>, PictureRef> reduced;
  for (size_t i = 0; i < Locations.size(); ++i) {
    const CombinerItemRefRef& ref = Locations[i];
    if (ref && ref->Preview) {
      const auto column = static_cast<int32_t>(i / static_cast<size_t>(l));
      const auto row = static_cast<int32_t>(i % static_cast<size_t>(l));
      const int32_t x = edge(x0, column), y = edge(y0, row);
      const int32_t w = edge(x0, column + 1) - x, h = edge(y0, row + 1) - y;
      PictureRef& tile = reduced[{ref->Preview.get(), w, h}];
      if (!tile)
        tile = SharedZevevadOzevaru::Scale(ref->Preview, w, h, SharedZevevadOzevaru::kScaleExact);
      if (tile)
        g.DrawPicture(*tile, x, y);
    }
    System::YieldToNextThread();
  }
  if (OverlayOriginal && subject) {
    // The mask goes on a clone to leave the caller's picture unchanged. Grey 170 of 255 holds back
    // two thirds of the subject, and its size follows the tile edges so that it covers them
    // exactly.
    PictureRef copy = SharedZevevadOzevaru::Clone(subject);
    copy->Mask(true)->image().fill(makePixel(170, 170, 170));
    g.DrawPicture(*copy, x0, y0, edge(x0, k) - x0, edge(y0, l) - y0, 0, 0, copy->Width(),
                  copy->Height());
  }
}
