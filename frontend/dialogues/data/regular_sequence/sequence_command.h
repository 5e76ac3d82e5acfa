#pragma once
// The command of the Entry of regular sequence dialogue: one "ENTer" command whose data lines
// use the server's compact notation n(a]b!s)m (the values from a to b in steps of s, each
// written n times, the whole run m times), or, for dates by months, quarters or years, the day
// numbers one per line. The command ends with an empty line, which ends the data:
//
//   ENTer X3          ENTer X3          ENTer 5 X3
//   (1]10)            X3                2(2]8!2)3
//                     (1]10)
//
// (Top; Append, whose first data line keeps the column's present values; from row 5.)
//
// Numbers the dialogue writes (values, steps, repeat counts, day numbers) have "." as decimal
// point and up to 15 significant digits whatever the locale; the start row goes as typed (a
// decimal comma written "."), and Row without one (a blank box or 0) fills from the top. Typed
// numbers are read as their leading number with "."; a repeat count is a number within 16 bits.
// Repeat counts and the date step are whole numbers to the nearest, halves to the even one, and
// a repeat count of 1 or less is not written (once). Day numbers count from 30 December 1899
// (day 0).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::data {

// optAction indexes.
enum class SequenceAction { kSequence = 0, kSingleValue = 1, kDates = 2 };
// cboStepType list indexes.
enum class DateStep { kDays = 0, kWeeks = 1, kMonths = 2, kQuarters = 3, kYears = 4 };

inline constexpr std::string_view kDateStepItems = "Days|Weeks|Months|Quarters|Years";
inline constexpr std::string_view kInvalidDates = "The First or Last values are not valid dates";
// Repeat counts and the date step were 16-bit counts of the server.
inline constexpr std::int32_t kLargestCount = 32767;
inline constexpr std::int32_t kSmallestCount = -32768;

// The repeat counts' boxes: numbers within 16 bits, as the form reads them at OK.
inline constexpr ui::NumberBox kRepeatValuesBox =
    ui::ReadNumber("The number of times each value is repeated", kSmallestCount, kLargestCount);
inline constexpr ui::NumberBox kRepeatSequenceBox =
    ui::ReadNumber("The number of times the sequence is repeated", kSmallestCount, kLargestCount);
inline constexpr ui::NumberBox kRepeatValueBox =
    ui::ReadNumber("The number of times the value is repeated", kSmallestCount, kLargestCount);

// Values one per line (each ended by CR LF) and how many there are.
struct ListedValues {
  std::string text;
  std::int32_t count = 0;
  friend bool operator==(const ListedValues&, const ListedValues&) = default;
};

// The compact data line, ended by CR LF: the repeat count of values when above 1, "(", the
// first value, then unless the step is 0 "]" and the last value and, for a step other than 1,
// "!" and the step, ")", the repeat count of the sequence when above 1.
// (1, 10, 1, 1, 1) gives "(1]10)"; (2, 8, 2, 2, 3) gives "2(2]8!2)3"; (5, 5, 0, 40, 1) "40(5)".
std::string SequenceNotation(double from, double to, double step, std::int32_t repeatValues,
                             std::int32_t repeatSequence);

// The values the notation stands for, as the server expands it (a step of 0 stands for the
// first value alone), written plainly or through `format` (conv::Format, "Medium Date"), at
// most `limit` of them.
ListedValues ExpandSequence(double from, double to, double step, std::int32_t repeatValues,
                            std::int32_t repeatSequence, std::string_view format, std::int32_t limit);

// The dates from `first` to `last` (day numbers) by `step` months, quarters or years: the day
// of the first date in every month (February counting 28 days), the first date always, the
// last when it is reached; each date `repeatValues` times, the run `repeatSequence` times, at
// most `limit` values. Without a format, the whole day numbers.
ListedValues DateSequenceText(double first, double last, std::int32_t step, DateStep type,
                              std::int32_t repeatValues, std::int32_t repeatSequence, std::string_view format,
                              std::int32_t limit);

// How many values fit into the target from the chosen start: the column length, less the
// target's present length for Append, from the start row on for Row (32-bit: a column holds
// up to 50,175 values). 0 without a worksheet.
std::int32_t AvailableLength(const ControlValues& values, const WorksheetView& worksheet);

// What an empty box of the chosen action becomes before the command is built: From and the
// step 1, To so that the sequence fills the available length, repeat counts 1; the single value
// 1 repeated over the available length.
struct Completion {
  std::string_view name;
  int index = kNotInArray;
  std::string text;
  friend bool operator==(const Completion&, const Completion&) = default;
};
std::vector<Completion> CompletedEntries(const ControlValues& values, const WorksheetView& worksheet);

// The command of Apply and OK (entries completed first), scrolling to the target at row 1.
// Refused with a message, nothing sent: no target, a target or start row that could end the
// command, a start row that is no row of the columns, a repeat count that is no number within
// 16 bits, a date step beyond 16 bits, dates that are no dates, more dates than a column holds.
CommandOutcome RegularSequenceCommand(const CommandInputs& inputs);

// The preview: the values the command would enter, at most the available length of them; or
// the refusal of the command, with the box it is about. Nothing for a single value.
struct SequencePreview {
  ListedValues values;
  std::string refusal;
  BoxStyle refusalStyle = BoxStyle::kValidation;
  std::string focus;
};
SequencePreview RegularSequencePreview(const ControlValues& values, const WorksheetView& worksheet);

}  // namespace tolvar::dialogues::data
