// The framework's page setup dialog over a PrinterSetup.
#pragma once

#include <functional>

#include "platform/framework/PrinterSetup.h"

// Shows the system's page setup dialog (application-modal) starting from
// setup; true with setup changed to what the user confirmed, false with it
// as it was.
bool PageSetupDialog(PrinterSetup& setup);

// Answers for the user instead of showing the dialog (tests); an empty function restores it.
void SetPageSetupDialogAnswerForTesting(std::function<bool(PrinterSetup& setup)> answer);
