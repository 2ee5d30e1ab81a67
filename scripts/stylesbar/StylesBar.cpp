// The styles bar on its own, until the main window shows it: the built-in
// and the user's 1-Click styles, applied, edited and made in the style editor.
#include <QApplication>
#include <cstdlib>

#include "app/AppStylesHost.h"
#include "document/InternalFileTypes.h"
#include "effects/RegisterBuiltEffects.h"
#include "scripts/stylesbar/StylesBarWindow.h"

namespace {

// The photo editor's stacks are those of the style clicked last.
class StylesBarHost : public AppStylesHost {
public:
  explicit StylesBarHost(const StylesBarWindow*& window) : window_(window) {}
  std::string PhotoEditorStyleData() override {
    return window_ ? window_->appliedStyleData : std::string();
  }

private:
  const StylesBarWindow*& window_;
};

} // namespace

int main(int argc, char** argv) {
  // The editor is placed on its screen, which Wayland forbids.
  if (!std::getenv("QT_QPA_PLATFORM") && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")))
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  InternalFileTypes::_Initialize();
  RegisterBuiltEffects();
  const StylesBarWindow* shown = nullptr;
  IStylesHost::Set(std::make_shared<StylesBarHost>(shown));
  StylesBarWindow window;
  shown = &window;
  window.show();
  const int code = QApplication::exec();
  shown = nullptr;
  IStylesHost::Set(nullptr);
  return code;
}
