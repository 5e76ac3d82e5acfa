#pragma once
// Chi-square test (Statistics > Simple Models > Chi-square Test): a two-way table of counts as
// several data columns, as one data column with a row factor and a column factor, or as one
// column of table counts, with a continuity correction and computed values saved into columns.
//
//   "CHI X1-X3;FVA X5;RES X6;CON"        several data columns
//   "CHI 'Count';FAC X2 X3"              a data column and two factors
//   "CHI X7"                             a column of table counts
//
// The layout (ChiLayout) decides which controls show, the data labels' captions and which save
// boxes are usable: counts, rows and columns only with several data columns. The builder reads
// the same layout and passes over the boxes it disables, ticked or not. The data columns go as
// typed, the single column and the factors as NameFromListItem gives them, the save columns
// likewise after their Tags; the worksheet scrolls to the expected values' and counts' columns.

#include <string_view>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kChisquareForm;

CommandOutcome ChisquareCommand(const CommandInputs& in);

// The layouts, as cboDataType lists them: 0 several data columns, 1 a data column and two
// factors, 2 a column of table counts (-1 none chosen).
inline constexpr std::string_view kChiLayouts =
    "Multiple Data Columns|Data Column and Two Factors|Column of TABle counts";
int ChiLayout(const ControlValues& v);

// The save boxes' Tags: expected values, residuals, counts, rows, columns.
inline constexpr std::string_view kChiSaveTags[] = {";FVA", ";RES", ";COU", ";ROW", ";COL"};
inline constexpr SaveBoxes kChiSaveBoxes{.tags = kChiSaveTags};

}  // namespace tolvar::dialogues::statistics
