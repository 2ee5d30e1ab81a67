// A canvas takes the drops it registers and hands them to its owner; the
// program's own private data comes only from its own windows.
#include "platform/framework/Canvas.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/framework/Clipboard.h"
#include "platform/framework/ContainerControl.h"

namespace {

struct Drops {
  Canvas canvas;
  std::vector<DragItemRef> dropped;
  int entered = 0;
  Drops() {
    canvas.resize(100, 100);
    canvas.DragEnter = [this](const DragItemRef&, int32_t) {
      ++entered;
      return false;
    };
    QObject::connect(&canvas, &Canvas::DropObject, &canvas,
                     [this](const DragItemRef& d, int32_t) { dropped.push_back(d); });
  }
  // Sends an enter and a drop of the data; whether the enter was accepted.
  bool drag(const QMimeData& data) {
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &enter);
    if (!enter.isAccepted())
      return false;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &drop);
    return true;
  }
};

std::unique_ptr<QMimeData> iloc(const std::string& key) {
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromStdString(Clipboard::MimeType("ILOC")), QByteArray(key.c_str()));
  return data;
}

} // namespace

TEST(Canvas, TakesOnlyTheKindsItRegistered) {
  Drops d;
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/tmp/a.png")});
  EXPECT_FALSE(d.drag(files));
  d.canvas.AcceptFileDrop("????");
  ASSERT_TRUE(d.drag(files));
  ASSERT_EQ(d.dropped.size(), 1u);
  ASSERT_EQ(d.dropped[0]->Files.size(), 1u);
  EXPECT_EQ(d.dropped[0]->Files[0]->Name(), "a.png");
  EXPECT_FALSE(d.dropped[0]->PictureAvailable());

  QMimeData picture;
  picture.setImageData(QImage(4, 3, QImage::Format_RGB32));
  EXPECT_FALSE(d.drag(picture));
  d.canvas.AcceptPictureDrop();
  EXPECT_TRUE(d.drag(picture));
  EXPECT_EQ(d.entered, 2);
}

TEST(Canvas, TakesNoImageKeyFromOtherPrograms) {
  Drops d;
  d.canvas.AcceptRawDataDrop("ILOC");
  // A synthetic drag has no source in this process.
  ASSERT_TRUE(d.drag(*iloc("2")));
  ASSERT_EQ(d.dropped.size(), 1u);
  EXPECT_FALSE(d.dropped[0]->RawDataAvailable("ILOC"));
  EXPECT_EQ(DragItem::FromMimeData(*iloc("2"))->RawData.at("ILOC"), "2");
}

TEST(Canvas, TheOwnerAnswersPressesAndKeys) {
  Canvas canvas;
  canvas.resize(50, 50);
  std::vector<QPoint> drags;
  QObject::connect(&canvas, &Canvas::MouseDrag, &canvas,
                   [&](int x, int y) { drags.emplace_back(x, y); });
  canvas.MouseDown = [](int x, int) { return x < 25; };
  QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(30, 5));
  QTest::mouseMove(&canvas, QPoint(35, 6));
  QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(35, 6));
  EXPECT_TRUE(drags.empty());
  QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(10, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(12, 9), QPointF(12, 9), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&canvas, &move);
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0], QPoint(12, 9));
  std::string key;
  canvas.KeyDown = [&](const std::string& k) {
    key = k;
    return true;
  };
  canvas.setFocusPolicy(Qt::StrongFocus);
  QTest::keyClick(&canvas, Qt::Key_Up);
  EXPECT_EQ(key, std::string(1, char(30)));
}

TEST(Canvas, ADragItemTravelsAsMimeData) {
  auto item = std::make_shared<DragItem>();
  item->RawData["ILOC"] = "-42";
  item->Files.push_back(FolderItem::FromPath("/tmp/b.jpg"));
  std::unique_ptr<QMimeData> data = item->ToMimeData();
  DragItemRef back = DragItem::FromMimeData(*data);
  EXPECT_EQ(back->RawData.at("ILOC"), "-42");
  ASSERT_EQ(back->Files.size(), 1u);
  EXPECT_EQ(back->Files[0]->NativePath(), "/tmp/b.jpg");
}

TEST(Canvas, ADisabledCanvasOrOneInADisabledContainerTakesNoInput) {
  for (const bool viaContainer : {false, true}) {
    SCOPED_TRACE(viaContainer ? "container disabled" : "canvas disabled");
    ContainerControl holder;
    holder.resize(100, 100);
    Canvas canvas(&holder);
    canvas.setGeometry(0, 0, 50, 50);
    canvas.setFocusPolicy(Qt::StrongFocus);
    int presses = 0, keys = 0;
    canvas.MouseDown = [&](int, int) { return ++presses, true; };
    canvas.KeyDown = [&](const std::string&) { return ++keys, true; };
    holder.show();
    canvas.setFocus();
    (viaContainer ? static_cast<RectControl&>(holder) : canvas).Enabled(false);
    EXPECT_EQ(canvas.Enabled(), viaContainer) << "its own setting stays its own";
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(&canvas, Qt::Key_Up);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(keys, 0);
    EXPECT_FALSE(canvas.hasFocus());

    (viaContainer ? static_cast<RectControl&>(holder) : canvas).Enabled(true);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    canvas.setFocus();
    QTest::keyClick(&canvas, Qt::Key_Up);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(keys, 1);
  }
}

TEST(Canvas, RepaintsWhenItsWindowIsActivated) {
  QWidget window;
  window.resize(100, 100);
  Canvas canvas(&window);
  canvas.setGeometry(0, 0, 50, 50);
  int paints = 0;
  QObject::connect(&canvas, &Canvas::Paint, &canvas, [&](::Graphics&) { ++paints; });
  window.show();
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QApplication::processEvents();
  const int before = paints;
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();
  EXPECT_GT(paints, before) << "a face that shows the activation is drawn again";
}
