#pragma once
// Climatic > Crop > Crop Coefficients: a crop's coefficient for each growth stage and the
// stages' lengths in days, from two columns or typed into a grid of stages, become a column of
// daily crop coefficients through the server's "FAO" command, optionally smoothed:
//
//   FAO X5;VAL X1;LEN X2;SMO 7              (from columns, smoothed over 7 days)
//   FAO X5;VAL 0.3 1.2 0.6 ;LEN 20 30 0     (two typed stages and the coefficient at the end)
//
// The grid fg has a heading row and the stage column: rows 1 to n hold the stages, row n + 1
// ("End") the coefficient at the end, whose length is always 0. Typed numbers go with "." ("0,3"
// is 0.3); typed cells and columns pass TypedTextProblem.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kCropCoefficientsForm;

// Reads optColumns, cboValues, cboLengths, the cells of fg, chkSmooth, txtSmooth and cboInto.
CommandOutcome CropCoefficientsCommand(const CommandInputs& in);

// The messages, shown under the program's name.
inline constexpr std::string_view kCropStagesMessage = "Number of crop stages must be a positive integer less than 21";
inline constexpr std::string_view kCropCoefficientMessage = "Coefficient value must be a positive number";
inline constexpr std::string_view kCropLengthMessage = "Length value must be a positive number";
inline constexpr std::string_view kCropSmoothingMessage = "The number of days to smooth over is too large";

inline constexpr std::int32_t kCropMaxStages = 20;

// The number of stages the box's text stands for: its number (the leading number of the text,
// "," read as the decimal separator, 0 for none) to the nearest whole number, halves to even;
// nothing outside 0 to 20.
std::optional<std::int32_t> CropStageCount(std::string_view typed);

// The grid's texts row by row, the heading row first: stage, coefficient, length.
using CropStageRow = std::array<std::string, 3>;
// The grid for `stages` stages (0 to 20): stages + 2 rows, the stage numbers "1" to n in the
// stage column, then "End" with the length "0". Every other text stays where it was: rows that
// stay keep their coefficients and lengths, rows added come empty, and after growing, the row
// that was "End" keeps its coefficient, now the stage's, but not its "0": the stage's length is
// to be typed.
std::vector<CropStageRow> RebuiltCropStages(std::vector<CropStageRow> rows, std::int32_t stages);

}  // namespace tolvar::dialogues::climatic
