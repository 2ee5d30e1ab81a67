// Another program's drag, for on-screen tests of drop targets: a small window
// in the screen's bottom-right corner that starts a drag when pressed,
// offering the files given as a URI list (their bytes as the file system
// keeps them) or, with --picture FILE, that picture as image data. It prints
// "ready X Y" (the window's centre on the screen) once it is on the screen and
// "answer N" each time the target under the pointer answers with another
// Qt::DropAction (0 when it refuses), and "result N" (the Qt::DropAction the
// drop ended with, 0 when refused) after the drag. It stays until it is ended: the target fetches
// the dropped data from it after the drop. With --clipboard FILE it puts
// that picture on the clipboard as well, as another program's copy does, and
// serves it from then on.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSide = 120;

class Source : public QWidget {
public:
  QList<QUrl> files;
  QImage picture;

protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* data = new QMimeData;
    if (!picture.isNull())
      data->setImageData(picture);
    else
      data->setUrls(files);
    // On the heap: the drop's data is fetched from it after exec returns.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    QObject::connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
      std::printf("answer %d\n", static_cast<int>(action));
      std::fflush(stdout);
    });
    const Qt::DropAction done =
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    std::printf("result %d\n", static_cast<int>(done));
    std::fflush(stdout);
  }
};

// A file address of the path's own bytes.
QUrl fileAddress(const char* path) {
  return QUrl::fromEncoded("file://" + QByteArray(path).toPercentEncoding("/-._~!$&'()*+,;=:@"));
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Source source;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--picture") == 0 && i + 1 < argc)
      source.picture.load(QString::fromLocal8Bit(argv[++i]));
    else if (std::strcmp(argv[i], "--clipboard") == 0 && i + 1 < argc)
      QGuiApplication::clipboard()->setImage(QImage(QString::fromLocal8Bit(argv[++i])));
    else
      source.files << fileAddress(argv[i]);
  }
  source.setWindowTitle("Drag source");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  source.setGeometry(screen.right() - kSide - 40, screen.bottom() - kSide - 40, kSide, kSide);
  source.show();
  QTimer ready;
  QObject::connect(&ready, &QTimer::timeout, &source, [&] {
    if (!source.windowHandle() || !source.windowHandle()->isExposed())
      return;
    ready.stop();
    const QPoint centre = source.mapToGlobal(source.rect().center());
    std::printf("ready %d %d\n", centre.x(), centre.y());
    std::fflush(stdout);
  });
  ready.start(20);
  return QApplication::exec();
}
