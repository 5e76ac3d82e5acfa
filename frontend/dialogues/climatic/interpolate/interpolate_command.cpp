#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/interpolate/interpolate_form.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

enum DataType { kMonthly = 0, kSpecified = 1, kAverage = 2 };

DataType TypeOfData(const ControlValues& v) {
  if (v.Ticked("optMonth", 1)) return kSpecified;
  if (v.Ticked("optMonth", 2)) return kAverage;
  return kMonthly;
}

// The number a typed box holds: "." or "," as the decimal separator, else its leading number
// (0 for none or for a magnitude beyond the double range).
double TypedValue(std::string_view typed) {
  if (const std::optional<double> number = conv::ParseNumber(typed)) return std::isfinite(*number) ? *number : 0;
  return conv::TypedValue(typed).value_or(0);
}

// The month boxes' month: 1 to 12, 13 for the blank item after December (the table's second
// January).
int ChosenMonth(const ControlValues& v) {
  const int position = ChoiceAmong(v, "cboMonths", kMonthItems);
  return position < 0 ? 13 : position + 1;
}

// The days of month entry `entry` (1 to 24) of the month table: two years of 366 days.
int MonthLength(int entry) { return MonthStart(entry) - MonthStart(entry - 1); }

}  // namespace

bool InterpolatePeriodUnset(const ControlValues& values) { return TypedValue(values.Text("txtPeriod")) == 0; }

CommandOutcome InterpolateCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // Every box goes into the command as a reference: a list item X5(rain) as 'rain' for the data,
  // as X8 for the columns, whose references run together.
  const struct {
    const char* box;
    const char* what;
  } kBoxes[] = {{"cboData", "The data column"},
                {"cboInto", "The column for the results"},
                {"cboInto2", "The column for the day numbers"},
                {"cboPeriod", "The column of the periods' days"}};
  for (const auto& box : kBoxes)
    if (auto refused = TypedRefusal(v.Text(box.box), box.what, box.box)) return *refused;
  const std::string data = NameFromListItem(conv::TrimBlanks(v.Text("cboData")));
  const std::string into = ElementFromListItem(conv::TrimBlanks(v.Text("cboInto")));
  const std::string dayNumbers = ElementFromListItem(conv::TrimBlanks(v.Text("cboInto2")));
  const DataType type = TypeOfData(v);

  // Neither working column is a result column, by reference or by name, nor the free column
  // that the server gives a new name of the result boxes: those columns keep their results.
  const std::string results = WithNewNameColumns(in.worksheet, into + " " + dayNumbers);
  std::string work;
  std::string command;
  const std::int32_t dataColumn = ElementNumber(v.Text("cboData"));
  const std::int32_t dataLength = dataColumn > 0 ? WsGetElementLength(in.worksheet, kColumns, dataColumn) : 0;
  std::string average;
  if (type != kSpecified) {
    work = WorkingColumn(in.worksheet, results, Turn::kHighestFirst);
    // The result boxes named every free column.
    if (work.empty()) return CommandOutcome::Refuse(std::string(kInterpolateNoWorkColumnMessage)).FocusOn("cboInto");
  }
  if (type == kMonthly) {
    const int first = ChosenMonth(v);
    const double months = std::nearbyint(TypedValue(v.Text("txtnmonths")));
    if (months < 3) return CommandOutcome::Refuse(std::string(kInterpolateTooFewMonthsMessage)).FocusOn("txtnmonths");
    if (months > 12) return CommandOutcome::Refuse(std::string(kInterpolateTooManyMonthsMessage)).FocusOn("txtnmonths");
    command = "ent " + work + ";data ";
    for (int entry = first; entry < first + static_cast<int>(months); ++entry)
      command += "  " + std::to_string(MonthLength(entry));
    command += "\r\n";
  } else if (type == kAverage) {
    if (dataColumn <= 0) return CommandOutcome::Refuse(std::string(kInterpolateNoColumnMessage)).FocusOn("cboData");
    auto typed = TypedPiece(conv::TrimBlanks(v.Text("TxtAverage")), "The days of each period", "TxtAverage");
    if (auto* refused = std::get_if<CommandOutcome>(&typed)) return *refused;
    average = std::get<std::string>(typed);
    command = "ent " + work + ";data " + std::to_string(dataLength) + "(" + average + ")\r\n";
  }

  if (type == kSpecified) {
    const std::string periods = ElementFromListItem(conv::TrimBlanks(v.Text("cboPeriod")));
    command += "SET " + periods + " " + data;
  } else {
    command += "SET " + work + data;
  }
  command += " " + dayNumbers + " " + into;
  if (v.Ticked("optPeriod", 1)) command += ";PENtade";
  if (v.Ticked("optPeriod", 2)) command += ";DECade";
  if (v.Ticked("optPeriod", 3)) {
    std::string period(kInterpolateDefaultPeriod);
    if (!InterpolatePeriodUnset(v)) {
      auto typed = TypedPiece(v.Text("txtPeriod"), "The days of each period", "txtPeriod");
      if (auto* refused = std::get_if<CommandOutcome>(&typed)) return *refused;
      period = std::get<std::string>(typed);
    }
    command += ";PERiod " + period;
  }

  if (v.Ticked("Chkgraph")) {
    const std::string mid = WorkingColumn(in.worksheet, results + " " + work, Turn::kHighestFirst);
    if (mid.empty()) return CommandOutcome::Refuse(std::string(kInterpolateNoWorkColumnMessage)).FocusOn("cboInto");
    command += ";mid " + mid + "\r\n";
    if (type == kAverage) {
      // The mid-points are computed here from the days of each period: they must be a number above 0.
      const double days = TypedValue(average);
      if (!conv::ParseNumber(average) || !(days > 0))
        return CommandOutcome::Refuse(std::string(kInterpolateAverageDaysMessage)).FocusOn("TxtAverage");
      const double half = (days + 1) / 2;
      const double whole = std::floor(half);
      const std::string fraction = half == whole ? "" : ".5";
      // One mid-point per value: the n-th period's is (n - 1) periods after the first's.
      const std::string last = conv::CStr(std::nearbyint((dataLength - 1) * days + whole));
      command += "ent " + mid + ";data (" + conv::CStr(whole) + fraction + "]" + last + fraction + "!" + average +
                 ")\r\n";
    }
    command += "line " + data + " 1 1 67\r\n";
    command += "sym " + data + " 1 1 67\r\n";
    command += "line " + into + " 1 1 64\r\n";
    command += "plot " + into + dayNumbers + ";ove " + data + mid + "\r\n";
    command += RemovalKeepingNames(in.worksheet, ":REMove ", mid, ":") + "\r\n";
  }
  if (type != kSpecified) command += RemovalKeepingNames(in.worksheet, ":REMove ", work, ":");
  if (type != kSpecified || !v.Ticked("Chkgraph")) command += "\r\n";
  return CommandOutcome::Send(command).ScrollTo(into + dayNumbers);
}

}  // namespace tolvar::dialogues::climatic
