/*
 * Asks Exists() and Instance() afresh on each call and keeps no window pointer here, so Install
 * can run before the window is built.
 */
#include "mainwindow/MainWindowBordersHost.h"

#include "mainwindow/MainWindow.h"

plumoraProcessorLite* MainWindowBordersHost::Processor() {
  // The leading :: is needed, since inside this class the member function MainWindow() hides the
  // window class of that name.
  return ::MainWindow::Exists() ? &::MainWindow::Instance().myProcessor() : nullptr;
}

void MainWindowBordersHost::SetDirty(bool dirty) {
  if (::MainWindow::Exists())
    ::MainWindow::Instance().SetDirty(dirty);
}

bool MainWindowBordersHost::BorderSelectorOpen() {
  return ::MainWindow::Exists() && ::MainWindow::Instance().BorderSelectorOpen;
}

void MainWindowBordersHost::BorderSelectorOpen(bool open) {
  if (::MainWindow::Exists())
    ::MainWindow::Instance().BorderSelectorOpen = open;
}

QWidget* MainWindowBordersHost::MainWindow() {
  return ::MainWindow::Exists() ? &::MainWindow::Instance() : nullptr;
}

void MainWindowBordersHost::Install() {
  IBordersHost::Set(std::make_shared<MainWindowBordersHost>());
}
