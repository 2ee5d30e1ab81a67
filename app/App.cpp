#include "app/App.h"

#include "app/GlobalApplicationSpecificProperties.h"
#include "app/menus/CleanOnQuit.h"
#include "app/otherSharedComponents.h"
#include "document/IApplication.h"
#include "errorreport/StreamlinedErrorReporter.h"

namespace {

// The application as the lower folders reach it.
class Services : public IApplication {
public:
  std::string usersFullName() const override { return App::Instance().usersFullName; }
  std::string usersContactLink() const override { return App::Instance().usersContactLink; }
  std::string usersCopyright() const override { return App::Instance().usersCopyright; }
  std::string ApplicationName() const override {
    return GlobalApplicationSpecificProperties::ApplicationName();
  }
  std::string CreatedWithString() const override { return App::CreatedWithString(); }
  bool SaveImage(const PictureRef& picture, const FolderItemRef& file, double quality) override {
    return otherSharedComponents::SaveImage(picture, file, quality);
  }
  FolderItemRef TemporaryChild(const std::string& name) override {
    return CleanOnQuit::Child(name);
  }
  void CheckPoint(const std::string& text) override { StreamlinedErrorReporter::CheckPoint(text); }
};

} // namespace

App& App::Instance() {
  static App app;
  return app;
}

std::string App::CreatedWithString() {
  return GlobalApplicationSpecificProperties::ApplicationName() + "/" PD_SHORT_VERSION
                                                                  "(" PD_BUILD_NUMBER ")";
}

void App::InstallServices() {
  IApplication::Install(std::make_shared<Services>());
}
