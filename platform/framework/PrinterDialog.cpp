#include "platform/framework/PrinterDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/FileAccess.h"
#include "platform/framework/Guid.h"

namespace {

std::function<bool(QPrinter&)>& answer() {
  static std::function<bool(QPrinter&)> a;
  return a;
}

// The printer's own resolution, within the setup's limits.
int limitedResolution(const QPrinter& printer, const PrinterSetup& setup) {
  int dpi = printer.resolution();
  for (int most : {setup.MaxHorizontalResolution, setup.MaxVerticalResolution})
    if (most > 0)
      dpi = std::min(dpi, most);
  return std::max(1, dpi);
}

// Whether the file's bytes are a whole PDF as its writer ends one: "%%EOF"
// last, after "startxref" and the offset of the cross-reference section,
// which is where it says. A write that failed on the way leaves the end
// missing or the offset pointing elsewhere.
bool wholePdf(int fd, off_t size) {
  constexpr off_t kTail = 1024;
  const off_t from = std::max<off_t>(0, size - kTail);
  std::string tail(std::size_t(size - from), '\0');
  if (tail.empty() || ::pread(fd, tail.data(), tail.size(), from) != ssize_t(tail.size()))
    return false;
  while (!tail.empty() && std::isspace(static_cast<unsigned char>(tail.back())))
    tail.pop_back();
  const std::string end = "%%EOF";
  const std::size_t at = tail.rfind("startxref");
  if (tail.size() < end.size() || tail.compare(tail.size() - end.size(), end.size(), end) != 0 ||
      at == std::string::npos)
    return false;
  const char* number = tail.c_str() + at + std::strlen("startxref");
  char* past = nullptr;
  const long long offset = std::strtoll(number, &past, 10);
  if (past == number || offset < 0 || offset >= from + off_t(at))
    return false;
  char head[4] = {};
  if (::pread(fd, head, sizeof head, off_t(offset)) != ssize_t(sizeof head))
    return false;
  // A cross-reference table, or a cross-reference stream's object.
  return std::memcmp(head, "xref", sizeof head) == 0 ||
         std::isdigit(static_cast<unsigned char>(head[0]));
}

// Why a file of size bytes was cut short: the write that stopped there fails
// again where it stopped (a full disk, a size limit), with its reason. EIO
// when writing there works now.
int whyCutShort(int fd, off_t size) {
  static const char block[4096] = {};
  // A partly filled last block of the disk takes a little more first.
  for (int tries = 0; tries < 16;) {
    const ssize_t n = ::pwrite(fd, block, sizeof block, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return errno;
    size += n;
    ++tries;
  }
  return EIO;
}

} // namespace

PrinterGraphics::~PrinterGraphics() {
  Close();
}

bool PrinterGraphics::Close() {
  if (!open_)
    return true;
  open_ = false;
  graphics_.reset();
  const bool ended = painter_.end();
  if (staging_.empty())
    return ended;
  const bool written = ended && commitStaging();
  if (!written)
    ::unlink(staging_.c_str());
  staging_.clear();
  printer_.setOutputFileName(QString::fromStdString(target_));
  return written;
}

bool PrinterGraphics::makeStaging(std::string* error) {
  namespace fs = std::filesystem;
  // A device or FIFO in the file's place is neither written nor replaced.
  if (FileAccess::IsSpecial(target_)) {
    if (error)
      *error = FileAccess::LastFailure();
    return false;
  }
  // A link is written through: the file it names is the one replaced.
  std::error_code ec;
  fs::path place = fs::weakly_canonical(fs::path(target_), ec);
  if (ec)
    place = fs::path(target_);
  place_ = place.string();
  staging_ = (place.parent_path() / ("." + place.filename().string() + "." + NewGUID())).string();
  const int fd = ::open(staging_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    fileError_ = errno;
    staging_.clear();
    return false;
  }
  // A file replaced keeps its permissions.
  struct stat st {};
  if (::stat(place_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    ::fchmod(fd, st.st_mode & 07777);
  ::close(fd);
  printer_.setOutputFileName(QString::fromStdString(staging_));
  return true;
}

bool PrinterGraphics::commitStaging() {
  const int fd = ::open(staging_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    fileError_ = errno;
    return false;
  }
  struct stat st {};
  bool ok = true;
  if (::fstat(fd, &st) != 0) {
    fileError_ = errno;
    ok = false;
  } else if (!wholePdf(fd, st.st_size)) {
    fileError_ = whyCutShort(fd, st.st_size);
    ok = false;
  } else if (::fsync(fd) != 0) {
    fileError_ = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    fileError_ = errno;
    ok = false;
  }
  if (ok && ::rename(staging_.c_str(), place_.c_str()) != 0) {
    fileError_ = errno;
    ok = false;
  }
  if (ok)
    FileAccess::Sync(std::filesystem::path(place_).parent_path().string());
  return ok;
}

std::unique_ptr<PrinterGraphics> AskForPrinter(PrinterSetup& setup, QWidget* parent) {
  std::unique_ptr<PrinterGraphics> job(new PrinterGraphics());
  QPrinter& printer = job->printer_;
  printer.setPageLayout(setup.PageLayout());
  bool confirmed = false;
  if (answer()) {
    confirmed = answer()(printer);
  } else if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    confirmed = dialog.exec() == QDialog::Accepted;
  }
  if (!confirmed)
    return nullptr;
  printer.setResolution(limitedResolution(printer, setup));
  setup.SetPageLayout(printer.pageLayout(), printer.resolution());
  return job;
}

QSize PrinterGraphics::Area() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).size();
}

bool PrinterGraphics::Begin(std::string* error) {
  if (error)
    error->clear();
  if (open_)
    return true;
  target_ = printer_.outputFileName().toStdString();
  fileError_ = 0;
  if (!target_.empty() && !makeStaging(error))
    return false;
  if (!painter_.begin(&printer_)) {
    if (!staging_.empty()) {
      ::unlink(staging_.c_str());
      staging_.clear();
      printer_.setOutputFileName(QString::fromStdString(target_));
    }
    if (error)
      *error = printer_.printerName().isEmpty() && printer_.outputFileName().isEmpty()
                   ? "No printer is available."
                   : "The printer did not accept the job.";
    return false;
  }
  open_ = true;
  const QSize area = Area();
  graphics_.emplace(painter_, area.width(), area.height());
  return true;
}

std::unique_ptr<PrinterGraphics> OpenPrinterDialog(PrinterSetup& setup, QWidget* parent,
                                                   std::string* error) {
  if (error)
    error->clear();
  std::unique_ptr<PrinterGraphics> job = AskForPrinter(setup, parent);
  if (!job || !job->Begin(error))
    return nullptr;
  return job;
}

void SetPrinterDialogAnswerForTesting(std::function<bool(QPrinter&)> a) {
  answer() = std::move(a);
}
