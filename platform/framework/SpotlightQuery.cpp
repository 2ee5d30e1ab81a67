/*
 * Checks the query text, then searches folder by folder in slices. Run parses the query, clears
 * the results and builds a Walk; each timeout calls Slice, which takes folders from the walk's
 * stack and passes their entries to visit, and visit appends the matches to results_. A run is in
 * progress exactly while walk_ is set, so Stop ends it by dropping the Walk. At the end Slice
 * calls Stop before it emits Completed, so a slot sees Running() as false and can start another
 * run.
 */
#include "platform/framework/SpotlightQuery.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStorageInfo>
#include <set>

#include "platform/framework/Exceptions.h"

namespace {

// The fixed text on either side of the search text. Parse wants both to the letter, so another
// spacing or order of the kinds is refused.
constexpr char kHead[] = "kMDItemDisplayName = \"*";
constexpr char kTail[] = "*\"c && (kMDItemKind = \"image\"wc || kMDItemKind = \"Folder\"wc)";

std::vector<std::string> defaultRoots() {
  std::vector<std::string> roots{QDir::homePath().toStdString()};
  // The system's own file systems hold nothing of the user's.
  static const std::set<QByteArray> kNotVolumes = {"proc", "tmpfs", "overlay", "squashfs"};
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
    if (s.isValid() && s.isReady() && s.rootPath() != "/" && !kNotVolumes.count(s.fileSystemType()))
      roots.push_back(s.rootPath().toStdString());
  return roots;
}

// Only "*" is special: the pieces between the stars are escaped and joined with ".*", so "a.b*c"
// becomes "a\.b.*c". The expression is not anchored, which lets it match anywhere in a name, and
// an empty pattern matches every name.
QRegularExpression compile(const std::string& pattern) {
  QStringList pieces;
  for (const QString& piece : QString::fromStdString(pattern).split('*'))
    pieces << QRegularExpression::escape(piece);
  return QRegularExpression(pieces.join(".*"), QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

// The state of one run. pending is a stack of folders still to open, and folder is the listing in
// progress, which is finished before a subfolder found in it is opened. seen holds the canonical
// paths already opened.
struct SpotlightQuery::Walk {
  QRegularExpression name;
  std::vector<std::string> pending;
  std::set<std::string> seen;
  std::unique_ptr<QDirIterator> folder;
  QMimeDatabase types;
};

SpotlightQuery::SpotlightQuery() {
  timer_.setInterval(0);
  timer_.setSingleShot(false);
  connect(&timer_, &QTimer::timeout, this, &SpotlightQuery::Slice);
}

SpotlightQuery::~SpotlightQuery() = default;

bool SpotlightQuery::Parse(const std::string& query, Pattern& out) {
  const std::string head = kHead, tail = kTail;
  // The length is tested first: head and tail then cannot overlap in a short query, and the
  // subtraction for body cannot wrap below zero.
  if (query.size() < head.size() + tail.size() || query.compare(0, head.size(), head) != 0 ||
      query.compare(query.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string body = query.substr(head.size(), query.size() - head.size() - tail.size());
  std::string text;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '"')
      return false; // an unescaped quote ends the value early
    // The character after a backslash is taken as it is, so a\"b gives a"b. A backslash with
    // nothing after it makes the query invalid.
    if (body[i] == '\\') {
      if (++i == body.size())
        return false;
    }
    text += body[i];
  }
  out.text = text;
  return true;
}

bool SpotlightQuery::Matches(const std::string& pattern, const std::string& name) {
  return compile(pattern).match(QString::fromStdString(name)).hasMatch();
}

void SpotlightQuery::Run() {
  Pattern pattern;
  if (!Parse(Query, pattern))
    throw UnsupportedOperationException("The metadata query could not be created: " + Query);
  // Reached only with a valid query; a refused one has thrown by now and leaves pattern_ and
  // results_ as they were.
  Stop();
  pattern_ = pattern;
  results_.clear();
  walk_ = std::make_unique<Walk>();
  walk_->name = compile(pattern.text);
  const std::vector<std::string> roots = Roots.empty() ? defaultRoots() : Roots;
  // Walked first to last: the stack takes them in reverse.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    walk_->pending.push_back(*it);
  timer_.start();
}

void SpotlightQuery::Stop() {
  timer_.stop();
  walk_.reset();
}

bool SpotlightQuery::Running() const {
  return walk_ != nullptr;
}

SpotlightItemRef SpotlightQuery::Item(int32_t index) const {
  if (index < 0 || index >= Count())
    throw OutOfBoundsException();
  return results_[static_cast<size_t>(index)];
}

// A folder counts by its name alone, a file must also have an image type. The type comes from the
// extension, so no file is opened for it.
void SpotlightQuery::visit(const std::string& path, bool isDir) {
  Walk& w = *walk_;
  const QString qpath = QString::fromStdString(path);
  const QString name = QFileInfo(qpath).fileName();
  if (!w.name.match(name).hasMatch())
    return;
  if (isDir ||
      w.types.mimeTypeForFile(qpath, QMimeDatabase::MatchExtension).name().startsWith("image/"))
    results_.push_back(std::make_shared<SpotlightItem>(FolderItem::FromPath(path)));
}

void SpotlightQuery::Slice() {
  if (!walk_) {
    timer_.stop();
    return;
  }
  Walk& w = *walk_;
  // Hidden entries are not listed, so hidden folders are never entered.
  constexpr auto kFilter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
  // At least one step is made even when SliceSize is zero or negative, or the walk would never
  // end. Opening or skipping a pending folder uses up a step too.
  for (int32_t looked = 0; looked < std::max(1, SliceSize); ++looked) {
    if (!w.folder || !w.folder->hasNext()) {
      w.folder.reset();
      if (w.pending.empty()) {
        // Stop destroys the Walk that w refers to, so nothing after it may use w.
        Stop();
        Q_EMIT Completed();
        return;
      }
      const QString next = QString::fromStdString(w.pending.back());
      w.pending.pop_back();
      const QFileInfo info(next);
      const QString key = info.canonicalFilePath();
      // The canonical path is empty for a folder that is gone. seen keeps a folder reached from
      // two roots, such as a home folder on a mounted volume, from being walked twice.
      if (key.isEmpty() || !info.isDir() || !w.seen.insert(key.toStdString()).second)
        continue;
      w.folder = std::make_unique<QDirIterator>(next, kFilter);
      continue;
    }
    w.folder->next();
    const QFileInfo entry = w.folder->fileInfo();
    if (entry.isSymLink())
      continue; // never followed, never a result
    const std::string path = entry.filePath().toStdString();
    visit(path, entry.isDir());
    if (entry.isDir())
      w.pending.push_back(path);
  }
}
