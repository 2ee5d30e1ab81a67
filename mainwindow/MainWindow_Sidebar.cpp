// The sidebar's content and answers: its three sections, the user's places
// and their file, the iPhoto section, the expanded states, choosing, matching
// and ejecting entries, and the places' contextual menu.
#include "mainwindow/MainWindow.h"

#include <QCursor>
#include <QFileInfo>

#include "app/Preferences.h"
#include "app/menus/Menus.h"
#include "app/otherSharedComponents.h"
#include "document/InternalFileTypes.h"
#include "document/VolumeItem.h"
#include "engine/SharedZevevadOzevaru.h"
#include "imagefiles/iconObjectExtensions.h"
#include "inspectors/FileInfoWindow.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "sidebar/iPhotoAlbum.h"

namespace {

// Both the section's caption and the text by which mySideBar_ExpandItem recognises the section, so
// the two uses must stay the same.
constexpr char kIPhotoCaption[] = "IPHOTO";
constexpr char kIPhotoKey[] = "MainWindow.sidebar.iPhoto";
constexpr char kDevicesKey[] = "MainWindow.sidebar.devices";
constexpr char kPlacesKey[] = "MainWindow.sidebar.places";

// A section whose state was never stored starts expanded, since true is the default.
bool expanded(const char* key) {
  return Preferences::Value(key, Variant(true)).BooleanValue();
}

// Makes an empty section whose open or closed state comes from the preference under key. The same
// key is written again by mySideBar_ExpandItem and mySideBar_Close.
SideBarCollectionRef section(const std::string& caption, bool visible, const char* key) {
  auto s = std::make_shared<SideBarCollection>();
  s->Caption = caption;
  s->Visible = visible;
  s->ItemsVisible = expanded(key);
  return s;
}

// The system's folder picture at 16 by 16; nil when the system has none.
PictureRef folderIcon() {
  PictureRef image = otherSharedComponents::systemImageFromName("NSImageNameFolder");
  return image ? SharedZevevadOzevaru::Scale(image, 16, 16, SharedZevevadOzevaru::kScaleExact)
               : nullptr;
}

// Where a place lies on disk, links resolved; its own path when it is gone.
std::string canonical(const FolderItemRef& f) {
  const QString path = QString::fromStdString(f->NativePath());
  // Qt gives an empty canonical path for a file that does not exist, hence the fallback to the
  // plain path below.
  const QString resolved = QFileInfo(path).canonicalFilePath();
  return (resolved.isEmpty() ? path : resolved).toStdString();
}

// The folder a browser place stands for: a folder, or a browser entry's file
// or volume root; nil for any other place.
FolderItemRef placeFolder(const Variant& place) {
  if (auto f = place.As<FolderItem>())
    return f;
  if (auto b = place.As<browserItem>())
    return b->File();
  return nullptr;
}

// Whether both hold the very same object.
bool sameObject(const Variant& a, const Variant& b) {
  const ObjectRef o = a.As<Object>();
  // The test of o keeps two values that hold no object from counting as the same.
  return o && o == b.As<Object>();
}

} // namespace

// The user's places are kept in the user elements folder, with the extension taken from the
// registered file type, or "sbit" when that type is nil, which gives SideBarItems.sbit. Nil when
// there is no elements folder.
FolderItemRef MainWindow::placesFile() {
  FolderItemRef elements = otherSharedComponents::userElementsFolder();
  const FileTypeRef type = InternalFileTypes::PlumoraDuvidaSidebarItems();
  return elements ? elements->Child("SideBarItems." + (type ? type->Extensions : "sbit")) : nullptr;
}

void MainWindow::writePlacesFile() {
  mySideBar().SaveList(placesFile());
}

// ---- Sections and places

