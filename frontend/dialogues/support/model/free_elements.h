#pragma once
// Free elements: elements of a kind that hold no data and are not locked, in ascending order of
// number, which dialogues propose for their results ("into" boxes, scratch columns).
//
// An element that holds data or is locked is never proposed and never taken to make room:
// when too few are free the routines say so (an empty text, false, nothing), and the dialogue
// tells the user and sends nothing.
//
// Which column a new name takes has one answer, ColumnForNewName, for the naming lines, the
// prediction of a column the server makes and the columns kept off for it; a command's own
// working, index and boundary columns come from WorkingColumn(s), which touch a column that bears
// a user's name only when no other is free.
//
// Exclusion lists are element list texts (element_references.h): references, ranges and
// quoted names, separated by anything, so "X3 X5", "X3,X5" and "X3X5" all exclude X3 and X5;
// a name in apostrophes excludes the column that bears it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::dialogues {

// The first free element of the kind that `exclude` does not name, as a reference (X3); the
// free elements among the references of `preferred` come first, in their order. "" when there
// is none (also without a worksheet).
std::string NextFreeElement(const WorksheetView& ws, int dataType, std::string_view exclude = {},
                            std::string_view preferred = {});

// `count` different free elements as a compressed list (X4-X6, X9); "" when fewer are free
// (never a partial list) or `count` is not above 0.
std::string FreeElementList(const WorksheetView& ws, int dataType, std::int32_t count, std::string_view exclude = {},
                            std::string_view preferred = {});

// The free data columns for a number of results typed into a box: as many as the whole part of
// the number the text reads as (its leading number, conv::Val: "2.9" gives two, "" none), as
// FreeElementList gives them; "" when the number is not at least 1 or more columns are asked
// for than the worksheet has.
std::string FreeColumnsForCount(const WorksheetView& ws, std::string_view countText);

// The free data columns for as many results as a text says: a number as FreeColumnsForCount
// reads it, or a data column (a reference or list item: "X5", "X5(days)") for as many as it
// has values; "" when that is not at least 1 or too few are free.
std::string FreeColumnsAsMany(const WorksheetView& ws, std::string_view howMany);

// The highest-numbered free element that `exclude` does not name, as its list item text
// (X9(Temp) for a named column); "" when there is none.
std::string LastElementNotInList(const WorksheetView& ws, int dataType, std::string_view exclude = {});

// Fills entries `from` to `to` (default: all) of `names` with different free elements that
// `exclude` does not name, overwriting what they held. False, with `names` unchanged, when too
// few are free.
bool FillFreeElementNames(const WorksheetView& ws, int dataType, std::vector<std::string>& names,
                          std::string_view exclude = {}, std::optional<std::size_t> from = std::nullopt,
                          std::optional<std::size_t> to = std::nullopt);

// FillFreeElementNames on the one name: it becomes a free element; false (unchanged) when none.
bool FreeElementForName(const WorksheetView& ws, int dataType, std::string& name, std::string_view exclude = {});

// The column a new name takes: the lowest-numbered data column that holds no data, bears no name
// and is not locked, outside `exclude`; "" when there is none. This is the one rule for it: the
// server gives a new name of ENTer ('Day', 'Year') its column so, the naming lines
// (NamesProblemNote) give each new name its column so, and a dialogue predicts so where the server
// makes a column. An empty column that bears a name keeps it while such a column is left; only
// when none is, a naming line renames the lowest one (the server then refuses a new name of ENTer).
std::string ColumnForNewName(const WorksheetView& ws, std::string_view exclude = {});

// The order in which a command takes its own working columns.
enum class Turn { kLowestFirst, kHighestFirst };

// `count` different data columns for a command's own working, index or boundary columns, outside
// `exclude` (the columns the command fills, with those its new names take: WithNewNameColumns),
// as a compressed list (X4-X6, X9): free columns (no data, no lock) that bear no name first, in
// `turn`; one that bears a name the user gave only when no other is left. "" when fewer are free.
std::string WorkingColumns(const WorksheetView& ws, std::int32_t count, std::string_view exclude = {},
                           Turn turn = Turn::kLowestFirst);
