#pragma once
// The dialogues of the Graphics menu, and the line and symbol dialogue that another dialogue
// opens, as the main window registers them.

#include <span>

#include "frontend/dialogues/support/frame/catalogue.h"

namespace tolvar::dialogues::graphics {

std::span<const CatalogueEntry> GraphicsDialogues();

}  // namespace tolvar::dialogues::graphics
