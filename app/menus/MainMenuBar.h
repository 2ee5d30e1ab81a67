// The application's menu bar: File, Edit, View, Window and Help with the
// items the application's start-up and commands and every window reach by
// name. So far only those items, with their captions.
#pragma once

#include "platform/framework/MenuItem.h"

namespace MainMenuBar {

// A new bar; the run-time makes one and hands it to MenuBar::Set.
MenuItemRef Create();

} // namespace MainMenuBar
