// The application's menu commands: the about box, page setup, preferences,
// help pages, the publisher's and the community pages, support, the update
// check and the Window menu.
#include "app/App.h"

#include <QApplication>
#include <QUrl>

#include "app/AboutBox.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "app/PreferencesWindow.h"
#include "app/ServiceSettings.h"
#include "app/menus/Menus.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/framework/Window.h"

namespace {

// Qt leaves letters, digits and "-", ".", "_" and "~" as they are and encodes the rest: "a & b"
// becomes "a%20%26%20b".
std::string percentEncoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::string setting(const char* key) {
  return ServiceSettings::Value(key);
}

// The menu item's caption as a message names it: the program's name in it,
// without the closing "...".
std::string pageName(const std::string& caption) {
  std::string name = ReplaceAll(caption, "<ApplicationName>",
                                GlobalApplicationSpecificProperties::ApplicationName());
  // Only three separate full stops are cut. For a program called Foo, "About <ApplicationName>..."
  // gives "About Foo".
  if (name.ends_with("..."))
    name.resize(name.size() - 3);
  return name;
}

// Tells the user that this build has no address for the command's page (the
// log line too, never with the page's path: it may hold a service's identity).
bool tellNoAddress(const std::string& caption) {
  // The plain caption is worked out once, for the log line and the message alike, so both name the
  // page the same way.
  const std::string page = pageName(caption);
  System::DebugLog(page + ": no web address is set up");
  const std::string name = GlobalApplicationSpecificProperties::ApplicationName();
  MessageDialog d;
  d.Icon = MessageDialog::GraphicNote;
  d.Message = ReplaceAll(Replace(App::kNoWebAddress(), "<page>", page), "<ApplicationName>", name);
  d.Explanation = ReplaceAll(App::kNoWebAddressExplanation(), "<ApplicationName>", name);
  d.ShowModal();
  // True even though no page opened: callers return it as the command's own result, the same as
  // after showing a page.
  return true;
}

// Opens base + path, or says that there is no base address.
bool showWebPage(const std::string& base, const std::string& path, const std::string& caption) {
  // Callers also pass an empty base on purpose when another part of the address is missing, to get
  // the message instead of a broken link.
  if (base.empty())
    return tellNoAddress(caption);
  ShowURL(base + path);
  return true;
}

bool showHelpPage(const std::string& page, const std::string& caption) {
  // A help page that cannot be displayed ends in the same message as a missing web address. The
  // command counts as done either way, so the result is true.
  if (!CoreFoundation::AppleHelpDisplayPage(page, ""))
    tellNoAddress(caption);
  return true;
}

// Windows of the program, in the order they were made.
std::vector<Window*> programWindows() {
  // Stays empty when there is no QApplication, since only that class has top-level widgets to
  // list. Closed windows are left out, as are top-level widgets of other classes, such as menus.
  std::vector<Window*> out;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<Window*>(w); window && !window->IsClosed())
        out.push_back(window);
  return out;
}

} // namespace

