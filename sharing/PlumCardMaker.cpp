// The card's model: preparing the photo, the stamp and the postmark, and
// composing the card.
#include "sharing/PlumCardMaker.h"

#include <QDate>
#include <QLocale>
#include <cmath>

#include "app/GlobalApplicationSpecificProperties.h"
#include "app/otherSharedComponents.h"
#include "engine/SharedZevevadOzevaru.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/FileDialogs.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/PictureFile.h"
#include "plugins/imageops/host/TextureRenderer.h"

namespace {

// The width of the photo's panel on the card. The window's code has a constant of the same name
// and value for its panning limits; the two must stay equal.
constexpr int kPanel = 420;

// A whole number of pixels from a real size; out-of-range sizes give 0.
int pixels(double v) {
  // Tested before the cast, because converting a double that an int cannot hold is undefined.
  // Within range the fraction is dropped: 419.9 gives 419.
  if (!std::isfinite(v) || v < 0 || v > 1e6)
    return 0;
  return static_cast<int>(v);
}

PictureRef whitePicture(int width, int height, int depth) {
  auto p = std::make_shared<Picture>(width, height, depth);
  p->image().fill(Qt::white);
  return p;
}

} // namespace

void PlumCardMaker::Show(const PictureRef& picture) {
  preparePhoto(picture);
}

void PlumCardMaker::Show(const FolderItemRef& file) {
  preparePhoto(nullptr);
  if (!file || !file->Exists())
    return;
  photoRead_.Ask(PictureRequests::Request::AsStored(file->NativePath()),
                 [this](PictureRequests::Answer& a) {
                   // Only the photo is replaced here. Going through preparePhoto again would take
                   // the focus, select the message being typed and ask for the default stamp anew.
                   coverPanel(a.AsPicture());
                   UpdatePreview();
                 });
}

void PlumCardMaker::coverPanel(const PictureRef& picture) {
  thePicture = picture;
  const int H = canvasHeight();
  if (thePicture && thePicture->Width() > 0 && thePicture->Height() > 0) {
    const double w = thePicture->Width();
    const double h = thePicture->Height();
    // The larger of the two scales wins, so the photo covers the panel and the surplus can be
    // panned. With a canvas 316 high, a 1264 by 632 photo first gets 420 / 1264, only 210 high, so
    // s becomes 316 / 632 = 0.5: the result is 632 by 316 with an offset of 106 and 0, the middle
    // of the photo.
    double s = kPanel / w;
    if (s * h < H)
      s = H / h;
    const int nw = pixels(w * s);
    const int nh = pixels(s * h);
    PictureRef scaled = whitePicture(std::max(nw, 1), std::max(nh, 1), 24);
    scaled->graphics().DrawPicture(*thePicture, 0, 0, nw, nh, 0, 0, w, h);
    scaled->graphics().end();
    thePicture = scaled;
    imageOffset = Pair::Create((nw - kPanel) / 2.0, (nh - H) / 2.0);
  } else {
    // imageOffset keeps its last value; the code that reads it tests thePicture first.
    thePicture = nullptr;
  }
}

void PlumCardMaker::preparePhoto(const PictureRef& picture) {
  coverPanel(picture);
  // With the whole text selected, the first key typed replaces the placeholder message.
  textField.setFocus();
  textField.selectAll();
  MakePostageStamp(otherSharedComponents::ResourcesFolder()->Child("1-ClickStyleExample.jpg"));
  makePostMark();
  // Qualified because this class's own Show overloads hide the inherited one.
  ifkWindow::Show();
}

