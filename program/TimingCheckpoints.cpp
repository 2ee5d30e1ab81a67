#include "program/TimingCheckpoints.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "app/ProgressDialog.h"
#include "app/SecondLaunch.h"
#include "browser/multiViewFileBrowser.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "export/SaveAsCopy.h"
#include "inspectors/FileInfoWindow.h"
#include "inspectors/QuickLookWindow.h"
#include "layouts_editor/EmbeddedCombiner.h"
#include "mainwindow/MainWindow.h"
#include "sharing/plumDuvidaSharingGateway.h"
#include "sidebar/Sidebar.h"
#include "thumbnails/HelperDecoder.h"
#include "thumbnails/PictureRequests.h"

namespace {

void checkPoint(const char* text) {
  StreamlinedErrorReporter::CheckPoint(text);
}

// The browser whose icon view the widget is, or nullptr.
multiViewFileBrowser* browserOf(QObject* widget) {
  for (QObject* o = widget->parent(); o; o = o->parent())
    if (auto* b = qobject_cast<multiViewFileBrowser*>(o))
      return &b->iconView() == widget ? b : nullptr;
  return nullptr;
}

bool hasThumbnail(const multiViewFileBrowser& b) {
  for (int32_t i = 0; i < b.Count(); ++i)
    if (auto item = b.item(i).As<browserItem>(); item && item->image)
      return true;
  return false;
}

// A paint is seen as it starts; the checkpoint follows once it is done.
class Watcher : public QObject {
public:
  Watcher() : QObject(qApp) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the shows, paints and closes of widgets: the objects of every
    // other event include a library's own, whose types the sanitizers'
    // checks cannot see.
    if ((event->type() != QEvent::Show && event->type() != QEvent::Paint &&
         event->type() != QEvent::Close) ||
        !qobject_cast<QWidget*>(watched))
      return false;
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        // Without the breaks the box puts into long words.
        QString words = box->text() + " " + box->informativeText();
        words.remove(QChar(0x200B));
        StreamlinedErrorReporter::CheckPoint(("Message shown: " + words).toStdString());
        return false;
      }
    if (const char* kind = inspector(watched)) {
      if (event->type() == QEvent::Show) {
        // The title as the window manager shows it, without the changed mark's place.
        QString title = static_cast<QWidget*>(watched)->windowTitle();
        title.remove(QStringLiteral("[*]"));
        StreamlinedErrorReporter::CheckPoint(std::string(kind) + " shown: " + title.toStdString());
      } else if (event->type() == QEvent::Close)
        after(qobject_cast<QuickLookWindow*>(watched) ? "Quick Look closed" : "Info closed");
      return false;
    }
    if (event->type() == QEvent::Show)
      if (auto* panel = qobject_cast<ProgressDialog*>(watched)) {
        StreamlinedErrorReporter::CheckPoint("Progress shown: " + panel->StatusMessage);
        return false;
      }
    // A browser is watched from its show on: the pass of the folder it was
    // opened on reports to the event loop after that.
    if (event->type() == QEvent::Show) {
      if (multiViewFileBrowser* b = browserOf(watched))
        watch(b);
      return false;
    }
    if (event->type() == QEvent::Close) {
      if (qobject_cast<SaveAsCopy*>(watched))
        after("Export closed");
      return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    auto* main = qobject_cast<MainWindow*>(widget->window());
    if (main && main->DisplayPane == 1) {
      // The editor's pane is painted with a photo it did not show before.
      if (const PlumoraDocumentRef doc = main->Document(); doc && doc != shown_.lock()) {
        shown_ = doc;
        after("Photo shown in the editor");
      }
    }
    // The layouts' pane is painted, after another pane was.
    if (main && (main->DisplayPane == 2) != layoutsShown_) {
      layoutsShown_ = !layoutsShown_;
      if (layoutsShown_)
        after("Layouts shown");
      pageImages_ = -1;
    }
    // The layouts' page painted with every image of its set there, once per
    // layout and count of images.
    if (main && main->DisplayPane == 2 && widget == &main->myCombiner().displayArea) {
      const EmbeddedCombiner& combiner = main->myCombiner();
      const int images = combiner.items ? combiner.items->Count() : 0;
      const CombinerLayout* layout = combiner.SelectedLayout.get();
      if (!combiner.Adding() && !combiner.PicturesAwaited() &&
          (images != pageImages_ || layout != pageLayout_)) {
        pageImages_ = images;
        pageLayout_ = layout;
        after("Layouts page drawn with " + std::to_string(images) + " images");
      }
    }
    // Export's preview painted from a picture it did not show before.
    if (auto* exporting = qobject_cast<SaveAsCopy*>(widget->window());
        exporting && widget == &exporting->PreviewArea && exporting->tempFrame &&
        exporting->tempFrame != previewShown_.lock()) {
      previewShown_ = exporting->tempFrame;
      after("Export preview drawn");
    }
    // The share window's failed state painted, once per message: the window
    // shows why, not a message box.
    if (auto* share = qobject_cast<plumDuvidaSharingGateway*>(widget->window());
        share && widget == &share->postingStatus &&
        share->Label1.text().toStdString() == share->kErrorHeader() &&
        share->postingStatus.text() != shareFailureShown_) {
      shareFailureShown_ = share->postingStatus.text();
      after("Share window failed: " + shareFailureShown_.toStdString());
    }
    // The sidebar painted with the iPhoto library's albums, once: its rows
    // are where a click finds them.
    if (auto* bar = qobject_cast<Sidebar*>(widget->parent());
        !libraryListed_ && bar && widget == bar->viewport() && !bar->item.empty() &&
        bar->item[0]->Visible && bar->item[0]->Count() > 0) {
      libraryListed_ = true;
      after("Photo library listed");
    }
    if (!mainPainted_ && qobject_cast<MainWindow*>(watched)) {
      mainPainted_ = true;
      after("Main window painted");
    } else if (multiViewFileBrowser* b = browserOf(watched)) {
      watch(b);
      if (passOpen_.value(b) && hasThumbnail(*b)) {
        passOpen_[b] = false;
        after("First thumbnail painted");
      }
    }
    return false;
  }

private:
  // "Quick Look" or "Info" for those windows; nullptr for any other.
  static const char* inspector(QObject* o) {
    if (qobject_cast<QuickLookWindow*>(o))
      return "Quick Look";
    if (qobject_cast<FileInfoWindow*>(o))
      return "Info";
    return nullptr;
  }

