#include "app/App.h"

#include "app/GlobalApplicationSpecificProperties.h"

App& App::Instance() {
  static App app;
  return app;
}

std::string App::CreatedWithString() {
  return GlobalApplicationSpecificProperties::ApplicationName() + "/" PD_SHORT_VERSION
                                                                  "(" PD_BUILD_NUMBER ")";
}
