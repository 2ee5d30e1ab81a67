// The layout chooser: filling it with the layout files and the built-in
// layouts, and choosing one.
#include "layouts_editor/EmbeddedCombiner.h"

#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "engine/SharedZevevadOzevaru.h"
#include "layouts/builtin/AllImagesCombinerLayout.h"
#include "layouts/builtin/BannerCombinerLayout.h"
#include "layouts/builtin/CollageCombinerLayout.h"
#include "layouts/builtin/GreetingCardCombinerLayout.h"
#include "layouts/builtin/PlumoraCubeCombinerLayout.h"
#include "layouts/builtin/SpecificSizeLayout.h"
#include "layouts/builtin/TextCombinerLayout.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/Text.h"

namespace {

// The box the chooser's tiles fit in: that of a layout file's 128 by 96
// preview as the strip shows it, so that every caption sits on the plate.
constexpr int kTileWidth = 100;
// 100 by 75 keeps the proportions of 128 by 96: both sides are multiplied by 0.78125.
constexpr int kTileHeight = 75;

// A tile picture of resources "Icons"/"AutoLayouts", fitted in the tile box;
// an empty tile when the file cannot be read, since the chooser takes no
// entry without a picture.
PictureRef tilePicture(const FolderItemRef& resources, const std::string& name) {
  // Each step passes a null on, so a missing folder anywhere on the way ends in the blank tile
  // below instead of a failure.
  FolderItemRef icons = resources ? resources->Child("Icons") : nullptr;
  FolderItemRef folder = icons ? icons->Child("AutoLayouts") : nullptr;
  FolderItemRef file = folder ? folder->Child(name) : nullptr;
  PictureRef picture = file && file->Exists() ? OpenResourcePicture(*file) : nullptr;
  if (!picture)
    return Picture::Create(kTileWidth, kTileHeight, 32);
  // Only pictures too large for the box are scaled. One of 90 by 60 keeps its size, while one of
  // 200 by 150 is brought down.
  if (picture->Width() > kTileWidth || picture->Height() > kTileHeight)
    picture = SharedZevevadOzevaru::Scale(picture, kTileWidth, kTileHeight,
                                          SharedZevevadOzevaru::kScaleFit);
  return picture;
}

} // namespace

// Empties the chooser and fills it again: first the layouts from the resources, then the user's
// own, then the built-in ones. SelectedLayout is not touched, so a layout chosen before stays in
// use although its tile is replaced.
void EmbeddedCombiner::Reload() {
  layoutSelector.RemoveAllItems();
  FolderItemRef resources = otherSharedComponents::ResourcesFolder();
  layoutsFolder = resources ? resources->Child("CombinerLayouts") : nullptr;
  const FileTypeRef layoutType = InternalFileTypes::PlumoraDuvidaCombinerLayouts();
  for (const FolderItemRef& folder :
       {layoutsFolder, otherSharedComponents::usersCustomLayoutsFolder()}) {
    // Either folder may be absent; the other one and the built-in layouts are still added.
    if (!folder || !folder->Directory())
      continue;
    for (const FolderItemRef& file : folder->Items()) {
      if (!FolderitemExtensions::isFileType(file, layoutType))
        continue;
      // Each file gets its own object, which travels in the tile's Tag. Choosing the tile hands
      // back that same object, so changes made to it last until the next Reload.
      auto layout = std::make_shared<CombinerLayout>();
      // A file that does not load gets no tile, and the loop goes on with the next.
      if (layout->Load(file))
        layoutSelector.Add(layout->Name, layout->Preview(), Variant(layout), true);
    }
  }

  // Made ahead of the table because it needs its renderer set before it is added.
  auto mosaic = std::make_shared<CollageCombinerLayout>();
  mosaic->Name = CollageCombinerLayout::kName();
  // This is the editor's own generator, the one whose progress the mosaic panel follows. The
  // layout holds only its address and so depends on the editor staying alive.
  mosaic->myRenderer = &artStudent;
  // The order of this table is the order of the tiles. The last field is passed to the chooser as
  // the same argument that is true for every layout file.
  const struct {
    CombinerLayoutRef layout;
    std::string name, picture;
    bool shadow;
  } builtIns[] = {
      {std::make_shared<AllImagesCombinerLayout>(), AllImagesCombinerLayout::kName(),
       "All_Image.jpg", true},
      {mosaic, CollageCombinerLayout::kName(), "Picture_Collage.jpg", true},
      {std::make_shared<TextCombinerLayout>(), TextCombinerLayout::kName(), "Year_in_Pictures.jpg",
       true},
      {std::make_shared<GreetingCardCombinerLayout>(), GreetingCardCombinerLayout::kName(),
       "GreetingsCard.png", false},
      {std::make_shared<PlumoraCubeCombinerLayout>(), PlumoraCubeCombinerLayout::kName(),
       "PlumoraCube.png", false},
      {std::make_shared<SpecificSizeLayout>(), SpecificSizeLayout::kName(), "specificSizes.png",
       false},
  };
  for (const auto& b : builtIns)
    layoutSelector.Add(b.name, tilePicture(resources, b.picture), Variant(b.layout), b.shadow);
}