  void after(std::string text) {
    QTimer::singleShot(0, this, [text = std::move(text)] { checkPoint(text.c_str()); });
  }

  void watch(multiViewFileBrowser* b) {
    if (passOpen_.contains(b))
      return;
    // Seen at its first show or paint: a pass may have begun before.
    passOpen_[b] = true;
    connect(b, &multiViewFileBrowser::StartedToUpdateThumbnails, this, [this, b] {
      passOpen_[b] = true;
      checkPoint("Thumbnails started");
    });
    connect(b, &multiViewFileBrowser::FinishedUpdatingThumbnails, this,
            [] { checkPoint("Thumbnails made"); });
    connect(b, &multiViewFileBrowser::SelectionChanged, this, [b] {
      StreamlinedErrorReporter::CheckPoint("Selection changed to " +
                                           std::to_string(b->SelectedCount()));
    });
    connect(b, &QObject::destroyed, this, [this, b] { passOpen_.remove(b); });
  }

  bool mainPainted_ = false;
  bool layoutsShown_ = false;
  bool libraryListed_ = false;
  // The count of images the page was last reported drawn with; -1 before.
  int pageImages_ = -1;
  // Only told apart from the next one, never followed.
  const CombinerLayout* pageLayout_ = nullptr;
  QString shareFailureShown_;
  std::weak_ptr<PlumoraDocument> shown_;
  std::weak_ptr<Picture> previewShown_;
  QHash<const multiViewFileBrowser*, bool> passOpen_;
};

} // namespace

void TimingCheckpoints::Install(SecondLaunch::Server& server) {
  if (!std::getenv(StreamlinedErrorReporter::kTimesVariable) || !qApp)
    return;
  new Watcher;
  // Once the hand-over's files have taken their road (or wait for their turn).
  QObject::connect(&server, &SecondLaunch::Server::RequestHandled, qApp,
                   [] { checkPoint("Hand-over handled"); });
}

void TimingCheckpoints::StartUpFinished() {
  if (!std::getenv(StreamlinedErrorReporter::kTimesVariable) || !qApp)
    return;
  // The requests start-up made reach the X server (and through it the
  // manager) before anything a reader of this line sends.
  QGuiApplication::sync();
  checkPoint("Start-up finished");
}

void TimingCheckpoints::WatchHelpers(HelperDecoder& decoder) {
  if (!std::getenv(StreamlinedErrorReporter::kTimesVariable))
    return;
  PictureRequests::Shared().reading = [](const std::string& path) {
    StreamlinedErrorReporter::CheckPoint("Picture asked of a helper: " + path);
  };
  PictureRequests::Shared().answered = [](const std::string& path, bool pixels) {
    StreamlinedErrorReporter::CheckPoint((pixels ? "Picture arrived: " : "No picture arrived: ") +
                                         path);
  };
  decoder.readPeak = [](const std::string& path, uint64_t peakBytes) {
    StreamlinedErrorReporter::CheckPoint(
        "Picture read by a helper: " + std::to_string(peakBytes / 1024) + " kB at its peak, " +
        path);
  };
}
