// A print to a file through the print dialog's test answer: written whole in
// the file's place, or, where the disk cannot take it, nothing of it left
// behind, the file that was there kept, and the system's reason told.
#include "platform/framework/PrinterDialog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "platform/framework/FileAccess.h"
#include "platform/framework/Picture.h"
#include "tests/support/ScratchDisk.h"

namespace {

// The job the dialog's answer gives for a print to the file.
std::unique_ptr<PrinterGraphics> jobFor(const std::string& file) {
  SetPrinterDialogAnswerForTesting([file](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    return true;
  });
  PrinterSetup setup;
  std::unique_ptr<PrinterGraphics> job = AskForPrinter(setup);
  SetPrinterDialogAnswerForTesting({});
  return job;
}

// A page holding a picture of noise, which no compression makes small:
// false when the job did not open or did not close.
bool printNoise(PrinterGraphics& job, std::string* refused = nullptr) {
  if (!job.Begin(refused))
    return false;
  QImage noise(600, 600, QImage::Format_RGB32);
  std::mt19937 random(7);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, random() & 0xFFFFFF);
  job.graphics().DrawPicture(*Picture::FromQImage(noise), 0, 0);
  return job.Close();
}

// The names in the folder, sorted.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string contents(const std::string& file) {
  QFile f(QString::fromStdString(file));
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

void writeFile(const std::string& file, const std::string& bytes) {
  QFile f(QString::fromStdString(file));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), qint64(bytes.size()));
}

} // namespace

TEST(PrinterDialog, APrintToAFileTakesTheFilesPlaceWhole) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("page.pdf").toStdString();
  writeFile(file, "the old page");
  ::chmod(file.c_str(), 0640);
  std::unique_ptr<PrinterGraphics> job = jobFor(file);
  ASSERT_TRUE(job);
  ASSERT_TRUE(printNoise(*job));
  EXPECT_EQ(job->FileError(), 0);
  EXPECT_EQ(job->OutputFile(), file);
  EXPECT_EQ(entries(dir.path().toStdString()), std::vector<std::string>{"page.pdf"});
  const std::string pdf = contents(file);
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file's permissions";
  EXPECT_EQ(job->printer().outputFileName().toStdString(), file);
}

// A full or read-only disk, a folder that may not be written: the print
// fails with the system's reason and the folder holds what it held.
TEST(PrinterDialog, APrintTheDiskCannotTakeLeavesNothingAndSaysWhy) {
  for (const ScratchDisk::Case& c : ScratchDisk::kCases) {
    SCOPED_TRACE(c.why);
    QTemporaryDir place;
    const std::string folder = place.filePath("Documents").toStdString();
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    ScratchDisk disk(folder, c.kind);
    if (!disk.Available())
      GTEST_SKIP() << disk.Why();
    writeFile(folder + "/page.pdf", "the old page");
    ASSERT_TRUE(disk.Spoil());
    const std::vector<std::string> spoilt = entries(folder);

    std::unique_ptr<PrinterGraphics> job = jobFor(folder + "/page.pdf");
    ASSERT_TRUE(job);
    EXPECT_FALSE(printNoise(*job));
    ASSERT_NE(job->FileError(), 0);
    EXPECT_EQ(FileAccess::DescribeError(job->FileError()), c.why);
    EXPECT_EQ(entries(folder), spoilt);
    EXPECT_EQ(contents(folder + "/page.pdf"), "the old page");
  }
}

// A size limit that the file meets halfway: the cut file goes, and the
// limit is the reason.
TEST(PrinterDialog, APrintCutShortBySizeLimitLeavesNothing) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("page.pdf").toStdString();
  std::unique_ptr<PrinterGraphics> job = jobFor(file);
  ASSERT_TRUE(job);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool printed = printNoise(*job);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(printed);
  EXPECT_EQ(job->FileError(), EFBIG);
  EXPECT_TRUE(entries(dir.path().toStdString()).empty());
}

// A FIFO in the file's place is neither opened (which would wait for a
// reader) nor replaced.
TEST(PrinterDialog, APrintToAFifoIsRefused) {
  QTemporaryDir dir;
  const std::string fifo = dir.filePath("page.pdf").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::unique_ptr<PrinterGraphics> job = jobFor(fifo);
  ASSERT_TRUE(job);
  std::string refused;
  EXPECT_FALSE(printNoise(*job, &refused));
  EXPECT_EQ(refused, "it is not a regular file (a device, pipe or socket)");
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(entries(dir.path().toStdString()), std::vector<std::string>{"page.pdf"});
}
