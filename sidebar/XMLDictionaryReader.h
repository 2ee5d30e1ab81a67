// Reads one XML property list off the GUI thread into dictionaries, lists,
// texts, booleans and dates, and reports each dictionary and list as it is
// finished, children before their parents, with its node path: the root is
// "plist\", a value under key K of a container at P is P + K + "\", and an
// element of a list at P is P + "\". Numbers arrive as their element text.
// The reader lives on the GUI thread; its events are delivered there, in order.
#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/Dictionary.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Variant.h"

class XMLDictionaryReader : public QObject {
  Q_OBJECT
public:
  // Error codes: no file, missing, unreadable, cannot be opened, empty, and
  // a document that is damaged or cut short.
  enum : int32_t {
    kErrorNoFile = 0,
    kErrorMissing = 1,
    kErrorUnreadable = 2,
    kErrorCannotOpen = 3,
    kErrorEmpty = 4,
    kErrorInvalid = 5,
  };

  XMLDictionaryReader();
  ~XMLDictionaryReader() override; // stops a running pass and waits for it

  int32_t Error = 0;
  // "version=" of the "?xml" declaration as a whole number ("1.0" gives 1).
  int32_t Version = 0;
  // "ASCII", or "UTF-8" or "UTF-16" when the declaration names them.
  std::string Encoding;
  // The root name: that of "!DOCTYPE", else "plist".
  std::string DocumentType;
  // The "!DOCTYPE" text after "PUBLIC" and its blank and quote mark.
  std::string DTD;
  FolderItemRef file;

  // Sets file and, unless a pass is running, starts one (Started is raised at
  // once). A pass runs until its last event has been delivered.
  virtual void ReadXML(const FolderItemRef& f);
  bool PassRunning() const { return running_; }
  // The file named by a file URL text; nil for an empty text.
  static FolderItemRef ProcessURLPath(const std::string& url);

  // One pass over the file at path (empty: no file), on any thread, raising
  // its events through the sink in order. Stops early, raising nothing more,
  // once stop is set.
  struct Sink {
    std::function<void(int32_t length, int32_t position)> Progress;
    std::function<void(const std::string& path, const Variant& node)> NodeAdded;
    std::function<void(int32_t error)> ErrorOccured;
    std::function<void(const DictionaryRef& root, int32_t version, const std::string& encoding,
                       const std::string& documentType, const std::string& dtd)>
        Completed;
  };
  static void ReadPass(const std::string& path, const std::atomic<bool>& stop, const Sink& sink);

protected:
  // The events of a pass, on the GUI thread. Started comes first in every pass.
  virtual void Event_Started() {}
  virtual void Event_Progress(int32_t /*length*/, int32_t /*position*/) {}
  virtual void Event_NodeAdded(const std::string& /*path*/, const Variant& /*node*/) {}
  // Error holds the code; no Completed follows.
  virtual void Event_ErrorOccured() {}
  // MyDictionary holds the root dictionary.
  virtual void Event_Completed() {}

  // Ends the running pass from one of its own events: nothing more of it
  // arrives, and ErrorOccured is raised with Error set to error.
  void EndPassAsFailed(int32_t error);

  // The root dictionary of the last good pass.
  DictionaryRef MyDictionary;

private:
  bool running_ = false;
  uint64_t pass_ = 0; // replies of an earlier pass are dropped
  std::shared_ptr<std::atomic<bool>> stop_;
  std::unique_ptr<QThread> thread_;
};