// The same columns one by one, as references (X4, X5, X6, X9); nothing when fewer are free.
std::optional<std::vector<std::string>> WorkingColumnReferences(const WorksheetView& ws, std::int32_t count,
                                                                std::string_view exclude = {},
                                                                Turn turn = Turn::kLowestFirst);
// One working column as WorkingColumns takes it, as a reference (X9); "" when none is free.
std::string WorkingColumn(const WorksheetView& ws, std::string_view exclude = {}, Turn turn = Turn::kLowestFirst);
// Every free data column outside `exclude` by the same rule, as numbers in `turn`: those that bear
// no name, and those that bear a name the user gave, to be taken only when the first are used up.
// For a command that takes its columns from a pool of its own.
struct WorkingColumnTurns {
  std::vector<std::int32_t> unnamed, named;
};
WorkingColumnTurns AllWorkingColumns(const WorksheetView& ws, std::string_view exclude = {},
                                     Turn turn = Turn::kLowestFirst);

// The naming lines that give back the names a command's removal of its working columns wipes: for
// each column of `removed` (an element list text: "X12", "X9-X11, X13", "X3X4") that is free and
// bears a name, as a working column does when no other is left, "NAMe X12 'foo'", one a column,
// `separator` (a line end or a colon) between them. A dialogue sends them right after the REMove,
// so that the user's name stays on its column. A name the worksheet could not hold
// (ColumnNameProblem: a damaged or foreign file's) is never written into the command. "" when the
// removal wipes no name.
std::string NamesGivenBack(const WorksheetView& ws, std::string_view removed, std::string_view separator = "\r\n");
// The removal of working columns with the names it wipes given back: `removal` (the command word
// as the dialogue spells it, "REMove " or "rem ") and `removed`, then, when NamesGivenBack of them
// is not empty, `separator` (a line end or a colon) and those naming lines:
// "REMove X12" CR LF "NAMe X12 'foo'".
std::string RemovalKeepingNames(const WorksheetView& ws, std::string_view removal, std::string_view removed,
                                std::string_view separator = "\r\n");

// The data columns that the new names of a command text take (its quoted names that no column
// bears and no naming line of the text ("NAMe X9 'res'") gives a column, each once, letter case
// aside), as "X9 X10": each the column its naming line gives it (NamesProblemNote), outside the
// columns the text names. Fewer when too few are left.
std::string NewNameColumns(const WorksheetView& ws, std::string_view text);

// The exclusion text that keeps a working column off every column a command text saves into:
// the text itself (its references and the columns bearing its names) and NewNameColumns of it,
// the columns its new names will take. A text with naming lines ("NAMe X9 'res'") sent before
// the command gives their columns by reference.
std::string WithNewNameColumns(const WorksheetView& ws, std::string_view text);

// The command lines that give each quoted name of `text` its column, so that a dialogue can
// send them before a command that saves into columns named 'Mean', 'SD':
// "NAMe X7 'Mean'" CR LF "NAMe X8 'SD'" CR LF. A new name gets its column by ColumnForNewName,
// outside the columns the text names by reference or by a name they bear; only when none is left,
// the lowest free column that bears another name, renamed. A name a column already bears (letter case
// aside) keeps that column, named again when it is empty and left as it is when it holds data;
// a name given twice gets one column. A name runs to its closing apostrophe; one without it
// ends the lines with "NOTe possible problem with names". "" when the text holds no apostrophe;
// nothing when too few data columns are free. `elsewhere`, the rest of the command (its other
// boxes' texts), is left out as well: a new name never takes a column the command names by
// reference, such as a result column typed or proposed in another box.
std::optional<std::string> NamesProblemNote(const WorksheetView& ws, std::string_view text,
                                            std::string_view elsewhere = {});

}  // namespace tolvar::dialogues
