// The framework's HTTPSocket over QNetworkAccessManager: one GET at a time,
// asynchronous on the GUI event loop. Certificates are checked as Qt checks
// them and a redirect never leads from https to http. An answer with an HTTP
// status arrives as a page or a finished download, whatever the status; a
// transfer that breaks off arrives as Error. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

class HTTPSocket : public QObject {
  Q_OBJECT
public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  // Error codes of our own checks; the others are QNetworkReply::NetworkError values.
  static constexpr int kErrorPageTooLong = -1;     // a page beyond MaxPageBytes
  static constexpr int kErrorLongerThanSent = -2;  // more bytes than Content-Length announced
  static constexpr int kErrorShorterThanSent = -3; // fewer bytes than announced
  static constexpr int kErrorFileNotWritten = -4;  // the download file cannot be made or written
  static constexpr int kErrorBadAddress = -5;      // not an absolute http or https address
  static constexpr int kErrorFileTooLong = -6;     // a download beyond MaxFileBytes

  // An Error code in plain words that end a sentence ("the connection was refused").
  static std::string ErrorText(int code);

  explicit HTTPSocket(QObject* parent = nullptr);
  ~HTTPSocket() override;

  // GET of url; the body arrives in PageReceived.
  void Get(const std::string& url);
  // GET of url with the body written into a new file at filePath (made with
  // mode 0600, never over an existing item); the end arrives in DownloadComplete.
  void Get(const std::string& url, const std::string& filePath);
  // Abandons a running transfer; no further event arrives for it.
  void Disconnect();
  bool IsConnected() const { return !reply_.isNull(); }
  // Why the last download's file could not be made or written, in plain
  // words that end a sentence ("there is no space left on the disk"), after
  // Error(kErrorFileNotWritten).
  const std::string& FileFailure() const { return fileFailure_; }

  // A page longer than this ends in Error(kErrorPageTooLong).
  int64_t MaxPageBytes = int64_t(16) << 20;
  // A download longer than this ends in Error(kErrorFileTooLong).
  int64_t MaxFileBytes = int64_t(1) << 30;
  // A transfer that moves no byte for this long ends in Error (the server
  // did not answer in time), also one whose answer stops part way.
  int IdleLimitMs = 60000;

Q_SIGNALS:
  // The server's answer began (once per request).
  void Connected();
  // Bytes of the body so far; total is -1 when the server gave no length.
  void ReceiveProgress(int64_t received, int64_t total);
  void PageReceived(const std::string& url, int status, const HTTPSocket::Headers& headers,
                    const std::string& body);
  void DownloadComplete(const std::string& url, int status, const HTTPSocket::Headers& headers,
                        const std::string& filePath);
  void Error(int code);

private:
  void start(const std::string& url);
  void onMetaData();
  void onReadyRead();
  void onFinished();
  void fail(int code);
  void fileNotWritten();
  void drop();

  QNetworkAccessManager* manager_;
  QPointer<QNetworkReply> reply_;
  std::unique_ptr<QFile> file_;
  std::string filePath_;
  std::string fileFailure_;
  std::string url_;
  std::string body_;
  int64_t received_ = 0;
  int64_t announced_ = -1;
  bool connected_ = false;
};
