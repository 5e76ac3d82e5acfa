#pragma once
// The climatic dialogues, as the main window registers them.

#include <span>

#include "frontend/dialogues/support/frame/catalogue.h"

namespace tolvar::dialogues::climatic {

std::span<const CatalogueEntry> ClimaticDialogues();

}  // namespace tolvar::dialogues::climatic