void MainWindow::mySideBar_Open() {
  // The order of the three sections is fixed: myIPhotoReader_Completed takes the iPhoto section
  // from index 0, mySideBar_Close pairs sections with keys by position, and kPlacesSection has to
  // point at the places. A new or moved section needs all three changed.
  Sidebar& bar = mySideBar();
  // Starts hidden and is made visible once the reader has delivered a library.
  bar.item.push_back(section(kIPhotoCaption, false, kIPhotoKey));
  bar.item.push_back(section(Sidebar::kDevices(), true, kDevicesKey));
  bar.item.push_back(section(Sidebar::kPlaces(), true, kPlacesKey));
  // Loaded after the sections exist. If the places are still empty then, whether nothing was
  // stored or nothing was left in the list, the default ones are filled in.
  bar.LoadList(placesFile());
  SideBarCollection& places = *bar.item[Sidebar::kPlacesSection];
  if (places.Count() == 0)
    addDefaultPlaces(places);
  bar.updateList();
  // The place the browser already shows.
  bar.highlightItem(imageBrowser().currentView);
  // The album icons must be there before the first read completes.
  myIPhotoReader().LoadIcons(SpecialFolder::Resources() ? SpecialFolder::Resources()->Child("Icons")
                                                        : nullptr);
  // Started last, when the sections that its completion fills are in place.
  myIPhotoReader().LoadLibrary();
}

void MainWindow::addDefaultPlaces(SideBarCollection& places) {
  const PictureRef folder = folderIcon();
  // Skips a folder that is nil or not on disk, so the callers below can pass whatever the system
  // returns without testing it first. The folder itself becomes the entry's tag, which choosing
  // and matching entries rely on.
  auto add = [&](const FolderItemRef& f, const PictureRef& icon) {
    if (!f || !f->Exists())
      return;
    auto entry = std::make_shared<SideBarItem>();
    entry->Caption = f->Name();
    entry->icon = icon;
    entry->Tag = Variant(f);
    places.AddItem(entry);
  };
  const FolderItemRef pictures = SpecialFolder::Pictures();
  add(pictures, folder);
  add(SpecialFolder::Desktop(), folder);
  add(SpecialFolder::Documents(), folder);
  add(SpecialFolder::Downloads(), folder);
  if (FolderItemRef booth = pictures ? pictures->Child("Photo Booth") : nullptr;
      booth && booth->Directory())
    add(booth, nullptr);
  add(otherSharedComponents::DefaultPlumDocumentsFolder(),
      iconObjectExtensions::ApplicationIcon(16));
  iconObject favorites;
  favorites.SetImageFromIcon("macs", "tfav");
  add(otherSharedComponents::FavoritesFolder(), favorites.BestIcon(16));
}

// Fills the iPhoto section from the library just read. When the section or the library is missing,
// the reason is left in the reader's LibraryVersion and in the debug log, and the sidebar stays as
// it was.
void MainWindow::myIPhotoReader_Completed() {
  ThreadediPhotoReader& reader = myIPhotoReader();
  Sidebar& bar = mySideBar();
  SideBarCollectionRef s = bar.item.empty() ? nullptr : bar.item[0];
  if (!s) {
    reader.LibraryVersion = "Error: nbic=nil";
    System::DebugLog("myIPhotoReader.CompletedError: nbic=nil");
    return;
  }
  const CollectionRef library = reader.Library;
  if (!library) {
    reader.LibraryVersion = "Error: library=nil";
    System::DebugLog("myIPhotoReader.CompletedError: library=nil");
    return;
  }
  // Emptied first, so that reading the library again does not list its albums twice.
  s->RemoveAllItems();
  s->Tag = Variant(library);
  s->Visible = true;
  // The library counts from 1, so three albums are items 1, 2 and 3. Anything in it that is not an
  // album is passed over.
  for (int i = 1; i <= library->Count(); ++i) {
    auto album = library->Item(i).As<iPhotoAlbum>();
    if (!album)
      continue;
    auto entry = std::make_shared<SideBarItem>();
    entry->Caption = album->Name;
    entry->icon = album->Icon;
    entry->Tag = Variant(album);
    s->AddItem(entry);
  }
  otherSharedComponents::iPhotolibrary = library;
  bar.updateList();
  // The rows made anew highlight the place shown again.
  bar.highlightItem(imageBrowser().currentView);
}

