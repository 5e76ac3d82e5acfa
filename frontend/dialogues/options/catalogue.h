#pragma once
// The dialogues of the program's options, logging and spooling, as the main window registers them.

#include <span>

#include "frontend/dialogues/support/frame/catalogue.h"

namespace tolvar::dialogues::options {

std::span<const CatalogueEntry> OptionsDialogues();

}  // namespace tolvar::dialogues::options
