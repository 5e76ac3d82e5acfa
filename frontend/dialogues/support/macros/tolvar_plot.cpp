/*
 * Builds the command text of a plot from small pieces and reserves the worksheet columns it needs.
 * The two FindFreeStructures methods come first, because the lines written later name the columns
 * they choose; they also prepare the text that removes those columns again. SetColumnforPlot then
 * adds column lines to Plotline, MakeTolvarPlot adds a plot line to the string it is given, and
 * Extracommands joins the members into one text. A search that finds too few columns returns a
 * refusal and leaves the object unchanged.
 */
#include "frontend/dialogues/support/macros/tolvar_plot.h"

#include <algorithm>
#include <stdexcept>

#include "frontend/dialogues/support/macros/plot_support.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/command_text_checks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::macros {
namespace {

using conv::TrimBlanks;
using worksheet::kColumns;
using worksheet::kLabelColumns;

constexpr std::string_view kNoFreeColumn =
    "No free column and last one is locked\r\nEither unlock, or remove data, or increase size of worksheet";
constexpr std::string_view kNoFreeLabelColumn =
    "No free label columns and last one is locked\r\nEither unlock, or remove labels, or increase size of worksheet";
// Used when the result and label columns were found but the work columns were not.
constexpr std::string_view kNoFreeColumns =
    "No free columns and last ones are locked\r\nEither unlock, or remove columns, or increase size of worksheet";
// The analysis-of-variance search has one message, whether a saved entry or a work column is
// missing.
constexpr std::string_view kNoFreeAnovaColumns =
    "No free columns. \r\nEither unlock, or remove columns, or increase size of worksheet";

void AppendLine(std::string& text, std::string_view line) {
  text += line;
  text += kCrLf;
}

// The colour of a Line argument that reads as a number, rounded; nothing for any other text
// and for a value that the colour arithmetic cannot carry.
std::optional<std::int16_t> LineColour(std::string_view line) {
  const std::optional<double> value = conv::ParseNumber(line);
  if (!value) return std::nullopt;
  try {
    // The rounding takes halves to the even number, so 2.5 becomes 2. A value such as 40000 does
    // not fit 16 bits and ends in the handler below, which gives no colour.
    const std::int16_t colour = conv::CInt(*value);
    // Leaves room for the 68 that LineCommandForOption adds: 32699 is the highest colour accepted,
    // as 32699 + 68 = 32767.
    if (colour > INT16_MAX - 68) return std::nullopt;
    return colour;
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

}  // namespace

// ---- plot_support.h ----

PlotStatus ColumnNameProblem(std::string_view name, std::string_view what) {
  // The name is put between apostrophes below, so one inside it would end the quoted name too
  // early.
  if (name.find('\'') != std::string_view::npos) return Refusal(std::string(what) + " cannot contain an apostrophe");
  return ReferenceProblem("'" + std::string(name) + "'", what);
}

PlotStatus TitleTextProblem(std::string_view text, std::string_view what) {
  if (std::optional<std::string> problem = conv::QuotedTextProblem(text, what)) return Refusal(std::move(*problem));
  return std::nullopt;
}

PlotStatus ReferenceProblem(std::string_view reference, std::string_view what) {
  if (std::optional<std::string> problem = conv::TypedTextProblem(reference, what)) return Refusal(std::move(*problem));
  return std::nullopt;
}

// Counts UTF-8 characters and not bytes, so a cut does not split one. A count of 0 gives an empty
// string, and a count beyond the end gives the whole text.
std::string LeftCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
    // Takes the first byte of a character; the loop after it adds the continuation bytes, which
    // have the form 10xxxxxx. For "né1" and a count of 2, `end` goes to 1 and then to 3, because é
    // has two bytes.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}

// ---- shared operations ----

std::string TolvarPlot::LineCommandForOption(std::string_view column, std::int16_t colour) const {
  const std::string start = "LINe " + std::string(column);
  // Option 0 names the column without a colour. An option outside 0 to 2 gives an empty string, so
  // the caller adds no line at all.
  switch (LineOption) {
    case 0: return start + std::string(kCrLf);
    case 1: return start + " 1 1 " + conv::Str(colour + 68) + std::string(kCrLf);
    case 2: return start + " 2 1 " + conv::Str(colour + 68) + std::string(kCrLf);
    default: return {};
  }
}

void TolvarPlot::SetColumnforPlot(std::string_view x, PlotArgument enterOrCalc, PlotArgument name, PlotArgument line,
                                  PlotArgument symbol, PlotArgument factor) {
  const std::string column(x);
  // The lines are collected here and reach Plotline in one step at the end, so an exception on the
  // way leaves Plotline as it was.
  std::string lines;
  if (!enterOrCalc.empty()) {
    // An equals sign as the very first character makes an assignment, "X5=X1+X2"; other text
    // becomes the data of an enter line. Reading front() is valid because the argument is not
    // empty here.
    if (enterOrCalc.front() == '=')
      AppendLine(lines, column + std::string(enterOrCalc));
    else
      AppendLine(lines, "enter " + column + ";data " + std::string(enterOrCalc));
  }
  if (!name.empty()) AppendLine(lines, "name " + column + " '" + std::string(TrimBlanks(name)));
  if (!line.empty()) {
    // A number is a colour, to be combined with LineOption; other text is taken as the complete
    // style. A number without a usable colour drops this line alone, and symbol and factor are
    // still written.
    if (conv::IsNumeric(line)) {
      if (const std::optional<std::int16_t> colour = LineColour(line)) lines += LineCommandForOption(column, *colour);
    } else {
      AppendLine(lines, "line " + column + " " + std::string(line));
    }
  }
  if (!symbol.empty()) AppendLine(lines, "symbol " + column + " " + std::string(symbol));
  if (!factor.empty()) AppendLine(lines, "fac " + column + " " + std::string(factor));
  Plotline += lines;
}

void TolvarPlot::MakeTolvarPlot(std::string& command, std::string_view y, PlotArgument x, PlotArgument by,
                                PlotArgument xaxis, PlotArgument yaxis, PlotArgument overlay, PlotArgument href,
                                PlotArgument vref, PlotArgument title, PlotArgument weight, PlotArgument fac,
                                PlotArgument nolegend) {
  std::string plot = "PLOt " + std::string(y) + std::string(x);
  const auto option = [&plot](std::string_view key, PlotArgument value) {
    if (!value.empty()) plot += std::string(key) + std::string(value);
  };
  option(";by ", by);
  option(";xax ", xaxis);
  option(";yax ", yaxis);
  option(";ove ", overlay);
  option(";href ", href);
  option(";vref ", vref);
  // The title needs quotes around it, so it does not go through `option`; fac and nolegend below
  // are mere switches whose text is not written.
  if (!title.empty()) plot += ";tit \"" + std::string(title) + "\"";
  option(";wei ", weight);
  if (!fac.empty()) plot += ";fac";
  if (!nolegend.empty()) plot += ";nol";
  AppendLine(command, plot);
}

void TolvarPlot::JoinFactorsCommand(std::string& command, std::string_view sources, std::string_view target,
                                    std::string_view factor) {
  std::string line = "join " + std::string(sources) + ";into " + std::string(target);
  if (!factor.empty()) line += ";fac " + std::string(factor);
  AppendLine(command, line);
}

void TolvarPlot::RecodeCommand(std::string& command, std::string_view source, std::string_view target,
                               std::string_view spec) {
  AppendLine(command, "recode " + dialogues::NameFromListItem(source) + " " + dialogues::NameFromListItem(target) +
                          ";Data " + std::string(spec));
}

PlotStatus TolvarPlot::FindFreeStructures(std::int16_t numDataCol) {
  // Only empty, unlocked elements are taken, so no column that holds data is ever emptied to
  // make room: with too few free ones the plot is refused and nothing changes.
  std::string into = IntoColumn;
  std::string work;  // the work columns removed at the end
  // Only a column found here enters `work` and is removed at the end. One that the caller named
  // holds the result and stays.
  if (into.empty()) {
    into = dialogues::WorkingColumn(ws_);
    if (into.empty()) return Refusal(std::string(kNoFreeColumn));
    work = into;
  }
  const std::string label = dialogues::NextFreeElement(ws_, kLabelColumns);
  if (label.empty()) return Refusal(std::string(kNoFreeLabelColumn));

  // A result column given by name is kept out of the work columns by its number too, and a new
  // name by the column the server will give it.
  std::string notWork = dialogues::WithNewNameColumns(ws_, into);
  // If 'Result' is the name of X3, this adds " X3" to the exclusions, and the work columns start
  // at X4.
  if (const std::int32_t n = worksheet::ElementNumberFromReference(ws_, into); n > 0)
    notWork += " X" + std::to_string(n);
  // A negative count is treated as 0, which asks for no work columns.
  const std::int32_t wanted = std::max<std::int16_t>(numDataCol, 0);
  std::optional<std::vector<std::string>> extra = dialogues::WorkingColumnReferences(ws_, wanted, notWork);
  if (!extra) return Refusal(std::string(kNoFreeColumns));
  for (const std::string& c : *extra) work += " " + c;

  // The members are written from here on, after the last possible refusal. A new check that can
  // refuse belongs above this point.
  IntoColumn = std::move(into);
  LabelColumn = label;
  extraDataItems_ = std::move(*extra);
  // `work` is empty when the caller gave the result column and wants no work columns. Otherwise
  // the removal replaces the old RemoveEnd, with neighbours drawn together: X3 to X8 become
  // "X3-X8". The line that removes the label column is appended in both cases.
  if (!TrimBlanks(work).empty())
    RemoveEnd = dialogues::RemovalKeepingNames(ws_, "REMove ", worksheet::CompressElementList(work), kCrLf) +
                std::string(kCrLf);
  AppendLine(RemoveEnd, "REMove " + LabelColumn);
  return std::nullopt;
}

PlotStatus TolvarPlot::FindFreeStructuresAnova(std::int16_t numDataCols, bool means, bool resids, bool ses) {
  // The steps below change `p`, whose state is taken over only if they succeed. That is why they
  // may clear and extend members before it is known whether enough columns are free.
  return KeepIfWritten(*this, [&](TolvarPlot& p) -> PlotStatus {
    p.AddCommand.clear();
    std::string work;
    // A failed search is noted and the loop goes on; the refusal is given once, after the last
    // search.
    bool missing = false;
    // Besides the analysis's own columns (those its new names will take included), the columns
    // of the data list are never taken, so a column the plot reads is not overwritten and
    // removed as a work column.
    const auto exclusions = [&p] {
      std::string used = dialogues::WithNewNameColumns(p.ws_, p.IntoColumns);
      for (const std::string& item : p.dataItems_) {
        used += " " + item;
        if (const std::int32_t n = worksheet::ElementNumberFromReference(p.ws_, item); n > 0)
          used += " X" + std::to_string(n);
      }
      return used;
    };
    // A save option and a free column for an entry the caller left empty.
    const auto saveInto = [&](std::size_t entry, const std::string& option) {
      // at() throws for an entry beyond the data list, so the caller must have sized it with
      // DimData.
      if (!p.dataItems_.at(entry).empty()) return;
      // The exclusions are worked out afresh for each entry, because the column found for the one
      // before is by now in the data list and must not be found again.
      const std::string c = dialogues::WorkingColumn(p.ws_, exclusions());
      p.AddCommand += option + " " + c;
      p.dataItems_.at(entry) = c;
      p.IntoColumns += c;
      work += c;
      missing = missing || c.empty();
    };
    if (means) saveInto(1, p.PercentagePoints);
    if (resids) saveInto(2, p.FactorLabel2);
    if (ses) {
      saveInto(2, p.FactorLabel2);
      // Entry 2 is listed among the result columns even if the caller had filled it: a given X10
      // appears in IntoColumns although no save option was added.
      p.IntoColumns += p.dataItems_.at(2);
    }
    p.extraDataItems_.assign(static_cast<std::size_t>(std::max<std::int16_t>(numDataCols, 0)), std::string());
    std::string used = exclusions();
    for (std::string& c : p.extraDataItems_) {
      c = dialogues::WorkingColumn(p.ws_, used);
      // Work columns are not part of the data list, so they have to be excluded by hand or the
      // next search would return the same one.
      used += " " + c;
      work += c;
      missing = missing || c.empty();
    }
    if (missing) return Refusal(std::string(kNoFreeAnovaColumns));
    if (!work.empty())
      p.RemoveEnd = dialogues::RemovalKeepingNames(p.ws_, "REMove ", worksheet::CompressElementList(work), kCrLf) +
                    std::string(kCrLf);
    // The line end is added even when no option was written, so AddCommand is then a bare CR LF.
    p.AddCommand += kCrLf;
    return std::nullopt;
  });
}

std::string TolvarPlot::Extracommands() const {
  // Nothing is put between the parts, so each must bring its own line ends. The removal comes last
  // because the plot still reads the columns it empties.
  std::string text = RemoveStart + Tint + Plotline;
  if (RemoveAtEnd) text += RemoveEnd;
  return text;
}

const std::string& TolvarPlot::GetExtraData(std::size_t index) const { return extraDataItems_.at(index); }

const std::string& TolvarPlot::GetData(std::size_t index) const { return dataItems_.at(index); }

void TolvarPlot::SetData(std::string data, std::size_t index) { dataItems_.at(index) = std::move(data); }

// assign() replaces existing entries too, so the old data is gone even if the size stays the same.
// The reserved work columns are not touched.
void TolvarPlot::DimData(std::size_t size) { dataItems_.assign(size, std::string()); }

}  // namespace tolvar::dialogues::macros
