// The log-in view's engine on Qt WebEngine: a fresh off-the-record profile per
// view (no cookie or cache file outlives it), downloads cancelled, every
// permission denied, certificate errors refused, no new windows, and only
// https pages (http on this computer, for tests). Built as a plug-in that
// the program loads when the first log-in view opens (WebEngineView.h).
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>

#include "sharing/WebEngineView.h"

namespace {

bool allowedAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == "https")
    return true;
  const QString host = url.host().toLower();
  return scheme == "http" && (host == "localhost" || host == "::1" || host.startsWith("127."));
}

class LoginPage : public QWebEnginePage {
public:
  explicit LoginPage(QWebEngineProfile* profile, QObject* parent)
      : QWebEnginePage(profile, parent) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
              setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    // Certificate errors are left unanswered, which refuses them.
  }
  bool pageTextNext = false;

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame)
      return allowedAddress(url) || url.scheme() == "about" || url.scheme() == "data";
    if (pageTextNext && (url.scheme() == "data" || url.scheme() == "about")) {
      pageTextNext = false;
      return true;
    }
    return allowedAddress(url);
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

// Why a load failed, in words that end a sentence.
std::string failureText(const QWebEngineLoadingInfo& i) {
  switch (i.errorDomain()) {
  case QWebEngineLoadingInfo::HttpErrorDomain:
    return "the service answered with an error (HTTP " + std::to_string(i.errorCode()) + ")";
  case QWebEngineLoadingInfo::CertificateErrorDomain:
    return "the service's identity could not be verified";
  case QWebEngineLoadingInfo::DnsErrorDomain:
    return "the service's address could not be found (is the computer online?)";
  default:
    break;
  }
  // Chromium's network errors.
  switch (i.errorCode()) {
  case -102:
    return "the service could not be reached (the connection was refused)";
  case -105:
  case -137:
    return "the service's address could not be found (is the computer online?)";
  case -106:
    return "the computer is not connected to the internet";
  case -7:
  case -118:
    return "the service did not answer in time";
  case -100:
  case -101:
  case -324:
    return "the connection to the service was lost";
  default:
    break;
  }
  std::string text = i.errorString().toStdString();
  if (text.rfind("net::", 0) == 0)
    text = "network error " + text.substr(5);
  return text.empty() ? "an unknown error" : text;
}

class WebEngineHTMLViewer : public HTMLViewerEngine {
public:
  WebEngineHTMLViewer() {
    // No storage name: off the record, nothing written to disk.
    profile_ = std::make_unique<QWebEngineProfile>();
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    QObject::connect(profile_.get(), &QWebEngineProfile::downloadRequested,
                     [](QWebEngineDownloadRequest* d) { d->cancel(); });
    view_ = std::make_unique<QWebEngineView>();
    page_ = new LoginPage(profile_.get(), view_.get());
    view_->setPage(page_);
    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    QObject::connect(page_, &QWebEnginePage::loadStarted, [this] {
      if (DocumentBegin)
        DocumentBegin(page_->url().toString().toStdString());
    });
    QObject::connect(page_, &QWebEnginePage::loadProgress, [this](int percent) {
      if (DocumentProgressChanged)
        DocumentProgressChanged(page_->url().toString().toStdString(), percent);
    });
    // A failed load says why, without the address (its query holds the
    // application's identifiers).
    QObject::connect(page_, &QWebEnginePage::loadingChanged,
                     [this](const QWebEngineLoadingInfo& i) {
                       if (i.status() == QWebEngineLoadingInfo::LoadFailedStatus && Error)
                         Error(-1, LoadFailedText(failureText(i)));
                     });
    QObject::connect(page_, &QWebEnginePage::loadFinished, [this](bool) {
      const std::string url = page_->url().toString().toStdString();
      // The bytes come back later: complete the load once they are in.
      page_->toHtml([this, url, generation = ++generation_](const QString& html) {
        if (generation != generation_)
          return;
        url_ = page_->url().toString(QUrl::FullyEncoded).toStdString();
        data_ = html.toStdString();
        if (DocumentComplete)
          DocumentComplete(url);
      });
    });
  }

  ~WebEngineHTMLViewer() override {
    // The page before its profile.
    view_.reset();
    profile_.reset();
  }

  QWidget* Widget() override { return view_.get(); }

  void LoadURL(const std::string& url) override {
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    page_->pageTextNext = false;
    page_->load(QUrl(QString::fromStdString(url)));
  }

  void LoadPage(const std::string& html) override {
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    page_->pageTextNext = true;
    page_->setHtml(QString::fromStdString(html), QUrl("about:blank"));
  }

  void Stop() override { page_->triggerAction(QWebEnginePage::Stop); }

  std::string MainFrameURL() override { return url_; }
  std::string MainFrameData() override { return data_; }

private:
  std::unique_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<QWebEngineView> view_;
  LoginPage* page_ = nullptr;
  std::string url_, data_;
  int generation_ = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) const void* pd_webengine_view_entry() {
  static const WebEngineView::Entry entry{
      [] { return std::unique_ptr<HTMLViewerEngine>(std::make_unique<WebEngineHTMLViewer>()); }};
  return &entry;
}
