// The search field under the browser: picking out the shown place's items by
// name, or a whole-computer search for pictures and folders whose results the
// browser shows as one collection.
#include "mainwindow/MainWindow.h"

#include "app/otherSharedComponents.h"
#include "platform/framework/Text.h"

namespace {
constexpr char kFolderSearchTag[] = "SEARCHFOLDER";
constexpr char kComputerSearchTag[] = "SEARCHCOMPUTER";
} // namespace

// Builds the Spotlight query for one typed text. Quotes and backslashes each get a backslash in
// front, so the text cannot end the quoted pattern early: a"b becomes a\"b. The stars on both
// sides let the text match anywhere in a display name, the c after the pattern ignores case, and
// the second clause keeps pictures and folders only.
std::string MainWindow::SearchQueryText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '"' || c == '\\')
      escaped += '\\';
    escaped += c;
  }
  return "kMDItemDisplayName = \"*" + escaped +
         "*\"c && (kMDItemKind = \"image\"wc || kMDItemKind = \"Folder\"wc)";
}

void MainWindow::browserSearchField_Open() {
  ifkSearchField& field = browserSearchField();
  field.DescriptiveText(field.kDefaultSearchCaption());
  field.SearchIcon(true);
  field.useLiveSearch(true);
  auto menu = std::make_shared<MenuItem>();
  menu->Append(otherSharedComponents::createMenuItem("Search Current Folder", kFolderSearchTag,
                                                     nullptr, true, true));
  menu->Append(otherSharedComponents::createMenuItem("Search Entire Computer", kComputerSearchTag,
                                                     nullptr, false, true));
  field.Menu(menu);
}

void MainWindow::browserSearchField_TextChanged() {
  ifkSearchField& field = browserSearchField();
  // The checked kind of search decides where the text goes. Without a chosen menu item or a tag,
  // typing does nothing.
  const MenuItemRef kind = field.SelectedMenuItem();
  if (!kind || kind->Tag.IsNull())
    return;
  const std::string tag = kind->Tag.StringValue();
  const std::string text = field.Text();
  if (tag == kFolderSearchTag) {
    imageBrowser().HighLightItem(text, true);
  } else if (tag == kComputerSearchTag) {
    SpotlightQuery& query = mySpotlightSearch();
    // Stopped before the length test, so shortening the text to two characters ends the running
    // search while the collection already shown stays.
    query.Stop();
    if (Len(text) <= 2)
      return;
    query.Query = SearchQueryText(text);
    // Set only when an earlier search's collection is being replaced, so the first search is
    // displayed with updating false.
    const bool refining = currentSearchItem != nullptr;
    // Each run gets a new collection, in place before Run because mySpotlightSearch_Completed adds
    // the found files to whatever currentSearchItem holds.
    currentSearchItem = std::make_shared<browserItemCollection>();
    currentSearchItem->Name = "\"" + text + "\" " + kSearchResults();
    updating = refining;
    imageBrowser().DisplayItem(Variant(currentSearchItem));
    DisplayPath(Variant(currentSearchItem), true, 0);
    updating = false;
    query.Run();
  }
}

void MainWindow::mySpotlightSearch_Completed() {
  // Results of a search the user cancelled have nowhere to go.
  const browserItemCollectionRef results = currentSearchItem;
  if (!results)
    return;
  SpotlightQuery& query = mySpotlightSearch();
  for (int32_t i = 0; i < query.Count(); ++i)
    if (FolderItemRef file = query.Item(i)->File)
      results->AddItem(Variant(std::make_shared<browserItem>(file)));
  updating = true;
  imageBrowser().DisplayItem(Variant(results));
  updating = false;
}

void MainWindow::browserSearchField_MenuAction(const MenuItemRef& chosen) {
  const MenuItemRef menu = browserSearchField().Menu();
  if (!menu)
    return;
  for (int i = 0; i < menu->Count(); ++i)
    if (MenuItemRef entry = menu->Item(i))
      entry->Checked = entry == chosen;
}

bool MainWindow::browserSearchField_CancelClicked() {
  // A cancelled search stops: its results would only be dropped.
  mySpotlightSearch().Stop();
  myPathBar().GoBack();
  // With no collection left, a late completion returns at once and the next search counts as a
  // first one.
  currentSearchItem = nullptr;
  return false;
}
