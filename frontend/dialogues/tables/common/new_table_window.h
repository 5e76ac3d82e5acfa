#pragma once
// OK's part of the dialogues that make a table: a new, hidden table window from the maker, its
// table built and laid out by the dialogue, then the window's caption, its size fitted to the
// table and the window shown. A table that cannot be made drops the window again. No Qt.

#include <functional>
#include <string>

#include "frontend/dialogues/support/model/outside_names.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::dialogues::tables {

// `fill` builds and lays out the table of the new window: "" when it is laid out, else the
// message that refuses it (the window is then dropped and the message returned). The caption
// is `title` when it holds more than blanks, else the engine's Title.
std::string MakeTableWindow(TableWindowMaker& windows, const std::function<std::string(TableHost&)>& fill,
                            const std::string& title = {});

struct TableOutcome;
// OK of a dialogue whose choices give a TableRequest: its refusal, or the request built and laid
// out in a new window ("" when the window shows it), the table numbers restarted first when it
// asks so; the caption as MakeTableWindow's.
std::string MakeRequestedTable(TableWindowMaker& windows, const TableOutcome& ok, const std::string& title = {});

}  // namespace tolvar::dialogues::tables
