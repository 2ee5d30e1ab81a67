/*
 * Shows one photo, or a line of text, in a window that carries the application's menu bar.
 * OpenImage sets the photo and the shown name, then retitles the window and requests a repaint;
 * Event_Paint draws whatever those two fields hold. The photo field also decides what HasDocument
 * answers.
 */
#include "app/MainWindowStandIn.h"

#include <QMenuBar>
#include <algorithm>

#include "app/App.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "app/ProgressDialog.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
PD_LOCALIZED(kOpeningImage, "MainWindow.kOpeningImage", "Opening Image <filename>...");
PD_LOCALIZED(kNoPhotoOpen, "MainWindow.kNoPhotoOpen", "No photo is open");

} // namespace

MainWindowStandIn::MainWindowStandIn() {
  Title(GlobalApplicationSpecificProperties::ApplicationName());
  resize(kWidth, kHeight);
  const Screen main = ScreenAt(0);
  // Centres in the available area: a width of 1440 gives an offset of 240. On a smaller screen the
  // offset stops at 0, keeping the top left corner visible.
  Left(main.AvailableLeft + std::max(0, (main.AvailableWidth - kWidth) / 2));
  Top(main.AvailableTop + std::max(0, (main.AvailableHeight - kHeight) / 2));
  if (MenuItemRef bar = MenuBar::Current()) {
    bar->Sync();
    for (int i = 0; i < bar->Count(); ++i)
      menuBar()->addAction(bar->Item(i)->action());
  }
}

void MainWindowStandIn::Show() {
  // The qualifier matters: a plain Show() would call this override again without end.
  ifkWindow::Show();
}

void MainWindowStandIn::Event_Open() {
  App::Instance().MainWindowOpen = true;
}

void MainWindowStandIn::OpenImage(const FolderItemRef& file, const PictureRef& picture,
                                  const std::string& name) {
  if (picture) {
    photo_ = picture;
    shownName_ = name;
  } else if (file && file->Directory()) {
    // With a folder the photo is dropped, so painting falls through to the name.
    photo_ = nullptr;
    shownName_ = file->Name();
  } else {
    if (!FolderitemExtensions::Validate(file, this, FolderitemExtensions::kModeOpen, nullptr))
      return;
    ProgressDialog::Instance().Show(ReplaceAll(kOpeningImage(), "<filename>", file->Name()),
                                    static_cast<::Window*>(this));
    PictureRef opened = OpenAsPicture(*file);
    ProgressDialog::Instance().Close();
    if (!opened) {
      FolderitemExtensions::StandardFileErrorDialog(file, FolderitemExtensions::kModeOpen, this,
                                                    "");
      return;
    }
    // Reached only after a successful read; the earlier returns leave the previous photo, name and
    // title in place.
    photo_ = opened;
    shownName_ = name.empty() ? file->NameWithoutExtension() : name;
    DisplayPane = 1;
  }
  UpdateTitle(GlobalApplicationSpecificProperties::ApplicationName() + " - " + shownName_);
  Refresh();
}

void MainWindowStandIn::Event_Paint(::Graphics& g) {
  const int top = menuBar() ? menuBar()->height() : 0;
  const int w = Width(), h = Height() - top;
  g.ForeColor = Color(0x33, 0x33, 0x33);
  g.FillRect(0, top, w, h);
  if (photo_ && photo_->Width() > 0 && photo_->Height() > 0) {
    // The cap of 1.0 keeps small photos at their own size. A 1920 by 1280 photo in a 960 by 620
    // area scales by 0.484375, to 930 by 620.
    const double scale = std::min({1.0, double(w) / photo_->Width(), double(h) / photo_->Height()});
    const int dw = std::max(1, SafeInt(photo_->Width() * scale));
    const int dh = std::max(1, SafeInt(photo_->Height() * scale));
    g.DrawPicture(*photo_, (w - dw) / 2, top + (h - dh) / 2, dw, dh);
    return;
  }
  g.ForeColor = Color(0xCC, 0xCC, 0xCC);
  g.TextSize = 18;
  const std::string text = shownName_.empty() ? kNoPhotoOpen() : shownName_;
  g.DrawString(text, (w - g.StringWidth(text)) / 2, top + h / 2);
}