// Ties menu items to the methods that carry them out, by the items' names. A new command without
// arguments needs one more row in the table, its name spelled exactly as the menu bar has it.
void App::AddMenuHandlers() {
  struct Binding {
    const char* name;
    bool (App::*handler)();
  };
  static const Binding kBindings[] = {
      {"HelpAboutappName", &App::HelpAboutappName_Action},
      {"FilePageSetup", &App::FilePageSetup_Action},
      {"EditPreferences", &App::EditPreferences_Action},
      {"HelpappNameGettingStarted", &App::HelpappNameGettingStarted_Action},
      {"HelpTipsandTricks", &App::HelpTipsandTricks_Action},
      {"HelpCheckforUpdates", &App::HelpCheckforUpdates_Action},
      {"WindowBringAllToFront", &App::WindowBringAllToFront_Action},
      {"HelpSupportemailSupport", &App::HelpSupportemailSupport_Action},
      {"HelpSupportAskSalesRelatedQuestion", &App::HelpSupportAskSalesRelatedQuestion_Action},
      {"HelpSupportCheckFAQs", &App::HelpSupportCheckFAQs_Action},
      {"HelpkCheckOutOtherKelvantoProducts", &App::HelpkCheckOutOtherKelvantoProducts_Action},
      {"HelpkFindUsOnFacebook", &App::HelpkFindUsOnFacebook_Action},
      {"HelpkFollowUsOnTwiiter", &App::HelpkFollowUsOnTwiiter_Action},
      {"HelpkJoinTheFlickrGroup", &App::HelpkJoinTheFlickrGroup_Action},
      {"HelpkReadTheKelvantoBlog", &App::HelpkReadTheKelvantoBlog_Action},
      {"HelpkTellAFriend", &App::HelpkTellAFriend_Action},
      {"FileQuit", &App::FileQuit_Action},
  };
  // The method pointer is copied into the closure, and the application object is looked up when
  // the command is chosen rather than now.
  for (const Binding& b : kBindings)
    MenuBar::SetApplicationHandler(
        b.name, [handler = b.handler](MenuItem&) { return (App::Instance().*handler)(); });
  // Registered apart from the table because its handler takes an argument: the items of the Window
  // menu share one name and are told apart by their index.
  MenuBar::SetApplicationHandler("WindowMenuItem", [](MenuItem& item) {
    return App::Instance().WindowMenuItem_Action(item.Index);
  });
}

bool App::HelpAboutappName_Action() {
  AboutBox::Instance().ShowAbout();
  return false;
}

bool App::FilePageSetup_Action() {
  ShowPageSetupDialog();
  return true;
}

bool App::EditPreferences_Action() {
  PreferencesWindow::Instance().Show();
  return true;
}

bool App::HelpappNameGettingStarted_Action() {
  return showHelpPage("tutorials/index.html", Menus::kHelpappNameGettingStarted());
}

bool App::HelpTipsandTricks_Action() {
  return showWebPage(setting(ServiceSettings::kPublisherWebSite), "/weblog/?cat=44",
                     Menus::kHelpTipsandTricks());
}

bool App::HelpSupportCheckFAQs_Action() {
  return showHelpPage("FAQS/index.html", Menus::kHelpCheckFAQS());
}

bool App::HelpSupportAskSalesRelatedQuestion_Action() {
  return showWebPage(setting(ServiceSettings::kPublisherWebSite), "/contact/",
                     Menus::kHelpSalesRelated());
}

bool App::HelpSupportemailSupport_Action() {
  // The report form is a page of the maker's web site.
  if (setting(ServiceSettings::kPublisherWebSite).empty())
    return tellNoAddress(Menus::kHelpeMailSupport());
  // The reporter is needed only for this call, so it is a local that ends with the command.
  StreamlinedErrorReporter reporter;
  reporter.SendFeedback("");
  return true;
}

bool App::HelpkTellAFriend_Action() {
  // Tested before the text is put together, because the message ends with this address and would
  // otherwise recommend a bare "/".
  const std::string site = setting(ServiceSettings::kPublisherWebSite);
  if (site.empty())
    return tellNoAddress(Menus::kCommunityTellAFriend());
  const std::string subject = "Check Out This Cool Photo editor";
  const std::string body =
      "I thought you might like to check out this really cool photo editor, its called Plumora "
      "Duvida. Its so easy to use, it has these 1-Click styles, which you click once and it can "
      "make awesome changes to your photos instantly. It can create those really cool photo "
      "mosaics (where the picture is made from lots of little pictures), it has some really "
      "interesting printing templates and it can upload photos to a bunch of photo sharing "
      "sites. I think you should take a look at " +
      site + "/";
  // Subject and body are encoded one by one, so the "&" and "=" written here remain the separators
  // of the mail link and the spaces and commas in the text cannot break it.
  ShowURL("mailto:?Subject=" + percentEncoded(subject) + "&Body=" + percentEncoded(body));
  return true;
}

bool App::HelpkReadTheKelvantoBlog_Action() {
  return showWebPage(setting(ServiceSettings::kPublisherWebSite), "/weblog/",
                     Menus::kCommunityReadKelvantoBlog());
}