// Stores the new state of a section when its header is toggled. The section is found by caption,
// and one that matches none of the three stores nothing.
bool MainWindow::mySideBar_ExpandItem(const SideBarCollectionRef& s) {
  const std::pair<std::string, const char*> keys[] = {
      {kIPhotoCaption, kIPhotoKey},
      {Sidebar::kDevices(), kDevicesKey},
      {Sidebar::kPlaces(), kPlacesKey},
  };
  for (const auto& [caption, key] : keys)
    if (s && TextEquals(s->Caption, caption)) {
      // ItemsVisible is taken as the state before the toggle, so its opposite is stored: an open
      // section, true, is saved as false. mySideBar_Close stores the flag as it stands.
      Preferences::Value(key) = Variant(!s->ItemsVisible);
      break;
    }
  Preferences::Synchronize();
  return false;
}

void MainWindow::mySideBar_Close() {
  const std::vector<SideBarCollectionRef>& sections = mySideBar().item;
  // In the order in which mySideBar_Open adds the sections. The loop also stops at the number of
  // sections there are, so a sidebar with fewer than three stores just those.
  const char* keys[] = {kIPhotoKey, kDevicesKey, kPlacesKey};
  for (size_t i = 0; i < 3 && i < sections.size(); ++i)
    if (sections[i])
      Preferences::Value(keys[i]) = Variant(sections[i]->ItemsVisible);
  Preferences::Synchronize();
}

void MainWindow::Event_Close() {
  mySideBar().EnsureClosed();
}

void MainWindow::mySideBar_ListChanged() {
  writePlacesFile();
}

// Adds the folders among the browser's selected items to the places. Other files are skipped, and
// the list is redrawn and saved once at the end, and only if something was added.
bool MainWindow::_FileAddToSideBar_Action() {
  Sidebar& bar = mySideBar();
  if (bar.item.size() <= Sidebar::kPlacesSection)
    return true;
  bool added = false;
  for (const Variant& selected : imageBrowser().SelectedItems()) {
    auto entry = selected.As<browserItem>();
    FolderItemRef folder = entry ? entry->item.As<FolderItem>() : nullptr;
    if (!folder || !folder->Directory())
      continue;
    auto place = std::make_shared<SideBarItem>();
    place->Caption = folder->Name();
    place->icon = iconObjectExtensions::Icon(folder)->BestIcon(16);
    place->Tag = Variant(folder);
    bar.item[Sidebar::kPlacesSection]->AddItem(place);
    added = true;
  }
  if (added) {
    bar.updateList();
    writePlacesFile();
  }
  return true;
}

// ---- Choosing, matching, the contextual menu and the eject icon

void MainWindow::mySideBar_itemSelected(const SideBarItemRef& entry, bool ejectArea) {
  if (!entry)
    return;
  // A volume is handled apart from other entries: a click on its eject icon ejects it and never
  // browses to it, and the list is rebuilt only if the eject succeeded. A click elsewhere shows
  // the volume's root folder, not the VolumeItem held in the tag.
  if (auto volume = entry->Tag.As<VolumeItem>()) {
    if (ejectArea) {
      if (volume->Eject())
        mySideBar().updateList();
      return;
    }
    imageBrowser().DisplayItem(Variant(volume->myRef));
    return;
  }
  imageBrowser().DisplayItem(entry->Tag);
}

