/*
 * Shows release notes given as HTML or plain text, or fetched by the view's own socket and shown
 * once page_Received gets them, with link clicks and resource requests answered by handlers here
 * instead of by Qt.
 */
#include "update/UpdateNotesView.h"

#include "platform/framework/ShowURL.h"
#include "update/UpdateAddresses.h"

UpdateNotesView::UpdateNotesView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(&socket_, &HTTPSocket::PageReceived, this, &UpdateNotesView::page_Received);
  connect(this, &QTextBrowser::anchorClicked, this, &UpdateNotesView::link_Clicked);
  // The document asks its provider first and, on an invalid answer, reads file
  // addresses itself: an empty but valid answer stops both.
  document()->setResourceProvider(
      [this](const QUrl& name) { return loadResource(QTextDocument::UnknownResource, name); });
}

void UpdateNotesView::LoadPage(const std::string& html) {
  // A page still being fetched by an earlier LoadURL must not arrive later and replace these
  // notes.
  socket_.Disconnect();
  setHtml(QString::fromStdString(html));
}

void UpdateNotesView::LoadText(const std::string& text) {
  socket_.Disconnect();
  setPlainText(QString::fromStdString(text));
}

void UpdateNotesView::LoadURL(const std::string& address) {
  // Emptied before the address is checked, so a refused address or an answer other than 200 leaves
  // a blank view, not the former notes.
  clear();
  if (UpdateAddresses::IsSecure(address))
    socket_.Get(address);
}

void UpdateNotesView::page_Received(const std::string&, int status, const HTTPSocket::Headers&,
                                    const std::string& body) {
  if (status == 200)
    setHtml(QString::fromStdString(body));
}

QVariant UpdateNotesView::loadResource(int, const QUrl&) {
  ++resourcesAsked_;
  return QVariant(QByteArray());
}

void UpdateNotesView::link_Clicked(const QUrl& link) {
  const std::string address = link.toString().toStdString();
  if (UpdateAddresses::IsSecure(address))
    ShowURL(address);
}
