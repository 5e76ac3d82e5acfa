/*
 * Turns the dialogue's control values into summary entries, and those entries into a table
 * request. GeneralTablesEntry picks a statistic from the category and its options, checks the
 * boxes that statistic needs and writes one line of text. GeneralTablesOk checks the whole form,
 * then splits each line into its fields again, so the writer and the reader must agree on field
 * order and separators. Refusals come back as outcomes with a message, often with the box to
 * focus, and nothing here shows a window.
 */
#include "frontend/dialogues/tables/general/general_tables_command.h"

#include <cmath>
#include <stdexcept>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

// The result is the position in kGeneralCategories, which the loop bound of 8 must match. Text
// that equals no category gives -1, which ends as the refusal to choose a statistic first.
int Category(const ControlValues& v) {
  const std::string text = Trimmed(v.Text("CboStatistics"));
  for (int i = 0; i < 8; ++i) {
    if (text == kGeneralCategories[i]) return i;
  }
  return -1;
}

// The code is what OK reads back from an entry; the prefix up to "(" is only for the reader of the
// list.
struct Statistic {
  std::int32_t code;
  std::string_view prefix;
};

// The statistic of the category and its options; nothing for an unknown category.
std::optional<Statistic> StatisticOf(const ControlValues& v) {
  // The case numbers are positions in kGeneralCategories, so reordering that array means
  // renumbering these cases. Within a case the array order likewise follows the option numbers:
  // option 1 of OptCounts is Missing.
  switch (Category(v)) {
    case 0: {
      constexpr Statistic counts[] = {{kCount, "Counts("}, {kMissing, "Missing("}, {kAllcount, "AllCounts("}};
      return counts[ChosenOption(v, "OptCounts", 3, 0)];
    }
    case 1: return Statistic{kPercent, "Percents("};
    case 2: return Statistic{kSum, "Totals("};
    case 3: return ChosenOption(v, "OptAverage", 2, 0) == 1 ? Statistic{kMedian, "Medians("} : Statistic{kMean, "Means("};
    case 4: return ChosenOption(v, "OptExtreme", 2, 1) == 0 ? Statistic{kMin, "Minima("} : Statistic{kMax, "Maxima("};
    case 5: {
      constexpr Statistic spread[] = {{kVar, "Variances("}, {kStdDev, "St. Devs.("}, {kIqr, "IQRs("}, {kRange, "Ranges("}};
      return spread[ChosenOption(v, "OptSpread", 4, 1)];
    }
    case 6: return Statistic{kPercentile, "%iles("};
    case 7: {
      // Two independent ticks give four codes under one prefix: both ticked is kPctBelow, neither
      // is kPrAtOrAbove. Only the code in the entry tells them apart.
      const bool below = v.Ticked("chkProb", 0), percent = v.Ticked("chkProb", 1);
      return Statistic{below ? (percent ? kPctBelow : kPrBelow) : (percent ? kPctAtOrAbove : kPrAtOrAbove), "Propns("};
    }
    default: return std::nullopt;
  }
}

