#pragma once
// Climatic > Manage > Interpolate: a column of summary values (monthly, for periods of a fixed
// number of days, or for periods whose lengths another column holds) interpolated by the server
// to daily values, or to pentades, decades or periods of a given number of days:
//
//   "ent X40;data   31  30  31  30" CR LF "SET X40X5 X9 X8:REMove X40"
//
// A working column holds the length of each period and is removed at the end; with the graph,
// a second one holds the mid-points of the periods, against which the summary values are drawn
// over the interpolated ones.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kInterpolateForm;

CommandOutcome InterpolateCommand(const CommandInputs& in);

inline constexpr std::string_view kInterpolateNoWorkColumnMessage =
    "No free working columns, either REMove some data\r\nor resize the worksheet. Then try again";
inline constexpr std::string_view kInterpolateTooFewMonthsMessage = "Need at least 3 monthly values for interpolation";
inline constexpr std::string_view kInterpolateTooManyMonthsMessage =
    "Can not have data for more than 12 months in the column to be interpolated";
inline constexpr std::string_view kInterpolateNoColumnMessage = "The data box does not correspond to a column";
inline constexpr std::string_view kInterpolateAverageDaysMessage =
    "The days of each period must be a number above 0 for the graph's mid-points";

// The length of the target periods that an empty or zero box stands for.
inline constexpr std::string_view kInterpolateDefaultPeriod = "10";
// Whether the box of the target periods' length reads as zero (empty too).
bool InterpolatePeriodUnset(const ControlValues& values);

}  // namespace tolvar::dialogues::climatic
