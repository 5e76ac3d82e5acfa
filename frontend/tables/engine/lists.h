#pragma once
// Delimited lists, tokens and element references as the table engine keeps and reads them.
//
// A delimited list is a text of items separated by a one-character delimiter: "" has no
// items, a delimiter at the very end adds none, two delimiters in a row make an empty item.
// Positions are 1-based and kept by the caller; 0 means the end has been passed.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::tables {

std::string NextListItem(std::string_view list, std::int32_t& position, char delimiter = ',');
std::int32_t CountListItems(std::string_view list, char delimiter = ',');
std::string GetListItem(std::string_view list, std::int32_t n, char delimiter = ',');  // n from 1; "" when none
bool ListContains(std::string_view item, std::string_view list, char delimiter = ',');
bool ListIsSubset(std::string_view list1, std::string_view list2, char delimiter1 = ',', char delimiter2 = ',');
std::vector<std::string> SplitList(std::string_view list, char delimiter = ',');
std::string JoinList(const std::vector<std::string>& items, std::string_view separator = ",");
std::string JoinNumbers(const std::vector<std::int32_t>& numbers, std::string_view separator = ",");
// The items of a comma list as numbers; items that are not whole numbers are skipped.
std::vector<std::int32_t> ParseIntList(std::string_view list);
bool ArrayContains(std::string_view text, const std::vector<std::int32_t>& array);
// Items as column numbers: plain numbers, or element references (X4, X4 (wt)); 0 for anything else.
std::vector<std::int32_t> ListToColumnNumbers(std::string_view list);

// "factor key,level key" of a heading cell; false for any other cell data.
bool SplitHeading(std::string_view data, std::string& factor, std::string& level);

// "###" or "###." followed by one "#" per decimal place.
std::string DecimalPlacesFormat(std::string_view decimals);
std::string FormatTypeName(std::int32_t formatType);
std::string ConditionText(std::string_view operation, std::string_view values, bool inverse);

// Two-row key/value list used to find cells by factor and level keys.
using KeyValueList = std::vector<std::pair<std::string, std::string>>;
void SetListValue(KeyValueList& list, std::string_view key, std::string_view value);
bool ListHasValue(const KeyValueList& list, std::string_view key, std::string_view value);

// ---- element references ("X12", "X12 (Rain)", ranges "X1-X5", quoted names 'Rain') ----------
// Read as the dialogues read them, with the one reader of element lists.
using worksheet::CountElements;
using worksheet::ElementNames;
using worksheet::ElementNumber;

// The part of a list item before its first "(", unchanged.
std::string ElementFromListItem(std::string_view item);

// Whole-number reading of a text item ("3", " 3 "); nothing for other texts.
bool ParseWholeNumber(std::string_view text, std::int32_t& out);

}  // namespace tolvar::tables
