#pragma once
// Climatic > Examine: a first look at a set of data columns (one per year or per period of a
// daily record), in one of six kinds. OK sends one text of lines after "Restore:warn off":
//
//   time series graphs   "name X4 'Year:enter 'Year;data (1]366)" ... "plot X1S1 'Year;nol;href X40"
//   summary values       "stats X1-X30;min X31;med X32;max X33" and a graph against 'Period
//   exploratory plots    "stem X1-X5", "box X1-X5;HIGh"
//   zeros or other values "stats X1-X30;pro 0 X31;cou X33" with its table and graph
//   probability plots    DrawProbabilityPlot of the data, with the limits of the data axis only
//                        while "Give limits for data axis" shows them
//   missing values       "stats X1-X30;miss X31;count X32" with its table and graph
//
// Working columns are the free columns at OK, written one after another (X33X32X31), and are
// removed at the end unless "Keep working columns" is ticked. The column of the x axis (Year,
// Period or the name typed) is used when one of the right length is there (for the summaries,
// also when it is locked); one of another length is never written into: OK asks for another
// name. The mean of each single graph goes through a free string only, never one that holds
// text; with none free the graphs go without it.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kExamineForm;

CommandOutcome ExamineCommand(const CommandInputs& in);

// The kinds (OptType) and the frames that hold their options (FraType).
inline constexpr int kExamineTimeSeries = 0;
inline constexpr int kExamineSummary = 1;
inline constexpr int kExamineExploratory = 2;
inline constexpr int kExamineZeros = 3;
inline constexpr int kExamineProbability = 4;
inline constexpr int kExamineMissing = 5;

// The captions of the zeros frame as its values make them: "Event: Percentage of values <= zero"
// and "Greater than (>) zero".
std::string ExamineZeroEventCaption(const ControlValues& v);
std::string ExamineGreaterCaption(const ControlValues& v);

// The messages of OK.
inline constexpr std::string_view kExamineNoFreeColumn =
    "No free columns. Resize the worksheet or REMove some data first";
inline constexpr std::string_view kExamineNoSetSize = "Please say how many lines per graph";
inline constexpr std::string_view kExamineNotEnoughColumns =
    "Not enough free columns in the worksheet\r\nEither resize or remove some columns and try again";
inline constexpr std::string_view kExamineNoStatistic = "Choose at least one summary statistic";
inline constexpr std::string_view kExamineNoValue = "Need a non-zero value with this option";
inline constexpr std::string_view kExamineNoData = "You must specify some columns of data to examine";
// A column of the x axis's name that cannot serve (another length, not locked) is left alone.
std::string ExamineNameTakenMessage(std::string_view name, std::int32_t length, std::int32_t wanted);
inline constexpr std::string_view kExamineEmptyFirstColumn =
    "The first column of data holds no values, so there is nothing to draw against";

}  // namespace tolvar::dialogues::climatic
