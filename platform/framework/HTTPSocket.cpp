/*
 * Runs one HTTP GET at a time and delivers its body in memory or in a file. Both Get forms drop
 * any earlier transfer and go through start, whose reply then drives onMetaData, onReadyRead and
 * onFinished from the event loop. These share the byte counters and the open file, and check the
 * size limits and the announced length as data comes in. A request ends through fail or at the end
 * of onFinished; both call drop before they emit, so a handler finds the socket idle.
 */
#include "platform/framework/HTTPSocket.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <cerrno>

#include "platform/framework/FileAccess.h"

namespace {

// Errors Qt derives from an HTTP status: the answer itself arrived whole.
bool isStatusError(QNetworkReply::NetworkError e) {
  // A 404 arrives as ContentNotFoundError (203) and a 500 as InternalServerError (401), so both
  // count as answers; 301 and 302, Qt's protocol errors, do not.
  return e == QNetworkReply::NoError || (e >= 201 && e <= 299) || (e >= 401 && e <= 499);
}

} // namespace

std::string HTTPSocket::ErrorText(int code) {
  switch (code) {
  case kErrorPageTooLong:
  case kErrorFileTooLong:
    return "the server's answer was longer than any it gives";
  case kErrorLongerThanSent:
    return "the server sent more than it should";
  case kErrorShorterThanSent:
    return "the transfer broke off before its end";
  case kErrorFileNotWritten:
    return "the downloaded file could not be written";
  case kErrorBadAddress:
    return "the address is not a valid http or https address";
  case QNetworkReply::ConnectionRefusedError:
    return "the connection was refused";
  case QNetworkReply::RemoteHostClosedError:
    return "the server closed the connection";
  case QNetworkReply::HostNotFoundError:
    return "the server's address could not be found (is the computer online?)";
  case QNetworkReply::TimeoutError:
  // The idle limit set in start makes Qt abort the reply, which shows up as a cancel. A cancel by
  // drop never gets here, since the reply is disconnected first.
  case QNetworkReply::OperationCanceledError:
    return "the server did not answer in time";
  case QNetworkReply::SslHandshakeFailedError:
    return "the server's identity could not be verified (a secure connection failed)";
  case QNetworkReply::TemporaryNetworkFailureError:
  case QNetworkReply::NetworkSessionFailedError:
    return "the network is not available";
  case QNetworkReply::InsecureRedirectError:
    return "the server sent the request on to an address that is not secure";
  case QNetworkReply::TooManyRedirectsError:
    return "the server sent the request on too many times";
  default:
    return "the transfer failed (network error " + std::to_string(code) + ")";
  }
}

HTTPSocket::HTTPSocket(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

HTTPSocket::~HTTPSocket() {
  drop();
}

void HTTPSocket::Get(const std::string& url) {
  drop();
  filePath_.clear();
  start(url);
}

void HTTPSocket::Get(const std::string& url, const std::string& filePath) {
  drop();
  filePath_ = filePath;
  fileFailure_.clear();
  // Cleared so that a failed open is not explained by an error left from an earlier call;
  // fileNotWritten turns a remaining 0 into EIO.
  errno = 0;
  file_ = std::make_unique<QFile>(QString::fromStdString(filePath));
  // Unbuffered: a full disk is seen at the write that meets it, with its reason.
  if (!file_->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    fileNotWritten();
    return;
  }
  start(url);
}

void HTTPSocket::start(const std::string& url) {
  url_ = url;
  body_.clear();
  received_ = 0;
  announced_ = -1;
  connected_ = false;
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  // An ftp address or a bare path can pass as a valid QUrl, so scheme and host are tested too. The
  // Error is emitted before Get returns.
  if (!address.isValid() || address.host().isEmpty() || (scheme != "https" && scheme != "http")) {
    fail(kErrorBadAddress);
    return;
  }
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  // Byte counts are checked against Content-Length, which names the bytes sent.
  request.setRawHeader("Accept-Encoding", "identity");
  request.setTransferTimeout(IdleLimitMs);
  reply_ = manager_->get(request);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &HTTPSocket::onMetaData);
  connect(reply_, &QNetworkReply::readyRead, this, &HTTPSocket::onReadyRead);
  connect(reply_, &QNetworkReply::finished, this, &HTTPSocket::onFinished);
}

