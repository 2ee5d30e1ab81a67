// The framework's ShowURL: hands an address to the desktop to open in the
// user's default web browser. Nothing is returned and no failure reported.
#pragma once

#include <functional>
#include <string>

void ShowURL(const std::string& address);
// Receives every address instead of the desktop (tests); empty restores it.
void SetShowURLHandlerForTesting(std::function<void(const std::string&)> handler);
