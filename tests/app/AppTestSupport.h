// A fresh application shell for each test: private XDG folders and home, the
// preference store emptied, a new App with the menu bar and its handlers,
// and every dialog, message, folder chooser, web address and log line caught
// and answered here.
#pragma once

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MessageDialog.h"

// A main window that records what the shell asks of it.
class FakeMainWindow : public IMainWindow {
public:
  void Show() override;
  bool AskToSave() override;
  void OpenImage(const FolderItemRef& file, const PictureRef&, const std::string&) override;
  void ShowFolder(const FolderItemRef& folder) override { folders.push_back(folder->Name()); }
  void SwapDisplay(int32_t mode) override { modes.push_back(mode); }
  // Recorded as mode -1.
  void ConfigureLayouts() override { modes.push_back(-1); }
  void updateStylesList() override { ++stylesListUpdates; }
  bool HasDocument() const override { return hasDocument; }
  void StylesBarCategory(int32_t category) override { stylesBarCategory = category; }
  ::Window* window() override { return nullptr; }

  bool hasDocument = false;
  bool cancelSave = false;
  int shows = 0;
  int saveQuestions = 0;
  int stylesListUpdates = 0;
  int32_t stylesBarCategory = -1;
  std::vector<int32_t> modes;
  std::vector<std::string> opened;
  std::vector<std::string> folders;
  // What happened, in order: "show", "ask", "open <name>".
  std::vector<std::string>* events = nullptr;
};

class AppTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  App& app() { return App::Instance(); }
  // A folder (or file) in the test's own temporary folder.
  FolderItemRef temp(const std::string& relative) const;
  FolderItemRef makeFile(const std::string& relative, const std::string& bytes = "x") const;
  FolderItemRef makeFolder(const std::string& relative) const;
  // The user elements folder the shell uses by default.
  FolderItemRef dataFolder() const;

  // Answers of the next dialogs, in order: "action", "cancel" or "alternate"
  // ("action" once they run out).
  std::deque<std::string> answers;
  std::vector<MessageDialog> dialogs;
  std::vector<std::string> messages;
  std::deque<FolderItemRef> folderChoices;
  int folderChooserShown = 0;
  std::vector<std::string> urls;
  std::vector<std::string> logLines;
  // The reports the error reporter showed before sending; none is sent.
  std::vector<StreamlinedErrorReporter::Fields> reports;
  // The value of key in report i; "" when it has none.
  std::string reported(size_t i, const std::string& key) const;
  std::vector<std::string> checkpoints;
  std::shared_ptr<FakeMainWindow> mainWindow;
  std::vector<std::string> events;

private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::optional<std::string> tmpdir_;
};