void HTTPSocket::Disconnect() {
  drop();
}

void HTTPSocket::drop() {
  if (reply_) {
    QNetworkReply* r = reply_;
    // Cleared and disconnected before abort, because abort emits finished at once and would
    // otherwise run onFinished for a transfer already given up. The reply is deleted later, since
    // drop can be running inside one of its own signals.
    reply_.clear();
    r->disconnect(this);
    r->abort();
    r->deleteLater();
  }
  if (file_) {
    file_->close();
    file_.reset();
  }
}

void HTTPSocket::fileNotWritten() {
  // Read first: closing the file in drop may overwrite errno.
  const int error = errno;
  fileFailure_ = FileAccess::DescribeError(error != 0 ? error : EIO);
  fail(kErrorFileNotWritten);
}

void HTTPSocket::fail(int code) {
  drop();
  Q_EMIT Error(code);
}

void HTTPSocket::onMetaData() {
  if (!reply_)
    return;
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  announced_ = length.isValid() ? length.toLongLong() : -1;
  // A body announced longer than is taken is refused before it arrives.
  const int64_t limit = file_ ? MaxFileBytes : MaxPageBytes;
  // An unannounced length (-1) passes here; onReadyRead then enforces the limit on the bytes
  // counted.
  if (announced_ > limit) {
    fail(file_ ? kErrorFileTooLong : kErrorPageTooLong);
    return;
  }
  if (!connected_) {
    connected_ = true;
    Q_EMIT Connected();
  }
}

void HTTPSocket::onReadyRead() {
  if (!reply_)
    return;
  const QByteArray bytes = reply_->readAll();
  received_ += bytes.size();
  if (announced_ >= 0 && received_ > announced_) {
    fail(kErrorLongerThanSent);
    return;
  }
  if (file_) {
    if (received_ > MaxFileBytes) {
      fail(kErrorFileTooLong);
      return;
    }
    if (file_->write(bytes) != bytes.size()) {
      fileNotWritten();
      return;
    }
  } else {
    if (received_ > MaxPageBytes) {
      fail(kErrorPageTooLong);
      return;
    }
    body_.append(bytes.constData(), static_cast<size_t>(bytes.size()));
  }
  Q_EMIT ReceiveProgress(received_, announced_);
}

void HTTPSocket::onFinished() {
  if (!reply_)
    return;
  // Takes bytes still waiting in the reply. That call can fail, or a ReceiveProgress handler can
  // disconnect, hence the second test of reply_.
  onReadyRead();
  if (!reply_)
    return;
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError error = reply_->error();
  // Without a status no HTTP answer came. NoError is then replaced, so that Error does not carry
  // 0.
  if (!status.isValid() || !isStatusError(error)) {
    fail(error == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError : error);
    return;
  }
  // With 1000 bytes announced, 600 received ends here, while exactly 1000 goes on.
  if (announced_ >= 0 && received_ < announced_) {
    fail(kErrorShorterThanSent);
    return;
  }
  Headers headers;
  for (const auto& [name, value] : reply_->rawHeaderPairs())
    headers.emplace_back(name.toStdString(), value.toStdString());
  // What the signals need from reply_ and file_ is taken before drop clears them.
  const int code = status.toInt();
  const std::string url = url_;
  const bool toFile = static_cast<bool>(file_);
  if (toFile && !file_->flush()) {
    fileNotWritten();
    return;
  }
  std::string body = std::move(body_);
  drop();
  if (toFile)
    Q_EMIT DownloadComplete(url, code, headers, filePath_);
  else
    Q_EMIT PageReceived(url, code, headers, body);
}
