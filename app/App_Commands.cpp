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
#include "errorreport/StreamlinedErrorReporter.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/System.h"
#include "platform/framework/Window.h"

namespace {

std::string percentEncoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::string setting(const char* key) {
  return ServiceSettings::Value(key);
}

// Opens base + path; without a base address the command only says so in the
// log (never the path: it may hold a service's identity).
bool showWebPage(const std::string& base, const std::string& path, const char* command) {
  if (base.empty()) {
    System::DebugLog(std::string(command) + ": no web address is set up");
    return true;
  }
  ShowURL(base + path);
  return true;
}

// Windows of the program, in the order they were made.
std::vector<Window*> programWindows() {
  std::vector<Window*> out;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<Window*>(w); window && !window->IsClosed())
        out.push_back(window);
  return out;
}

} // namespace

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
  for (const Binding& b : kBindings)
    MenuBar::SetApplicationHandler(
        b.name, [handler = b.handler](MenuItem&) { return (App::Instance().*handler)(); });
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
  CoreFoundation::AppleHelpDisplayPage("tutorials/index.html", "");
  return true;
}

bool App::HelpTipsandTricks_Action() {
  return showWebPage(setting(ServiceSettings::kPublisherWebSite), "/weblog/?cat=44",
                     "More Tutorials");
}

bool App::HelpSupportCheckFAQs_Action() {
  CoreFoundation::AppleHelpDisplayPage("FAQS/index.html", "");
  return true;
}

bool App::HelpSupportAskSalesRelatedQuestion_Action() {
  return showWebPage(setting(ServiceSettings::kPublisherWebSite), "/contact/",
                     "Ask A Sales Question");
}

bool App::HelpSupportemailSupport_Action() {
  StreamlinedErrorReporter reporter;
  reporter.SendFeedback("");
  return true;
}

bool App::HelpkTellAFriend_Action() {
  const std::string site = setting(ServiceSettings::kPublisherWebSite);
  if (site.empty())
    return showWebPage(site, "", "Tell A Friend");
  const std::string subject = "Check Out This Cool Photo editor";
  const std::string body =
      "I thought you might like to check out this really cool photo editor, its called Plumora "
      "Duvida. Its so easy to use, it has these 1-Click styles, which you click once and it can "
      "make awesome changes to your photos instantly. It can create those really cool photo "
      "mosaics (where the picture is made from lots of little pictures), it has some really "
      "interesting printing templates and it can upload photos to a bunch of photo sharing "
      "sites. I think you should take a look at " +
      site + "/";
  ShowURL("mailto:?Subject=" + percentEncoded(subject) + "&Body=" + percentEncoded(body));
  return true;
}

bool App::HelpkReadTheKelvantoBlog_Action() {
  return showWebPage(setting(ServiceSettings::kPublisherWebSite), "/weblog/", "Kelvanto's Blog");
}

bool App::HelpkFindUsOnFacebook_Action() {
  const std::string id = setting(ServiceSettings::kFacebookAppID);
  return showWebPage(id.empty() ? "" : setting(ServiceSettings::kFacebookWebSite),
                     "/apps/application.php?id=" + id, "Be a Plumora Duvida fan on Facebook");
}

bool App::HelpkJoinTheFlickrGroup_Action() {
  return showWebPage(setting(ServiceSettings::kFlickrWebSite), "/groups/plumoraduvida/",
                     "The Plumora Duvida Flickr Group");
}

bool App::HelpkFollowUsOnTwiiter_Action() {
  const std::string link = setting(ServiceSettings::kProductShortLink);
  return showWebPage(
      link.empty() ? "" : setting(ServiceSettings::kTwitterWebSite),
      "/home?status=I%20recommend%20checking%20out%20Plumora%20Duvida%2C%20it's%20got%20a%20whole"
      "%20bunch%20of%20photo%20tools%20and%20it's%20cheap%20-%20" +
          percentEncoded(link),
      "Tweet about Plumora Duvida");
}

bool App::HelpkCheckOutOtherKelvantoProducts_Action() {
  return showWebPage(setting(ServiceSettings::kPublisherWebSite), "/",
                     "See other Kelvanto products");
}

bool App::HelpCheckforUpdates_Action() {
  const std::string site = setting(ServiceSettings::kPublisherWebSite);
  std::shared_ptr<IUpdateWindow> window =
      !site.empty() && UpdateWindowMaker ? UpdateWindowMaker() : nullptr;
  if (!window) {
    System::DebugLog("Update: no update feed is set up");
    return true;
  }
  window->ApplicationName = GlobalApplicationSpecificProperties::ApplicationName();
  window->UpdateFileURL = site + (Keyboard::AsyncOptionKey() ? "/plumoraduvida/updateMacTest.xml"
                                                             : "/plumoraduvida/updateMac.xml");
  window->LicenseFileURL = site + "/legal/sla/Plumora Duvida License Agreement.txt";
  updateWindow_ = window;
  window->CheckForUpdate(false);
  return true;
}

bool App::WindowBringAllToFront_Action() {
  for (Window* w : programWindows()) {
    w->Show();
    System::YieldToNextThread();
  }
  return false;
}

bool App::WindowMenuItem_Action(int32_t index) {
  MenuItemRef item = MenuBar::Element("WindowMenuItem", index);
  if (!item)
    return false;
  auto tag = item->Tag.As<WindowTag>();
  if (!tag)
    throw TypeMismatchException();
  if (tag->Target)
    tag->Target->Show();
  return false;
}

bool App::FileQuit_Action() {
  Window::SetAppQuitting(true);
  for (Window* w : programWindows()) {
    w->Close();
    if (!w->IsClosed()) {
      // A window kept itself open: the program goes on.
      Window::SetAppQuitting(false);
      return true;
    }
  }
  Quit(0);
  return true;
}
