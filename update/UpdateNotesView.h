// The update window's details view: the release notes as an HTML page, or
// the page of an https address. Notes load nothing else (no image, style
// sheet or file, and Qt's rich text runs no script); a link opens in the
// web browser only when it is https. GUI thread only.
#pragma once

#include <QTextBrowser>
#include <string>

#include "platform/framework/HTTPSocket.h"

class UpdateNotesView : public QTextBrowser {
  Q_OBJECT
public:
  explicit UpdateNotesView(QWidget* parent = nullptr);

  void LoadPage(const std::string& html);
  void LoadText(const std::string& text);
  // Fetches an https address and shows its page; other addresses show nothing.
  void LoadURL(const std::string& address);

  // Every resource a page asks for: an empty answer, so nothing is loaded.
  QVariant loadResource(int type, const QUrl& name) override;
  int ResourcesAsked() const { return resourcesAsked_; }

private:
  void page_Received(const std::string& url, int status, const HTTPSocket::Headers& headers,
                     const std::string& body);
  void link_Clicked(const QUrl& link);

  HTTPSocket socket_;
  int resourcesAsked_ = 0;
};