// Infinities and NaN count as no number. A NaN would otherwise pass the percentile range check,
// since it is neither below 0 nor above 100.
std::optional<double> NumberIn(std::string_view text) {
  const std::optional<double> value = conv::ParseNumber(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

// Both ends are allowed: 0 and 100 pass, 100.5 is refused.
std::optional<std::string> PercentileProblem(std::string_view text) {
  const std::optional<double> p = NumberIn(text);
  if (!p) return NotANumberIn(kPercentileWhat);
  if (*p < 0 || *p > 100) return std::string(kPercentRange);
  return std::nullopt;
}

EntryOutcome GeneralTablesEntry(const ControlValues& v) {
  EntryOutcome out;
  const std::optional<Statistic> statistic = StatisticOf(v);
  if (!statistic) {
    out.refusal = "Choose a summary statistic from the list first";
    return out;
  }
  const std::int32_t code = statistic->code;
  // The weight box counts only when it is ticked and its text names an element; the entry then
  // carries the box's whole text.
  const std::string weights =
      v.Ticked("ChkWeights") && !Trimmed(ElementFromListItem(v.Text("cboWeights"))).empty() ? v.Text("cboWeights") : "";
  // These four statistics can be made without a summary column; every other one is refused until
  // txtData holds something.
  if (Trimmed(v.Text("txtData")).empty() && code != kCount && code != kPercent && code != kMissing && code != kAllcount) {
    out.refusal = kGiveADataColumn;
    out.focus = "txtData";
    return out;
  }
  // The value field depends on the statistic: 0.5 for a median, the percentile as a fraction, the
  // threshold of a proportion, and 0 for the rest.
  double value = 0;
  if (code == kMedian) value = 0.5;
  if (code == kPercentile) {
    if (const auto problem = PercentileProblem(v.Text("txtPercentile"))) {
      out.refusal = *problem;
      out.focus = "txtPercentile";
      return out;
    }
    // PercentileProblem has already accepted this text, so the number is present. A typed 25 is
    // stored as 0.25.
    value = *NumberIn(v.Text("txtPercentile")) / 100;
  }
  // The threshold is stored as typed, without scaling: 10 stays 10, and no range applies to it.
  if (Category(v) == 7) {
    const std::optional<double> p = NumberIn(v.Text("txtProb"));
    if (!p) {
      out.refusal = NotANumberIn(kProportionValueWhat);
      out.focus = "txtProb";
      return out;
    }
    value = *p;
  }
  // A total factor belongs only to percentages with the second optOverall option chosen; otherwise
  // the field stays empty, whatever cboTotal shows.
  const std::string total = Category(v) == 1 && v.Ticked("optOverall", 1) ? v.Text("cboTotal") : "";
  const std::string data = code == kAllcount ? "" : v.Text("txtData");
  // The entry's fields are read back at ";" and its end at ")": texts holding either are refused.
  for (const auto& [field, box] : {std::pair{&total, "cboTotal"}, {&data, "txtData"}, {&weights, "cboWeights"}}) {
    if (field->find_first_of(";)") != std::string::npos || field->find_first_of("\r\n") != std::string::npos) {
      out.refusal = "A column list cannot contain \";\" or \")\"";
      out.focus = box;
      return out;
    }
  }
  // Empty fields still get their ";", because GeneralTablesOk finds each field by its position.
  out.entry = std::string(statistic->prefix) + std::to_string(code) + ";" + conv::CStr(value) + ";" + total + ";" + data +
              ";" + weights + ")";
  return out;
}

// Neighbouring codes are compared, from the last one back: 9, 9, 9 gives 0; 9, 8, 8 gives 1; 9, 8,
// 7 gives 2.
std::int32_t LastMissingOption(const std::array<double, 3>& codes) {
  if (codes[1] != codes[2]) return 2;
  return codes[0] != codes[1] ? 1 : 0;
}

// The checks run in a fixed order and the first failure is returned, so the request is filled only
// once all of them have passed.
TableOutcome GeneralTablesOk(const ControlValues& v, const std::vector<std::string>& entries, std::int32_t lastMissingOption) {
  TableOutcome out;
  const std::int32_t n = CountElements(v.Text("txtFactor"));
  if (n < 1) {
    return out.Refuse("Not enough factors for the tabular display", "txtFactor");
  }
  // As many column factors as factors is allowed: with two factors, 2 passes and 3 is refused.
  const std::optional<double> columns = NumberIn(v.Text("txtNumColFac"));
  if (columns && *columns > n) {
    return out.Refuse("Must have no more column factors than factors overall", "txtNumColFac");
  }
  if (entries.empty()) {
    out.refusal = "No summary statistics have been declared";
    return out;
  }
  const std::optional<std::int32_t> filter = FilterColumnOf(v, "Chkfilter", "CboFilter");
  if (!filter) {
    return out.Refuse(std::string(kFilterNotRecognised), "CboFilter");
  }
  TableRequest& r = out.request;
  r.factors = ElementNames(v.Text("txtFactor"));
  for (const std::string& entry : entries) {
    const auto open = entry.find('(');
    // An item without "(" or a closing ")" is passed over and adds no statistic.
    if (open == std::string::npos || entry.empty() || entry.back() != ')') continue;
    // Takes what lies between the first "(" and the final ")": Percents(7;0;X1;X3;X5) leaves
    // 7;0;X1;X3;X5.
    const std::string fields = entry.substr(open + 1, entry.size() - open - 2);
    std::int32_t code = 0;
    ParseWholeNumber(GetListItem(fields, 1, ';'), code);
    const std::string total = GetListItem(fields, 3, ';');
    // The total factor becomes its zero-based place among the factors, matched by column number:
    // with factors X4 X2, a total of X2 gives 1. An empty total, or one no longer among the
    // factors, leaves -1.
    std::int32_t factorIndex = -1;
    const std::int32_t totalColumn = ElementNumber(total);
    for (std::size_t i = 0; i < r.factors.size() && !Trimmed(total).empty(); ++i) {
      if (ElementNumber(r.factors[i]) == totalColumn) {
        factorIndex = static_cast<std::int32_t>(i);
        break;
      }
    }
    // The request takes the fields in another order than the entry: columns (4), code (1), weights
    // (5), factor place, value (2).
    r.statistics.push_back({GetListItem(fields, 4, ';'), code, GetListItem(fields, 5, ';'), factorIndex,
                            NumberIn(GetListItem(fields, 2, ';')).value_or(0), false});
  }
  r.filterColumn = *filter;  // an unticked or empty filter box leaves none
  if (v.Ticked("ChkTableNumber")) {
    r.tableNumberIncluded = true;
    r.resetTableNumbers = v.Ticked("ChkTableNumberReset");
  } else {
    r.tableNumberIncluded = false;
  }
  if (v.Ticked("chkMiss")) {
    // One flag is added for each kind in use, in option order: a last option of 1 adds two flags.
    // With chkMiss unticked none is added.
    for (std::int32_t k = 0; k <= lastMissingOption && k < 3; ++k) r.omitMissing.push_back(v.Ticked("chkMissOpt", k));
  }
  std::int32_t columnFactors = 1;
  r.columnFactors = ParseWholeNumber(v.Text("txtNumColFac"), columnFactors) ? columnFactors : 1;
  r.margins = v.Ticked("chkMargin");
  r.decimals = DecimalPlacesFormat(v.Text("txtDecimal"));
  return out;
}

// With several statistics the proposal drops to no column factors; with one or none it is a single
// column factor.
std::string GeneralColumnFactors(std::size_t entries) { return entries < 2 ? "1" : "0"; }

std::int32_t LastMissingOption(const WorksheetView& ws) {
  return LastMissingOption({WsGetMissingValue(ws, 0), WsGetMissingValue(ws, 1), WsGetMissingValue(ws, 2)});
}

// Gathers what the full check needs from the form and worksheet; the list's order becomes the
// order of the statistics in the request.
TableOutcome GeneralTablesOk(const ControlValues& v, const WorksheetView& worksheet) {
  std::vector<std::string> entries;
  for (const ListItem& item : v.Items("lstExisting")) entries.push_back(item.text);
  return GeneralTablesOk(v, entries, LastMissingOption(worksheet));
}

CommandOutcome GeneralTablesCommand(const CommandInputs& in) {
  return TableCommandOutcome(GeneralTablesOk(in.values, in.worksheet));
}

bool GeneralTablesHasEntries(const ControlValues& v) { return !v.Items("lstExisting").empty(); }

// This is a coarser test than OK's own: any text in txtFactor enables the button, while
// GeneralTablesOk counts the elements in it.
bool GeneralTablesOkEnabled(const ControlValues& v) {
  return !v.Text("txtFactor").empty() && GeneralTablesHasEntries(v);
}

}  // namespace tolvar::dialogues::tables
