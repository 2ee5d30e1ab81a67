#include "sidebar/XMLDictionaryReader.h"

#include <QUrl>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFPropertyList.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/Collection.h"
#include "platform/framework/FileAccess.h"

namespace {

// Far above the library file of any real photo library, and well below the
// 2 GB that the events' 32-bit positions can count.
constexpr uint64_t kMaxFileBytes = uint64_t(512) << 20;

// A number as its element text: integers in decimal, reals in the shortest
// form that reads back the same.
std::string numberText(CFNumberRef n) {
  char buffer[64];
  if (CFNumberIsFloatType(n)) {
    double v = 0;
    CFNumberGetValue(n, kCFNumberFloat64Type, &v);
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
  }
  int64_t v = 0;
  CFNumberGetValue(n, kCFNumberSInt64Type, &v);
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Turns the reader's values into the framework's, bottom up: each finished
// container is converted once, and its parent takes the converted value.
class Converter {
public:
  Variant container(CFTypeRef c) {
    Variant v;
    if (CFGetTypeID(c) == CFDictionaryGetTypeID()) {
      auto d = static_cast<CFDictionaryRef>(c);
      const CFIndex n = CFDictionaryGetCount(d);
      std::vector<const void*> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
      CFDictionaryGetKeysAndValues(d, keys.data(), values.data());
      DictionaryRef out = Dictionary::Create();
      for (CFIndex i = 0; i < n; ++i)
        out->Value(Variant(CFStringGetUTF8String(static_cast<CFStringRef>(keys[size_t(i)]))),
                   value(values[size_t(i)]));
      v = Variant(out);
    } else {
      auto a = static_cast<CFArrayRef>(c);
      CollectionRef out = Collection::Create();
      for (CFIndex i = 0, n = CFArrayGetCount(a); i < n; ++i)
        out->Add(value(CFArrayGetValueAtIndex(a, i)));
      v = Variant(out);
    }
    done_[c] = v;
    return v;
  }

private:
  Variant value(CFTypeRef r) {
    const CFTypeID type = CFGetTypeID(r);
    if (type == CFDictionaryGetTypeID() || type == CFArrayGetTypeID()) {
      auto it = done_.find(r);
      if (it == done_.end())
        return container(r); // not reported: convert now
      Variant v = it->second;
      done_.erase(it);
      return v;
    }
    if (type == CFStringGetTypeID())
      return Variant(CFStringGetUTF8String(static_cast<CFStringRef>(r)));
    if (type == CFBooleanGetTypeID())
      return Variant(bool(CFBooleanGetValue(static_cast<CFBooleanRef>(r))));
    if (type == CFNumberGetTypeID())
      return Variant(numberText(static_cast<CFNumberRef>(r)));
    if (type == CFDateGetTypeID())
      return Variant(Date::FromUnixTime(CFDateGetAbsoluteTime(static_cast<CFDateRef>(r)) +
                                        kCFAbsoluteTimeIntervalSince1970));
    if (type == CFDataGetTypeID()) {
      auto d = static_cast<CFDataRef>(r);
      return Variant(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(d)),
                                 static_cast<size_t>(CFDataGetLength(d))));
    }
    return Variant();
  }

  std::unordered_map<CFTypeRef, Variant> done_;
};

// Whether a file's first bytes can begin a property list: a tag, after a
// byte-order mark and white space. Only white space so far leaves it open.
bool startsLikeXML(std::string_view start) {
  if (start.substr(0, 3) == "\xEF\xBB\xBF")
    start.remove_prefix(3);
  const std::size_t first = start.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos || start[first] == '<';
}

std::string nodePath(const std::string& root, const std::vector<std::string>& keys) {
  std::string path = root + "\\";
  for (const std::string& k : keys)
    path += k + "\\";
  return path;
}

} // namespace

XMLDictionaryReader::XMLDictionaryReader() = default;

XMLDictionaryReader::~XMLDictionaryReader() {
  if (stop_)
    stop_->store(true);
  if (thread_)
    thread_->wait();
}

FolderItemRef XMLDictionaryReader::ProcessURLPath(const std::string& url) {
  if (url.empty())
    return nullptr;
  const QUrl u(QString::fromStdString(url));
  if (!u.isLocalFile())
    return nullptr;
  return FolderItem::FromPath(u.toLocalFile().toStdString());
}

