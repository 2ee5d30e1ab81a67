// The log-in view's engine: Qt WebEngine from its plug-in, loaded when the
// first view is made; where it cannot start, an empty view whose every load
// fails with the reason.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QTimer>
#include <cstdlib>
#include <unistd.h>

#include "platform/framework/LibraryPlugins.h"
#include "sharing/WebEngineView.h"

// Qt's own, exported but in no public header.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// Qt WebEngine shows its pages through the GL context that Qt shares among
// all of the application's. The application does not make that context at
// start (it would load a GL driver into every start): it is made here, as the
// first engine loads.
void shareGlContexts() {
  if (QOpenGLContext::globalShareContext() || !qApp)
    return;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  auto* context = new QOpenGLContext(qApp);
  if (context->create())
    qt_gl_set_global_share_context(context);
  else
    delete context;
}

// The view where the engine cannot start: each load fails with the reason.
class UnavailableHTMLViewer : public HTMLViewerEngine {
public:
  explicit UnavailableHTMLViewer(std::string reason) : reason_(std::move(reason)) {}
  QWidget* Widget() override { return &widget_; }
  void LoadURL(const std::string&) override { fail(); }
  void LoadPage(const std::string&) override {}
  void Stop() override {}
  std::string MainFrameURL() override { return {}; }
  std::string MainFrameData() override { return {}; }

private:
  void fail() {
    QTimer::singleShot(0, &widget_, [this] {
      if (Error)
        Error(-1, "The log-in page cannot be shown: " + reason_ + ".");
    });
  }
  std::string reason_;
  QWidget widget_;
};

// Where Qt WebEngine looks for its helper program, in its own order.
bool helperProgramFound() {
  const QString set = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
  if (!set.isEmpty())
    return QFileInfo(set).isExecutable();
  const QString name = QStringLiteral("QtWebEngineProcess");
  for (const QString& folder : {QCoreApplication::applicationDirPath(),
                                QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)})
    if (QFileInfo(folder + "/" + name).isExecutable())
      return true;
  return false;
}

} // namespace

std::string HTMLViewerEngine::WebEngineProblem() {
  static const bool sandboxChecked = [] {
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
      ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
      qWarning("Running as root: the log-in view's web engine runs without its sandbox.");
    }
    return true;
  }();
  (void)sandboxChecked;
  if (!helperProgramFound())
    return "its web engine's helper program (QtWebEngineProcess) is not installed";
  return {};
}

std::unique_ptr<HTMLViewerEngine> HTMLViewerEngine::MakeWebEngine() {
  const std::string problem = WebEngineProblem();
  if (!problem.empty()) {
    qWarning("The log-in view cannot start: %s.", problem.c_str());
    return std::make_unique<UnavailableHTMLViewer>(problem);
  }
  shareGlContexts();
  std::string why;
  const auto* plugin = static_cast<const WebEngineView::Entry*>(
      LibraryPlugins::Entry(WebEngineView::kPluginFolder, WebEngineView::kPluginFile,
                            WebEngineView::kEntryName, &LibraryPlugins::CallAs<void>, &why));
  if (!plugin) {
    qWarning("The log-in view cannot start: its web engine cannot be loaded: %s.", why.c_str());
    return std::make_unique<UnavailableHTMLViewer>("its web engine cannot be loaded");
  }
  return plugin->make();
}
