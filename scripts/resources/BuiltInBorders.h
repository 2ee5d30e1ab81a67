// The built-in borders: nine border files of our own, one of each frame kind,
// their frame pictures drawn here and their previews rendered by the frame
// renderer on the border editor's sample, as the editor saves them.
#pragma once

#include <QByteArray>
#include <string>
#include <utility>
#include <vector>

// Each border's file name under "Borders/" and its bytes.
std::vector<std::pair<std::string, QByteArray>> BuiltInBorders();
