// What the editor needs of the border selector, the crop tool and the text
// effect, which the program installs once they are built; until then the
// editor does without them. GUI thread only.
#pragma once

#include <functional>
#include <memory>

class effectModule;
class plumoraProcessorLite;
class QWidget;

namespace EditorNeighbours {

// The border module's selector window.
inline std::function<bool(const effectModule& module)> IsBorderModule;
inline std::function<void()> CloseBorderSelector;

// The clipboard commands of the "Captions & Text" module's current text box.
class ITextCommands {
public:
  virtual ~ITextCommands() = default;
  virtual void Copy() = 0;
  virtual void Cut() = 0;
  virtual void Paste() = 0;
  virtual void Clear() = 0;
  virtual void SelectAll() = 0;
};
// The text commands of a module, nil for any module but the text module.
inline std::function<ITextCommands*(effectModule& module)> TextCommandsOf;

// The crop tool: a new crop module for one turn of the tool, prepared on the
// processor (which renders the whole photo) and shown with its palette under
// the preview; whether a module is one.
inline std::function<std::shared_ptr<effectModule>(const std::shared_ptr<effectModule>& returnTo,
                                                   plumoraProcessorLite& processor,
                                                   QWidget* preview)>
    MakeCropModule;
inline std::function<bool(const effectModule& module)> IsCropModule;

} // namespace EditorNeighbours