// Tells whether a sidebar row stands for the place the browser shows. The very same object matches
// at once. Otherwise folders and volume roots are compared by resolved path, so a place reached
// through a symbolic link matches the folder it points to. Rows without a folder match by the
// identity of their tag.
bool MainWindow::mySideBar_CompareItems(const Variant& row, const Variant& place) {
  if (row.IsNull() || place.IsNull())
    return false;
  if (sameObject(row, place))
    return true;
  // A header row stands for its section alone.
  auto entry = std::dynamic_pointer_cast<SideBarItem>(row.ObjectValue());
  // SideBarCollection is itself a kind of SideBarItem, so a header passes the first cast and has
  // to be ruled out here.
  if (!entry || std::dynamic_pointer_cast<SideBarCollection>(entry))
    return false;
  FolderItemRef shown = placeFolder(place);
  FolderItemRef mine = entry->Tag.As<FolderItem>();
  if (!mine)
    if (auto volume = entry->Tag.As<VolumeItem>())
      mine = volume->myRef;
  if (mine && shown)
    return canonical(mine) == canonical(shown);
  // The computer and the iPhoto entries are their places themselves.
  return sameObject(entry->Tag, place);
}

// Offers the contextual menu for entries of the places section only. Entries of the other sections
// have none.
void MainWindow::mySideBar_RightClick(const SideBarItemRef& entry, const SideBarCollectionRef& s) {
  if (!entry || !s || !TextEquals(s->Caption, Sidebar::kPlaces()))
    return;
  // repaint draws immediately instead of waiting for the event loop, so the sidebar and the window
  // are up to date before the menu opens over them.
  mySideBar().viewport()->repaint();
  repaint();
  using otherSharedComponents::createMenuItem;
  MenuItem menu;
  // The tag, not the localized text, decides the action below. Separators carry an empty tag,
  // which matches no action.
  const std::pair<std::string, std::string> rows[] = {
      {Menus::kOpen(), "OPEN"},
      {"-", ""},
      {Menus::kOpenEnclosingFolder(), "OPENPARENT"},
      {"-", ""},
      {Menus::kFileGetInfo(), "INFO"},
      {"-", ""},
      {Menus::kRemoveFromSidebar(), "REMOVE"},
  };
  for (const auto& [text, tag] : rows)
    menu.Append(createMenuItem(text, tag, nullptr, false, true));
  const QPoint at = QCursor::pos();
  const MenuItemRef chosen = MenuPresenter::PopUp(menu, at.x(), at.y());
  if (!chosen)
    return;
  const std::string tag = chosen->Tag.StringValue();
  // Nil for a place that is not a folder. Opening the parent and showing the information then do
  // nothing, while opening and removing still work on the entry itself.
  const FolderItemRef folder = entry->Tag.As<FolderItem>();
  if (tag == "OPEN") {
    imageBrowser().DisplayItem(entry->Tag);
  } else if (tag == "OPENPARENT") {
    if (FolderItemRef parent = folder ? folder->Parent() : nullptr)
      imageBrowser().DisplayItem(Variant(parent));
  } else if (tag == "INFO") {
    if (folder)
      FileInfoWindow::Show(folder);
  } else if (tag == "REMOVE") {
    // Removed from the section first, so that the rebuilt rows and the saved file both lack the
    // entry.
    s->RemoveItem(entry);
    mySideBar().updateList();
    writePlacesFile();
  }
}

bool MainWindow::mySideBar_DrawExtendedIcon(const SideBarItemRef& entry, int32_t state,
                                            ::Graphics& g, int32_t left, int32_t top, int32_t,
                                            int32_t) {
  // Only volumes are drawn here, and true is returned for each of them, even when no picture is
  // drawn because the volume cannot be ejected or state has no picture. Other entries get false.
  auto volume = entry ? entry->Tag.As<VolumeItem>() : nullptr;
  if (!volume)
    return false;
  const std::vector<QImage>& pictures = Sidebar::EjectIcon();
  // state is the index into the eject pictures and is checked against both ends before use.
  if (volume->Ejectable() && state >= 0 && static_cast<size_t>(state) < pictures.size())
    if (PictureRef eject = Picture::FromQImage(pictures[static_cast<size_t>(state)]))
      g.DrawPicture(*eject, left, top);
  return true;
}
