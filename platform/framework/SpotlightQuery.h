// The framework's metadata search: the query text names what to find (a
// display name pattern and the kinds "image" and "Folder"), Run walks the
// home folder and the other mounted volumes in bounded slices from a
// zero-time timer, so that input is handled between slices, and Completed
// follows the last slice. Links are never followed and hidden folders are
// skipped. GUI thread only.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"

// One result of a query.
class SpotlightItem : public Object {
public:
  explicit SpotlightItem(FolderItemRef file) : File(std::move(file)) {}
  // The item found; nil when it is gone.
  FolderItemRef File;
};
using SpotlightItemRef = std::shared_ptr<SpotlightItem>;

class SpotlightQuery : public QObject {
  Q_OBJECT
public:
  SpotlightQuery();
  ~SpotlightQuery() override;

  // The query in the metadata query language; only the form
  //   kMDItemDisplayName = "*<text>*"c && (kMDItemKind = "image"wc || kMDItemKind = "Folder"wc)
  // can be run (in <text> a backslash escapes the next character; "*" matches any run).
  std::string Query;
  // Folders the walk starts from; empty: the home folder and every mounted
  // volume but the start-up one.
  std::vector<std::string> Roots;
  // Entries looked at per slice.
  int32_t SliceSize = 400;

  // Starts a new run, dropping the former results; UnsupportedOperationException
  // for a query of another form (nothing runs then).
  void Run();
  // Ends a run without Completed; the results so far stay.
  void Stop();
  bool Running() const;
  int32_t Count() const { return static_cast<int32_t>(results_.size()); }
  // 0-based; OutOfBoundsException outside 0..Count-1.
  SpotlightItemRef Item(int32_t index) const;
  // One slice of the walk, as the timer gives it (tests step a run this way).
  void Slice();

  // The text and kind test of a query: nothing when the form is not supported.
  struct Pattern {
    std::string text; // unescaped, "*" a wildcard
  };
  static bool Parse(const std::string& query, Pattern& out);
  // Whether name holds the pattern anywhere, ignoring case.
  static bool Matches(const std::string& pattern, const std::string& name);

Q_SIGNALS:
  void Completed();

private:
  struct Walk;
  void visit(const std::string& path, bool isDir);
  QTimer timer_;
  Pattern pattern_;
  std::vector<SpotlightItemRef> results_;
  std::unique_ptr<Walk> walk_;
};
