#pragma once
// The table dialogues as the program registers them. Two lists of the one kind of entry: the
// dialogues that make a new table (Statistics > Tables), opened from the main window's menu with
// services that hold the maker of table windows; and the dialogues of one table window (its
// Structure, Data and File menus), made for that window each time it opens one, with services
// that name the window.

#include <span>

#include "frontend/dialogues/support/frame/catalogue.h"

namespace tolvar::dialogues::tables {

std::span<const CatalogueEntry> TableDialogues();
std::span<const CatalogueEntry> TableWindowDialogues();

}  // namespace tolvar::dialogues::tables
