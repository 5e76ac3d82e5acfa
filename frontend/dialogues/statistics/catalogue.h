#pragma once
// The analysis dialogues, as the main window registers them.

#include <span>

#include "frontend/dialogues/support/frame/catalogue.h"

namespace tolvar::dialogues::statistics {

std::span<const CatalogueEntry> StatisticsDialogues();

}  // namespace tolvar::dialogues::statistics