void PlumCardMaker::makePostMark() {
  PictureRef mark = whitePicture(200, 45, 32);
  {
    ::Graphics& g = mark->graphics();
    g.TextFont = "Monaco";
    g.Bold = true;
    g.TextSize = 12;
    g.ForeColor = Color(0, 0, 0);
    StreamlinedErrorReporter reporter;
    const std::string zone = reporter.userLocation();
    std::string city;
    // Takes what lies between the first slash and the second or the end: "Europe/Paris" gives
    // "Paris", "A/B/C" gives "B". Without a slash city stays empty and the line holds the date
    // alone.
    if (const size_t slash = zone.find('/'); slash != std::string::npos) {
      const size_t next = zone.find('/', slash + 1);
      city =
          zone.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
    }
    const std::string lines[3] = {
        GlobalApplicationSpecificProperties::ApplicationName() + "' Plum Card",
        city + " " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(),
        GlobalApplicationSpecificProperties::URLApplicationPublisher()};
    const double th = g.TextHeight();
    // Centres the block of three lines in the 45 pixel height. DrawString is given baselines,
    // hence the ascent: with a line height of 14 and an ascent of 11, (45 - 42) / 2 + 11 = 12.5
    // becomes 12, and the lines stand at 12, 26 and 40.
    const int y1 = pixels((45 - 3 * th) / 2 + g.TextAscent());
    for (int i = 0; i < 3; ++i) {
      const int x = (200 - pixels(g.StringWidth(lines[i]))) / 2;
      g.DrawString(lines[i], x, y1 + pixels(i * th));
    }
    g.end();
  }
  PostMark = SharedZevevadOzevaru::Rotate(mark, -8, Color(0xFF, 0xFF, 0xFF), 1);
  if (!PostMark)
    return;
  // Worn ink: the mask is the lettering faded toward white in clouds.
  TextureRenderer ink;
  ink.TextureColor(Color(0xFF, 0xFF, 0xFF));
  ink.UseTextureColor(true);
  PictureRef clouds = ink.RenderClouds(PostMark, nullptr);
  PictureRef mask = PostMark->Mask(true);
  // Without clouds the plain lettering becomes the mask, so the mark is still made, only unworn.
  mask->graphics().DrawPicture(clouds ? *clouds : *PostMark, 0, 0);
  mask->graphics().end();
  // The lettering now lives in the mask, so the picture itself can be one flat ink colour. Filling
  // it any earlier would wipe out the lettering that the clouds and the mask are drawn from.
  PostMark->image().fill(QColor(0xB6, 0x00, 0x00));
}

void PlumCardMaker::MakePostageStamp(const FolderItemRef& f) {
  if (!f || !f->Exists())
    return;
  // The current stamp stays until the picture is there; the empty one shows meanwhile.
  stampRead_.Ask(PictureRequests::Request::AsStored(f->NativePath()),
                 [this, name = f->Name()](PictureRequests::Answer& a) {
                   const PictureRef photo = a.AsPicture();
                   // A picture that was read but cannot be made into a stamp leaves the former
                   // Stamp without a message; one that could not be read also leaves it, and the
                   // user is told.
                   if (photo)
                     if (PictureRef stamp = stampOf(photo))
                       Stamp = stamp;
                   UpdatePreview();
                   if (!photo)
                     MsgBox(
                         Localization::ReplacePlaceholder(kCannotOpenImage(), "<filename>", name));
                 });
  UpdatePreview();
}

PictureRef PlumCardMaker::stampOf(const PictureRef& photo) {
  // The frame is the program's own: read here, at once.
  FolderItemRef frameFile = otherSharedComponents::ResourcesFolder()->Child("Plum-Card-Stamp.png");
  PictureRef frame = frameFile && frameFile->Exists() ? OpenAsPicture(*frameFile) : nullptr;
  PictureRef stamp = SharedZevevadOzevaru::Scale(photo, 80, 80, SharedZevevadOzevaru::kScaleFill);
  if (!stamp)
    return nullptr;
  // Without its frame the stamp is the bare photo.
  if (frame) {
    stamp->graphics().DrawPicture(*frame, 0, 0);
    stamp->graphics().end();
  }
  // Turned after the frame is laid on, so that photo and frame tilt together. Code that places the
  // stamp reads the result's own size instead of assuming 80.
  return SharedZevevadOzevaru::Rotate(stamp, 4, Color(0xFF, 0xFF, 0xFF), 1);
}

