// The framework's SelectColor: a modal colour picker.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/Color.h"

// Shows the picker starting at c with the prompt as its title; true with c
// set to the chosen colour (opaque) when the user confirms, false with c as it was.
bool SelectColor(Color& c, const std::string& prompt);

// Answers for the user instead of showing the picker (tests); an empty function restores it.
void SetSelectColorAnswerForTesting(
    std::function<bool(Color& c, const std::string& prompt)> answer);
