// The framework's message box: a modal note with an OK button.
#pragma once

#include <functional>
#include <string>

void MsgBox(const std::string& text);
// Hands every message to sink instead of showing it (tests); an empty function restores the box.
void SetMsgBoxSinkForTesting(std::function<void(const std::string&)> sink);
