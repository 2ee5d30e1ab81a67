// The program's error reporter. So far its checkpoint (the work step in
// progress, which an error or crash report names), its shared set-up, the
// user's name, and errors and feedback that reach only the system log.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/Exceptions.h"

class StreamlinedErrorReporter {
public:
  // Sets the current checkpoint; the empty text clears it.
  static void CheckPoint(const std::string& text);
  static std::string CheckPoint();
  // Also hands every checkpoint set to observer (tests); an empty function removes it.
  static void SetCheckPointObserverForTesting(std::function<void(const std::string&)> observer);

  // Shared set-up: name is the application name of every report; the running
  // time is counted from now.
  static void init(const std::string& name);
  static std::string ApplicationName();

  // The current user's name from the system: the full name, or the short one.
  std::string userName(bool shortName) const;
  // Logs the error with the checkpoint reached.
  void HandleError(const RuntimeException& error);
  // Logs a feedback report of the text.
  void SendFeedback(const std::string& text);
};
