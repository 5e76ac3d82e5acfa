#pragma once
// The Manage menu's calculation and data-arrangement dialogues, as the main window registers them.

#include <span>

#include "frontend/dialogues/support/frame/catalogue.h"

namespace tolvar::dialogues::manage {

std::span<const CatalogueEntry> ManageDialogues();

}  // namespace tolvar::dialogues::manage