// Switches the editor to the chosen layout: rebuild it from the set, drop the old selection,
// redraw the page, then show the matching panel. Holding Option and Control together reloads the
// chooser instead and leaves the layout as it is.
bool EmbeddedCombiner::layoutSelector_ItemSelected(int32_t index) {
  if (Keyboard::AsyncOptionKey() && Keyboard::AsyncControlKey()) {
    Reload();
    layoutSelector.updateScrollBar();
    return false;
  }
  // An index outside the list keeps the current layout, and the steps below then run for that one.
  if (index >= 0 && index < layoutSelector.Count())
    SelectedLayout = layoutSelector.item[static_cast<size_t>(index)].Tag.As<CombinerLayout>();
  if (SelectedLayout) {
    if (!items)
      items = Dictionary::Create();
    // The layout may have been built from an earlier state of the set, or not at all, so it is
    // rebuilt before the page is drawn.
    SelectedLayout->RebuildDynamicLayout(*items);
  }
  SelectedTextObject = nullptr;
  // The mark sits on the object itself. Dropping only the pointer would leave the object marked as
  // selected in its layout.
  if (selectedImageObject) {
    selectedImageObject->Selected = false;
    selectedImageObject = nullptr;
  }
  textEditor.Enabled(false);
  textEditor.setEnabled(false);
  textField.setText("");
  textTypeFace.setCurrentIndex(-1);
  UpdatePreviewArea(true);

  // Stays true while the controls below are filled from the layout, which tells these changes from
  // the user's own. It has to be set before the first control is touched and cleared on the way
  // out.
  updating = true;
  if (std::dynamic_pointer_cast<CollageCombinerLayout>(SelectedLayout)) {
    ChangeEditor(kMosaicEditor);
  } else if (auto card = std::dynamic_pointer_cast<GreetingCardCombinerLayout>(SelectedLayout)) {
    // Folds counts from 1 and the buttons from 0, so a card with Folds 2 checks button 1. A value
    // with no button, such as 0, leaves the buttons as they were.
    const int32_t button = card->Folds - 1;
    if (button >= 0 && button < static_cast<int32_t>(GreetingsCardType.size()))
      GreetingsCardType[static_cast<size_t>(button)].setChecked(true);
    ChangeEditor(kCardEditor);
  } else if (auto banner = std::dynamic_pointer_cast<BannerCombinerLayout>(SelectedLayout)) {
    ChangeEditor(kBannerEditor);
    BannerPagesWide.setText(QString::fromStdString(Str(banner->PagesHorizontally)));
    BannerPagesHigh.setText(QString::fromStdString(Str(banner->PagesVertically)));
  } else if (auto size = std::dynamic_pointer_cast<SpecificSizeLayout>(SelectedLayout)) {
    ChangeEditor(kSizeEditor);
    // Without a current size the two fields keep their text.
    if (size->CurrentSize) {
      specificSizeWidth.setText(QString::fromStdString(size->CurrentSize->Left.StringValue()));
      SpecificSizeHeight.setText(QString::fromStdString(size->CurrentSize->Right.StringValue()));
    }
    // The last row is the fallback. It stays chosen when the loop finds no row whose tag is the
    // very Pair the layout uses.
    sizeSelector.ListIndex(sizeSelector.ListCount() - 1);
    for (int row = 0; row < sizeSelector.ListCount(); ++row)
      if (size->CurrentSize && sizeSelector.RowTag(row).As<Pair>() == size->CurrentSize) {
        sizeSelector.ListIndex(row);
        break;
      }
    specificSizePrintOne.setChecked(size->PrintOne);
    updating = false;
  } else {
    // Layouts that none of the casts above match get the text panel, and so does having no layout
    // at all.
    ChangeEditor(kTextEditor);
  }
  updating = false;
  return false;
}

void EmbeddedCombiner::layoutSelector_UpdateAboutToHappen() {
  BlockPreviewUpdates = true;
}