void XMLDictionaryReader::ReadPass(const std::string& path, const std::atomic<bool>& stop,
                                   const Sink& sink) {
  auto fail = [&](int32_t error) {
    if (!stop && sink.ErrorOccured)
      sink.ErrorOccured(error);
  };
  if (path.empty())
    return fail(kErrorNoFile);
  FolderItemRef f = FolderItem::FromPath(path);
  if (!f || !f->Exists())
    return fail(kErrorMissing);
  if (f->Directory() || !f->IsReadable())
    return fail(kErrorUnreadable);
  // Only a regular file, opened without waiting: a FIFO or a device named
  // as the library fails at once instead of blocking or reading without end.
  // A file that does not begin as XML is refused before the rest is read.
  const std::optional<std::string> bytes =
      FileAccess::ReadRegular(path, kMaxFileBytes, &stop, startsLikeXML);
  if (!bytes)
    return fail(errno == EFBIG || errno == EILSEQ ? kErrorInvalid : kErrorCannotOpen);
  if (bytes->empty())
    return fail(kErrorEmpty);

  int32_t version = 0;
  std::string encoding = "ASCII", documentType, dtd;
  Converter convert;
  CFPropertyListReadReports reports;
  reports.Declaration = [&](const std::string& v, const std::string& e) {
    double number = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
    (void)end;
    if (ec == std::errc() && std::isfinite(number) && std::fabs(number) < 1e9)
      version = static_cast<int32_t>(number);
    if (QString::fromStdString(e).compare("UTF-8", Qt::CaseInsensitive) == 0)
      encoding = "UTF-8";
    if (QString::fromStdString(e).compare("UTF-16", Qt::CaseInsensitive) == 0)
      encoding = "UTF-16";
  };
  reports.DocumentType = [&](const std::string& name, const std::string& afterPublic) {
    documentType = name;
    dtd = afterPublic.size() > 2 ? afterPublic.substr(2) : std::string();
  };
  const auto length = static_cast<int32_t>(bytes->size());
  Variant last;
  reports.Finished = [&](CFTypeRef c, size_t end, const std::vector<std::string>& keys) {
    if (stop)
      return false;
    Variant node = convert.container(c);
    last = node;
    if (sink.Progress)
      sink.Progress(length, static_cast<int32_t>(end));
    if (sink.NodeAdded)
      sink.NodeAdded(nodePath(documentType.empty() ? "plist" : documentType, keys), node);
    return !stop;
  };
  // Parsed where it was read: the file is held once.
  CFPropertyListRef root = CFPropertyListCreateWithBytesReporting(
      reinterpret_cast<const UInt8*>(bytes->data()), static_cast<CFIndex>(bytes->size()),
      kCFPropertyListImmutable, reports, nullptr);
  if (stop) {
    if (root)
      CFRelease(root);
    return;
  }
  const bool isDictionary = root && CFGetTypeID(root) == CFDictionaryGetTypeID();
  if (root)
    CFRelease(root);
  if (!isDictionary)
    return fail(kErrorInvalid);
  // The root was the last container reported.
  DictionaryRef dictionary = last.As<Dictionary>();
  if (documentType.empty())
    documentType = "plist";
  if (sink.Completed)
    sink.Completed(dictionary, version, encoding, documentType, dtd);
}

void XMLDictionaryReader::EndPassAsFailed(int32_t error) {
  if (!running_)
    return;
  if (stop_)
    stop_->store(true);
  ++pass_; // what the pass has sent already is dropped
  running_ = false;
  Error = error;
  Event_ErrorOccured();
}

void XMLDictionaryReader::ReadXML(const FolderItemRef& f) {
  file = f;
  if (running_)
    return;
  if (thread_)
    thread_->wait(); // its last event is in: it is ending
  running_ = true;
  const uint64_t pass = ++pass_;
  stop_ = std::make_shared<std::atomic<bool>>(false);
  Event_Started();
  // Every event goes to the GUI thread in the order the pass raised it; the
  // reader outlives the thread (its destructor waits), and Qt drops what is
  // still queued for a reader that is gone.
  XMLDictionaryReader* reader = this;
  auto post = [reader, pass](std::function<void(XMLDictionaryReader&)> deliver) {
    QMetaObject::invokeMethod(
        reader,
        [reader, pass, deliver = std::move(deliver)] {
          if (pass == reader->pass_)
            deliver(*reader);
        },
        Qt::QueuedConnection);
  };
  Sink sink;
  sink.Progress = [post](int32_t length, int32_t position) {
    post([=](XMLDictionaryReader& r) { r.Event_Progress(length, position); });
  };
  sink.NodeAdded = [post](const std::string& path, const Variant& node) {
    post([=](XMLDictionaryReader& r) { r.Event_NodeAdded(path, node); });
  };
  sink.ErrorOccured = [post](int32_t error) {
    post([=](XMLDictionaryReader& r) {
      r.running_ = false;
      r.Error = error;
      r.Event_ErrorOccured();
    });
  };
  sink.Completed = [post](const DictionaryRef& root, int32_t version, const std::string& encoding,
                          const std::string& documentType, const std::string& dtd) {
    post([=](XMLDictionaryReader& r) {
      r.running_ = false;
      r.MyDictionary = root;
      r.Version = version;
      r.Encoding = encoding;
      r.DocumentType = documentType;
      r.DTD = dtd;
      r.Event_Completed();
    });
  };
  const std::string path = f ? f->NativePath() : std::string();
  std::shared_ptr<std::atomic<bool>> stop = stop_;
  thread_.reset(QThread::create([path, stop, sink] { ReadPass(path, *stop, sink); }));
  thread_->start();
}
