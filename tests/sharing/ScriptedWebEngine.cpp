#include "ScriptedWebEngine.h"

ScriptedWebEngine* ScriptedWebEngine::last = nullptr;

ScriptedWebEngine::ScriptedWebEngine() : widget_(new QWidget) {
  last = this;
}

ScriptedWebEngine::~ScriptedWebEngine() {
  if (last == this)
    last = nullptr;
  delete widget_; // when the view has not taken it over
}

void ScriptedWebEngine::LoadURL(const std::string& address) {
  loadedURLs.push_back(address);
}

void ScriptedWebEngine::LoadPage(const std::string& html) {
  loadedPages.push_back(html);
}

void ScriptedWebEngine::Stop() {
  ++stops;
  if (DocumentComplete)
    DocumentComplete(url);
}

void ScriptedWebEngine::Complete(const std::string& address, const std::string& bytes) {
  if (DocumentBegin)
    DocumentBegin(address);
  if (DocumentProgressChanged)
    DocumentProgressChanged(address, 50);
  url = address;
  data = bytes;
  if (DocumentComplete)
    DocumentComplete(address);
}

void ScriptedWebEngine::Install() {
  HTMLViewerEngine::SetFactoryForTesting([] { return std::make_unique<ScriptedWebEngine>(); });
}

void ScriptedWebEngine::Uninstall() {
  HTMLViewerEngine::SetFactoryForTesting(nullptr);
}
