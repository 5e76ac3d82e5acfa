#pragma once
// The worksheet management and data exchange dialogues, as the main window registers them.

#include <span>

#include "frontend/dialogues/support/frame/catalogue.h"

namespace tolvar::dialogues::data {

std::span<const CatalogueEntry> DataDialogues();

}  // namespace tolvar::dialogues::data
