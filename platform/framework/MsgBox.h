// The framework's message box: a one-button MessageDialog without an icon.
#pragma once

#include <functional>
#include <string>

void MsgBox(const std::string& text);
// Hands every message to sink instead of showing it (tests); an empty function restores the box.
void SetMsgBoxSinkForTesting(std::function<void(const std::string&)> sink);
