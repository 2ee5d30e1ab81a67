/*
 * Keeps the installed host in one function-local static and answers with a plain ILayoutHost while
 * that is nil, so Current has an object to return before the first Set.
 */
#include "layouts/ILayoutHost.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/framework/SpecialFolder.h"

namespace {

ILayoutHostRef& installed() {
  static ILayoutHostRef host;
  return host;
}

} // namespace

FolderItemRef ILayoutHost::ResourcesFolder() {
  return SpecialFolder::Resources();
}

Color ILayoutHost::Focus() {
  // The palette needs a running QGuiApplication; without one the default colour stands in.
  return qGuiApp ? Color::FromQColor(QGuiApplication::palette().color(QPalette::Highlight))
                 : Color();
}

ILayoutHost& ILayoutHost::Current() {
  static ILayoutHost defaults;
  ILayoutHostRef& host = installed();
  return host ? *host : defaults;
}

void ILayoutHost::Set(ILayoutHostRef host) {
  installed() = std::move(host);
}
