// Stand-ins for the desktop's programs, alone on PATH for the object's
// lifetime: each records the arguments of every call (one a line) and may
// print a reply of its own. Header only; the tests that use it link Qt Core.
#pragma once

#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EnvScope.h"

class StandInPrograms {
public:
  StandInPrograms()
      : path_("PATH", dir_.filePath("bin").toStdString()),
        records_("PD_RECORDS", dir_.filePath("records").toStdString()) {
    std::filesystem::create_directories(dir_.filePath("bin").toStdString());
    std::filesystem::create_directories(dir_.filePath("records").toStdString());
  }
  StandInPrograms(const StandInPrograms&) = delete;
  StandInPrograms& operator=(const StandInPrograms&) = delete;

  // A program of that name; reply is shell text run after the call is
  // recorded (its arguments are "$@").
  void Install(const std::string& program, const std::string& reply = "") {
    const std::string path = dir_.filePath(QString::fromStdString("bin/" + program)).toStdString();
    std::ofstream(path) << "#!/bin/sh\n"
                           "PATH=/usr/bin:/bin\n"
                           "name=\"$(basename \"$0\")\"\n"
                           "out=\"$PD_RECORDS/$name.args\"\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                           "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo \"--end--\"; }"
                           " >> \"$PD_RECORDS/$name.log\"\n"
                        << reply
                        << "\n"
                           "mv \"$out.part\" \"$out\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }

  // The arguments of the program's last call, waited for up to ten seconds
  // (a program may have been started without waiting); empty when it never ran.
  std::vector<std::string> Arguments(const std::string& program) {
    const std::filesystem::path record = records() / (program + ".args");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
      QThread::msleep(20);
    return std::filesystem::exists(record) ? lines(record) : std::vector<std::string>{};
  }

  // The arguments of every finished call, in order, without waiting.
  std::vector<std::vector<std::string>> Calls(const std::string& program) {
    std::vector<std::vector<std::string>> calls(1);
    const std::filesystem::path log = records() / (program + ".log");
    if (!std::filesystem::exists(log))
      return {};
    for (const std::string& line : lines(log)) {
      if (line == "--end--")
        calls.emplace_back();
      else
        calls.back().push_back(line);
    }
    calls.pop_back();
    return calls;
  }

  // Whether the program has run by now, without waiting for it.
  bool Ran(const std::string& program) {
    return std::filesystem::exists(records() / (program + ".args"));
  }

  QTemporaryDir& dir() { return dir_; }

private:
  std::filesystem::path records() const { return dir_.filePath("records").toStdString(); }
  static std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
      out.push_back(line);
    return out;
  }

  QTemporaryDir dir_;
  EnvScope path_;
  EnvScope records_;
};
