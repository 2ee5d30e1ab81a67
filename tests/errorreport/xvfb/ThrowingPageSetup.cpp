// Preloaded into the real program by the error dialog's test: File > Page
// Setup... raises, as a fault in a menu command would.
#include "platform/framework/Exceptions.h"
#include "platform/framework/PageSetupDialog.h"

bool PageSetupDialog(PrinterSetup&) {
  throw RuntimeException("The printer settings could not be read", 42);
}
