#include "mainwindow/HostedStubs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "app/SharedWindow.h"
#include "document/FolderitemExtensions.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/Text.h"

// --- StubCombiner ---

StubCombiner::StubCombiner(QWidget* parent)
    : ContainerControl(parent), textTypeFace(this), layoutSelector(this), imageList(this),
      ImageListTools(this) {
  textTypeFace.setGeometry(10, 10, 180, 24);
  layoutSelector.setGeometry(200, 10, 580, 100);
  imageList.setGeometry(10, 44, 180, 400);
  ImageListTools.setGeometry(10, 444, 180, 24);
}

void StubCombiner::Event_Paint(::Graphics& g) {
  g.ForeColor = Color(0x5A, 0x5A, 0x5A);
  g.FillRect(0, 0, width(), height());
  const int pageH = std::max(0, height() - 160), pageW = pageH * 17 / 22;
  g.ForeColor = Color(0xFF, 0xFF, 0xFF);
  g.FillRect(200 + std::max(0, (width() - 200 - pageW) / 2), 130, pageW, pageH);
}

