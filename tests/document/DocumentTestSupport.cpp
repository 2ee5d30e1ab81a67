/*
 * Writes and reads files in a test's temporary folder and redirects dialogs, message boxes and log
 * lines into a Shown.
 */
#include "DocumentTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/framework/MsgBox.h"
#include "platform/framework/System.h"

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values)
    out += static_cast<char>(v);
  return out;
}

FolderItemRef ItemIn(const QTemporaryDir& dir, const std::string& name) {
  return FolderItem::FromPath(dir.filePath(QString::fromStdString(name)).toStdString());
}

FolderItemRef WriteFile(const QTemporaryDir& dir, const std::string& name,
                        const std::string& bytes) {
  FolderItemRef f = ItemIn(dir, name);
  std::filesystem::create_directories(f->path().parent_path());
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // returned.
  std::ofstream(f->NativePath(), std::ios::binary) << bytes;
  return f;
}

std::string ReadWhole(const FolderItem& file) {
  std::ifstream in(file.NativePath(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The sinks hold this object's address and are shared, so a second Shown alive at once would take
// over the first one's messages.
Shown::Shown() {
  SetMessageDialogSinkForTesting([this](const MessageDialog& d) { dialogs.push_back(d); });
  SetMsgBoxSinkForTesting([this](const std::string& t) { boxes.push_back(t); });
  System::SetLogSinkForTesting([this](const std::string& t) { log.push_back(t); });
}

// Clears the sinks before the lists they write to are destroyed.
Shown::~Shown() {
  SetMessageDialogSinkForTesting(nullptr);
  SetMsgBoxSinkForTesting(nullptr);
  System::SetLogSinkForTesting(nullptr);
}