bool App::HelpkFindUsOnFacebook_Action() {
  const std::string id = setting(ServiceSettings::kFacebookAppID);
  // The page needs both the site and the id. Without an id the base is passed as empty, so the
  // user gets the message and not an address that ends in "id=".
  return showWebPage(id.empty() ? "" : setting(ServiceSettings::kFacebookWebSite),
                     "/apps/application.php?id=" + id, Menus::kCommunityFacebook());
}

bool App::HelpkJoinTheFlickrGroup_Action() {
  return showWebPage(setting(ServiceSettings::kFlickrWebSite), "/groups/plumoraduvida/",
                     Menus::kCommunityFlickr());
}

bool App::HelpkFollowUsOnTwiiter_Action() {
  const std::string link = setting(ServiceSettings::kProductShortLink);
  // As with the Facebook page, a missing link empties the base. The fixed text is already encoded,
  // so only the link is encoded here; encoding the whole once more would turn "%20" into "%2520".
  return showWebPage(
      link.empty() ? "" : setting(ServiceSettings::kTwitterWebSite),
      "/home?status=I%20recommend%20checking%20out%20Plumora%20Duvida%2C%20it's%20got%20a%20whole"
      "%20bunch%20of%20photo%20tools%20and%20it's%20cheap%20-%20" +
          percentEncoded(link),
      Menus::kCommunityTwitter());
}

bool App::HelpkCheckOutOtherKelvantoProducts_Action() {
  return showWebPage(setting(ServiceSettings::kPublisherWebSite), "/",
                     Menus::kCommunityOtherProducts());
}

bool App::HelpCheckforUpdates_Action() {
  const std::string site = setting(ServiceSettings::kPublisherWebSite);
  // Needs both a site and a window maker, which AppUpdateHost::Install provides. If either is
  // missing the window stays null and the user is told that there is no address.
  std::shared_ptr<IUpdateWindow> window =
      !site.empty() && UpdateWindowMaker ? UpdateWindowMaker() : nullptr;
  if (!window) {
    return tellNoAddress(Menus::kHelpCheckForUpdate());
  }
  window->ApplicationName = GlobalApplicationSpecificProperties::ApplicationName();
  // Holding the Option key while choosing the command picks the test feed instead of the ordinary
  // one. The silent check at start-up uses the ordinary feed whatever keys are held.
  window->UpdateFileURL = site + (Keyboard::AsyncOptionKey() ? "/plumoraduvida/updateMacTest.xml"
                                                             : "/plumoraduvida/updateMac.xml");
  window->LicenseFileURL = site + "/legal/sla/Plumora Duvida License Agreement.txt";
  // Kept in a member because the local pointer ends with this method.
  updateWindow_ = window;
  // Not silent, since the user asked for it. The time of the last check is left alone: only the
  // check at start-up records it.
  window->CheckForUpdate(false);
  return true;
}

bool App::WindowBringAllToFront_Action() {
  // Closed windows are not in this list, so none of them is shown again.
  for (Window* w : programWindows()) {
    w->Show();
    System::YieldToNextThread();
  }
  return false;
}

bool App::WindowMenuItem_Action(int32_t index) {
  // The index is the chosen item's own place among the items of that name. Nothing happens if
  // there is no such item any more.
  MenuItemRef item = MenuBar::Element("WindowMenuItem", index);
  if (!item)
    return false;
  auto tag = item->Tag.As<WindowTag>();
  // A window item has to carry a WindowTag, and any other tag is an error that throws. A tag
  // without a target is allowed and shows nothing.
  if (!tag)
    throw TypeMismatchException();
  if (tag->Target)
    tag->Target->Show();
  return false;
}

bool App::FileQuit_Action() {
  // Raised before the first Close, so that it holds while each window closes, and lowered again as
  // soon as one stays open. Code that adds another way out of this loop has to lower it too.
  Window::SetAppQuitting(true);
  // Stops at the first window that stays open. With three windows of which the second refuses, the
  // first is already closed and remains so, the third is not asked, and Quit is not reached.
  for (Window* w : programWindows()) {
    w->Close();
    if (!w->IsClosed()) {
      // A window kept itself open: the program goes on.
      Window::SetAppQuitting(false);
      return true;
    }
  }
  // Reached when every listed window has closed, or when there was none.
  Quit(0);
  return true;
}
