#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/markov/prepare/kept_days.h"
#include "frontend/dialogues/climatic/markov/prepare/prepare_form.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/typed_entries.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

// The preparation's macro works in the worksheet's matrix.
constexpr std::int32_t kMatrixOrder = 12;

// The number a box holds as the form read it; 0 for a blank box.
double NumberIn(const ControlValues& v, const char* box) { return TypedNumberValue(v.Text(box)).value_or(0); }

// The month a month box names; a box with no choice stands for the climatic year's start month.
int MonthOf(const ControlValues& v, const char* box, int startMonth) {
  const std::string& name = v.Text(box);
  if (!name.empty()) return MonthNumber(name);
  return startMonth >= 1 && startMonth <= 12 ? startMonth : 1;
}

// The lines that make the period factor in the column `factor` for totals over `days` days:
// pentads for 0 or 5 (the twelfth has six days), months above 29, otherwise, from 2 to 29,
// periods of that many days whose last one takes the short rest of the year (a rest of one or
// two days joins the period before it). Any other length makes no factor.
std::string PeriodFactorLines(const std::string& factor, double days) {
  if (days == 0 || days == 5)
    return "ent " + factor + ";data 5(1]11) 6(12) 5(13]73)" + kLineEnd + "FACtor " + factor + " 73" + kLineEnd;
  if (days > 29) return "MAKe " + factor + ";month" + kLineEnd;
  if (days <= 1) return {};
  const auto length = static_cast<std::int32_t>(days);
  std::int32_t periods = static_cast<std::int32_t>(std::floor((kDaysOfYear + 0.1) / days));
  const std::int32_t rest = kDaysOfYear - periods * length;
  std::int32_t last = rest + length;
  if (rest > 2) {
    ++periods;
    last = rest;
  }
  return "ent " + factor + ";data " + std::to_string(length) + "(1]" + std::to_string(periods - 1) + ") " +
         conv::Str(last) + "(" + std::to_string(periods) + ")" + kLineEnd + "FACtor " + factor + " " +
         conv::Str(periods) + kLineEnd;
}

}  // namespace

CommandOutcome MarPrepCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  std::string text = std::string("REStore:WARn off") + kLineEnd;
  std::optional<std::string> scrollTo;

  if (!v.Ticked("optPlot", kPlotsOnly)) {
    if (auto refused = TypedRefusal(v.Text("txtData"), "The data to prepare", "txtData")) return *refused;
    if (auto refused = TypedRefusal(v.Text("cboInto"), "The column for the day numbers", "cboInto")) return *refused;
    const std::string data(conv::TrimBlanks(v.Text("txtData")));
    // A column chosen from the list goes by its reference (X9 of "X9(name)").
    const std::string day = ElementFromListItem(conv::TrimBlanks(v.Text("cboInto")));
    text += "ENTer " + day + ";DATa (1]366)" + kLineEnd + "NAMe " + day + " 'Date'" + kLineEnd;

    // The period factor goes into a free column, never into one that holds data.
    std::string factor;
    if (v.Ticked("optSummary", kSummarise)) {
      const double days = NumberIn(v, "txtSummary");
      // A fraction of a day cannot repeat a period number.
      if (days > 1 && days <= 29 && days != std::floor(days))
        return CommandOutcome::Refuse(std::string(kMarPrepSummaryLength)).FocusOn("txtSummary");
      const std::int32_t column = ElementNumber(
          WorkingColumn(in.worksheet, WithNewNameColumns(in.worksheet, data + " " + day), Turn::kHighestFirst));
      if (column < 1) return CommandOutcome::Refuse(std::string(kMarPrepNoFreeColumns), BoxStyle::kInformation);
      factor = "x" + std::to_string(column);
      text += PeriodFactorLines(factor, days);
      text += "STAts " + data + ";by " + factor + ";sum " + data + kLineEnd;
      text += "STAts " + day + ";by " + factor + ";mea " + day + kLineEnd;
    }

    if (v.Ticked("optMonth", kSelectMonths)) {
      const double months = NumberIn(v, "txtnmonths");
      const double count = months == 0 ? 12 : months;
      if (count < 1 || count > 12 || count != std::floor(count))
        return CommandOutcome::Refuse(std::string(kMarPrepMonthCount)).FocusOn("txtnmonths");
      const KeptDays kept = KeptDaysOf(MonthOf(v, "cboStartMonth", in.program.startMonth),
                                       MonthOf(v, "cboMonths", in.program.startMonth), static_cast<int>(count));
      // The days kept after the year's end wait in free columns, which neither the day numbers
      // nor the period factor may be.
      const std::string spare = WorkingColumns(in.worksheet, CountElements(data) + 1,
                                               WithNewNameColumns(in.worksheet, day + " " + factor + " " + data));
      if (spare.empty()) return CommandOutcome::Refuse(std::string(kMarPrepNoFreeColumns), BoxStyle::kInformation);
      const std::string selected = "SELect " + data + " " + day + ";into ";
      if (kept.WrapsYearEnd()) text += selected + spare + ";if " + day + "<=" + conv::Str(kept.last) + kLineEnd;
      text += selected + data + day + ";if " + day + ">=" + conv::Str(kept.first) + " and " + day +
              "<=" + conv::Str(kept.WrapsYearEnd() ? kDaysOfYear : kept.last) + kLineEnd;
      if (kept.WrapsYearEnd()) text += "SELect " + spare + ";into " + data + day + ";append" + kLineEnd;
      if (const std::string renumbering = DateRenumberingLine(kept); !renumbering.empty())
        text += renumbering + kLineEnd;
    }
    scrollTo = data + day;
  }
  text += std::string("@marwset") + kLineEnd;

  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  // The columns the counts dialogue left are offered once.
  outcome.carryOver = "";
  if (WsGetElementCapacity(in.worksheet, kColumns) >= kMatrixOrder) outcome.NeedsMatrix(kMatrixOrder);
  if (scrollTo && !scrollTo->empty()) outcome.ScrollTo(*scrollTo);
  return outcome;
}

}  // namespace tolvar::dialogues::climatic::markov