PictureRef PlumCardMaker::shownStamp() {
  if (!stampRead_.Waiting())
    return Stamp;
  // Kept after the first success. If it cannot be made, the next call tries again and the current
  // Stamp is shown instead.
  if (!emptyStamp_) {
    auto blank = std::make_shared<Picture>(80, 80, 32);
    blank->image().fill(QColor(0xE4, 0xE4, 0xE4));
    emptyStamp_ = stampOf(blank);
  }
  return emptyStamp_ ? emptyStamp_ : Stamp;
}

void PlumCardMaker::ChooseStamp() {
  FolderItemRef f =
      GetOpenFolderItem(ImagesReadableMac::All() + ImagesWritableMac::All(), kChooseStamp());
  if (!f || !f->Exists())
    return;
  MakePostageStamp(f);
  UpdatePreview();
}

PictureRef PlumCardMaker::Generate() {
  const int W = DisplayArea.width();
  const int H = DisplayArea.height();
  // The layers go on from back to front: background, photo, stamp, postmark, message. The preview,
  // copying, sending and saving all take their card from here, so a card sent while a stamp is
  // being read carries the empty stamp.
  PictureRef card = whitePicture(W, H, 24);
  ::Graphics& g = card->graphics();
  if (const Color* c = std::get_if<Color>(&background)) {
    g.ForeColor = *c;
    g.FillRect(0, 0, W, H);
  } else if (const PictureRef* p = std::get_if<PictureRef>(&background); p && *p) {
    g.DrawPicture(**p, 0, 0);
  }
  if (thePicture) {
    if (ScaleMode == 0) {
      const int ox = imageOffset ? static_cast<int>(imageOffset->Left.DoubleValue()) : 0;
      const int oy = imageOffset ? static_cast<int>(imageOffset->Right.DoubleValue()) : 0;
      g.DrawPicture(*thePicture, 0, 0, kPanel, H, ox, oy, kPanel, H);
    } else {
      const double w = thePicture->Width();
      const double h = thePicture->Height();
      // The smaller scale wins here, so the whole photo is visible. An 840 by 316 picture gets s =
      // 420 / 840 = 0.5 and is drawn 420 by 158, 79 pixels from the top.
      double s = kPanel / w;
      if (H < s * h)
        s = H / h;
      const int dw = pixels(w * s);
      const int dh = pixels(s * h);
      g.DrawPicture(*thePicture, (kPanel - dw) / 2, (H - dh) / 2, dw, dh, 0, 0, w, h);
    }
  }
  if (const PictureRef stamp = shownStamp())
    g.DrawPicture(*stamp, W - stamp->Width() - 10, 10);
  // Drawn after the stamp and ending 50 pixels from the right edge against the stamp's 10, so the
  // mark runs across the stamp.
  if (PrintPostMark && PostMark)
    g.DrawPicture(*PostMark, W - PostMark->Width() - 50, 10);
  bool ok = false;
  // The size box is editable and each change repaints, so half-typed text arrives here: an empty
  // box, "abc" or "0" draws at size 1.
  const double size = QString::fromStdString(textSizeBox.currentText().toStdString()).toDouble(&ok);
  g.TextFont = textTypeFace.Text();
  g.TextSize = ok && size > 0 ? size : 1;
  g.ForeColor = myColorPicker.colorValue();
  g.Bold = false;
  const std::string message = textField.toPlainText().toStdString();
  if (!message.empty())
    g.DrawString(message, 440, 120, W - 460);
  g.end();
  return card;
}

void PlumCardMaker::UpdatePreview() {
  // Composes nothing itself: the repaint calls PaintCard, which generates the card from the fields
  // as they are by then.
  DisplayArea.Invalidate(true);
}
