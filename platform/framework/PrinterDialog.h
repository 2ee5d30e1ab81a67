// The framework's print dialog: shows the system's print dialog for a page
// setup and, when the user confirms, hands back the printer of one print job,
// set up, and on it a drawing context. The dialog is the GUI thread's; a job
// may be opened, drawn and closed on another thread, one thread at a time.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/Graphics.h"
#include "platform/framework/PrinterSetup.h"

class QWidget;

// One print job: a context over the printable area of the first page, in
// the printer's dots, once Begin has opened it. Close (or the destructor)
// ends the job; one that was never opened sends nothing to the printer. A
// print to a file is written to a file of its own beside it, which takes the
// file's place once it is known to be whole; one that could not be written
// whole is removed, and the file that was there stays as it was.
class PrinterGraphics {
public:
  PrinterGraphics(const PrinterGraphics&) = delete;
  PrinterGraphics& operator=(const PrinterGraphics&) = delete;
  ~PrinterGraphics();

  // Opens the job; false, with the reason in error, when the printer refuses
  // it or the print's file cannot be made (FileError then says why).
  bool Begin(std::string* error = nullptr);
  bool Open() const { return open_; }
  // The printable area in the printer's dots, known before the job opens.
  QSize Area() const;
  ::Graphics& graphics() { return *graphics_; }
  QPrinter& printer() { return printer_; }
  // Ends the job; false when the printer did not take it, or when the
  // print's file was not written whole (FileError then says why).
  bool Close();
  // The file a print to a file writes; empty for a printer.
  const std::string& OutputFile() const { return target_; }
  // The system's error (an errno value) that kept the print's file from
  // being made or written whole; 0 when there was none.
  int FileError() const { return fileError_; }

private:
  friend std::unique_ptr<PrinterGraphics> AskForPrinter(PrinterSetup&, QWidget*);
  PrinterGraphics() : printer_(QPrinter::HighResolution) {}
  // Makes the file the print is written to, beside the one asked for.
  bool makeStaging(std::string* error);
  // Checks what the engine wrote, makes it reach the disk and puts it in
  // the file's place; false, with FileError set, when it is not whole.
  bool commitStaging();
  QPrinter printer_;
  QPainter painter_;
  std::optional<::Graphics> graphics_;
  bool open_ = false;
  std::string target_;
  // The file replaced (links followed) and the one written beside it.
  std::string place_;
  std::string staging_;
  int fileError_ = 0;
};

// Shows the dialog for setup (the page, its orientation and, within the
// setup's maximum resolutions, the printer's resolution), application-modal
// without a parent. Nil when the user cancelled; else the job, not opened
// yet, and setup holds the page and resolution it prints with.
std::unique_ptr<PrinterGraphics> AskForPrinter(PrinterSetup& setup, QWidget* parent = nullptr);
// AskForPrinter, then Begin on the caller's thread: nil also, with the
// reason in error, when the printer refused the job.
std::unique_ptr<PrinterGraphics> OpenPrinterDialog(PrinterSetup& setup, QWidget* parent = nullptr,
                                                   std::string* error = nullptr);

// Answers for the user instead of showing the dialog (tests): given the
// printer set up for the job, true prints (the answer may send the printer to
// a file), false cancels. An empty function restores the dialog.
void SetPrinterDialogAnswerForTesting(std::function<bool(QPrinter& printer)> answer);
