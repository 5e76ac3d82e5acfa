#pragma once
// The images of the main toolbar's buttons, drawn by the program (no image files to install).

#include <QIcon>

#include <string_view>

namespace tolvar::shell {

// The image of a toolbar button by its image key ("New", "Open", "Save", "Cut", ...); an empty
// icon for a key it does not know.
QIcon ToolbarIcon(std::string_view imageKey);

}  // namespace tolvar::shell
