/*
 * Turns the dialogue's values into the text sent to the server, or into a refusal. CropCommand
 * drives it: an edited preview takes the place of the CROp line; otherwise the entries are
 * checked, the irrigation lines come first where they are wanted, and CropOptions, with
 * StartOptions inside it, supplies the tail of each CROp line. GraphLines then adds the plotting
 * lines, using the worksheet to find a free column and the lengths. A refusal from any of these
 * steps is returned in place of the text, so half a command is not sent. The small functions
 * before CropCommand just read the values, and serve the form's rules.
 */
#include "frontend/dialogues/climatic/crop/crop_command.h"

#include <cmath>
#include <utility>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/crop/crop_irrigation.h"
#include "frontend/dialogues/support/model/command_preview.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

constexpr char kCrLf[] = "\r\n";
// Begins with its own semicolon because it is joined straight to the name of the x column in the
// PLOt lines.
constexpr char kGraphAxes[] = ";yax 0 101;href 40 60 80 90 100";

// A refusal under the program's name, with the focus on the box it is about.
CommandOutcome Refusal(std::string_view message, std::string_view box) {
  return CommandOutcome::Refuse(std::string(message), BoxStyle::kInformation).FocusOn(std::string(box));
}

// The entries that go into the command as typed, with how a message names them.
struct TypedEntry {
  std::string_view control;
  std::string_view what;
};
// The order is the order of checking: when several entries are at fault, the first one here is
// reported. The four efficiency boxes share one wording, so the focus is what tells the user which
// of them is meant.
constexpr TypedEntry kTypedEntries[] = {
    {"txtData", "The rainfall data"},
    {"cboEvap", "The evaporation"},
    {"cboCoeffs", "The crop coefficients"},
    {"txtCapacity", "The capacity"},
    {"txtPartial", "The number of periods of a partial analysis"},
    {"txtSta", "The rainfall period to start from"},
    {"txtFrom", "The crop period to start from"},
    {"txtSoil", "The soil water to start with"},
    {"txtIndex", "The index to start with"},
    {"txtEarly", "The earliest period/day"},
    {"TxtValue", "The rainfall to start the season"},
    {"txtPeriods", "The periods of the rainfall total"},
    {"cboFrom", "The column of starting periods"},
    {"txtSurplus", "The surplus water"},
    {"txtDrop", "The drop in index"},
    {"txtNoPeriods", "The periods of the drop in index"},
    {"txtCoeff0", "The rainfall efficiency"},
    {"TxtLimit0", "The rainfall efficiency"},
    {"txtCoeff1", "The rainfall efficiency"},
    {"TxtLimit1", "The rainfall efficiency"},
};
// Those of the options in use only.
constexpr TypedEntry kIntoEntry = {"txtInto", "The columns to save into"};
constexpr TypedEntry kIrrigationEntry = {"cboIrrig", "The column for the irrigation parameters"};

// Gives the first refusal found, or nothing when the entries may go into the command. Text left
// behind in the save or irrigation box does not block OK while its tick box is off.
std::optional<CommandOutcome> TypedEntryProblem(const ControlValues& v) {
  auto problem = [&](const TypedEntry& entry) -> std::optional<CommandOutcome> {
    if (auto message = TypedTextProblem(v.Text(entry.control), entry.what))
      return CommandOutcome::Refuse(*message).FocusOn(std::string(entry.control));
    return std::nullopt;
  };
  for (const TypedEntry& entry : kTypedEntries)
    if (auto refusal = problem(entry)) return refusal;
  if (v.Ticked("chkSave"))
    if (auto refusal = problem(kIntoEntry)) return refusal;
  if (v.Ticked("chkIrrigation"))
    if (auto refusal = problem(kIrrigationEntry)) return refusal;
  return std::nullopt;
}

// How the season starts, from the Starting/Continuation tab.
std::string StartOptions(const ControlValues& v) {
  std::string options;
  // Each filled box becomes an option of its own, so a rainfall period of 1 and a soil water of 0,
  // with the other two boxes blank, give ";STArt 1;SOIl 0".
  if (v.Ticked("optCond")) {
    for (const auto& [option, box] : {std::pair{";STArt ", "txtSta"}, std::pair{";FROm ", "txtFrom"},
                                      std::pair{";SOIl ", "txtSoil"}, std::pair{";INDex ", "txtIndex"}})
      if (!Blank(v.Text(box))) options += option + v.Text(box);
  }
  if (!v.Ticked("optStart")) return options;
  const std::string early = Blank(v.Text("txtEarly")) ? std::string("1") : v.Text("txtEarly");
  // A fixed start takes the column of starting periods when one is named, and the typed period
  // otherwise. It returns at once because the rainfall value and its periods have no part in it.
  if (v.Ticked("optTotal", kCropFixed)) {
    const std::string& from = v.Text("cboFrom");
    return options + ";STArt " + (Blank(from) ? early : NameFromListItem(from));
  }
  options += ";STArt " + early;
  // The typed sign comes off first, and a minus is put back for a fraction alone. So 0.5 and -0.5
  // both end as ";STArt 1 -0.5 1", without a doubled sign.
  const std::string_view value = conv::TrimBlanks(conv::TypedNumberSign(v.Text("TxtValue")).rest);
  // The numbers after STArt are told apart by position, so without a rainfall value the periods
  // are left out too; they would otherwise stand where the value belongs.
  if (value.empty()) return options;
  // A fraction of the evaporation reaches the server as a negative number.
  options += std::string(" ") + (v.Ticked("optTotal", kCropFraction) ? "-" : "") + std::string(value);
  if (!v.Text("txtPeriods").empty()) options += " " + v.Text("txtPeriods");
  return options;
}

// The options after the columns: ";EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3". The boxes go as
// typed, for the server to read (the periods of the drop as the form read them).
std::string CropOptions(const ControlValues& v) {
  std::string options = ";EVAp " + NameFromListItem(v.Text("cboEvap"));
  options += ";COEffs " + NameFromListItem(v.Text("cboCoeffs"));
  const std::string_view capacity = conv::TrimBlanks(v.Text("txtCapacity"));
  // The comparison is on the text: "60", the box's opening value, adds no option, while "60.0" is
  // sent as typed.
  if (!capacity.empty() && capacity != "60") options += ";CAPacity " + std::string(capacity);
  if (v.Ticked("optAnalysis", 1) && !Blank(v.Text("txtPartial"))) options += ";PERiods " + v.Text("txtPartial");
  options += StartOptions(v);
  if (!Blank(v.Text("txtSurplus"))) {
    options += ";SURplus " + v.Text("txtSurplus");
    // Surplus, drop and periods are positional as well, hence the nesting: a blank drop also
    // leaves out the periods. With 100, 3 and 1 the option is ";SURplus 100 3"; with 2 periods it
    // is ";SURplus 100 3 2".
    if (!Blank(v.Text("txtDrop"))) {
      options += " " + v.Text("txtDrop");
      if (!Blank(v.Text("txtNoPeriods")) && conv::TypedValue(v.Text("txtNoPeriods")).value_or(0) > 1)
        options += " " + v.Text("txtNoPeriods");
    }
  }
  if (v.Ticked("chkIrrigation") && !Blank(v.Text("cboIrrig"))) options += ";RES " + NameFromListItem(v.Text("cboIrrig"));
  if (v.Ticked("chkIndexChange")) options += ";CHA";
  // A coefficient counts only together with its limit, and the second pair only after a complete
  // first one, so EFF is followed by two numbers or four.
  auto pair = [&](int i) { return !Blank(v.Text("txtCoeff", i)) && !Blank(v.Text("TxtLimit", i)); };
  if (pair(0)) {
    options += ";EFF " + v.Text("txtCoeff", 0) + " " + v.Text("TxtLimit", 0);
    if (pair(1)) options += " " + v.Text("txtCoeff", 1) + " " + v.Text("TxtLimit", 1);
  }
  return options;
}

// The lines that plot the saved index against the periods (or the years), or the refusal.
CommandOutcome GraphLines(const ControlValues& v, const WorksheetView& ws) {
  const std::string& into = v.Text("txtInto");
  // An edited preview skips the checks of the entries; the graphs still name these.
  if (auto refused = TypedRefusal(v.Text("txtData"), "The rainfall data", "txtData")) return *refused;
  if (auto refused = TypedRefusal(into, kIntoEntry.what, kIntoEntry.control)) return *refused;
  const std::vector<std::string> years = ElementNames(v.Text("txtData"));
  const std::vector<std::string> columns = ElementNames(into);
  // The first rainfall column stands for all the years here: its length sets the period axis and
  // the numbers entered for "Period".
  const std::int32_t length =
      years.empty() ? 0 : WsGetElementLength(ws, kColumns, ElementNumberFromReference(ws, years.front()));
  // The x column avoids the results and the irrigation parameters the command may write first.
  std::string avoid = into;
  if (v.Ticked("chkIrrigation")) avoid += " " + ElementFromListItem(v.Text("cboIrrig"));
  const std::string x = WorkingColumn(ws, WithNewNameColumns(ws, avoid));
  if (x.empty()) return CommandOutcome::Refuse(std::string(kCropNoXColumn), BoxStyle::kInformation);
  const std::string periods = ";xax 0 " + conv::Str(length);
  // The column is entered only when the worksheet has no "Period" yet. The count is written with
  // to_string because conv::Str puts a blank before the number, which would come between the
  // bracket and the 36 of "(1]36)".
  const std::string periodLine = WsGetColumnNoFromName(ws, "Period") == 0
                                     ? "ENTer " + x + ";data (1]" + std::to_string(length) + "):name " + x + " 'Period'" + kCrLf
                                     : std::string();
  const std::string name = NameFromListItem(into);
  auto line = [](const std::string& column, int number) { return "LINe " + column + " 1 1 " + conv::Str(number) + kCrLf; };
  const auto n = static_cast<std::int32_t>(years.size());
  const auto m = static_cast<std::int32_t>(columns.size());
  // The one index column these graphs go against: the years for one saved column of several years.
  if (auto refused = IndexColumnRefusal(ws, into, n != 1 && m == 1 ? "Year" : "Period", kIntoEntry.control))
    return *refused;
  if (n == 1) return CommandOutcome::Send(periodLine + line(name, 64) + "PLOt " + name + " 'Period" + kGraphAxes + periods + kCrLf);
  // One column saved from several years holds one value a year, so it is plotted against "Year"
  // and the period axis is left off.
  if (m == 1) {
    std::string lines;
    if (WsGetColumnNoFromName(ws, "Year") == 0)
      lines = "ENTer " + x + ";data (1]" + std::to_string(n) + "):name " + x + " 'Year" + kCrLf;
    return CommandOutcome::Send(lines + line(name, 64) + "PLOt " + name + " 'Year" + kGraphAxes + kCrLf);
  }
  std::string lines = periodLine;
  // Separate graphs pair each LINe with its own PLOt. Combined ones need every LINe first and then
  // a single PLOt over the whole list. The numbers count up from 64, so three columns get 64, 65
  // and 66.
  if (v.Ticked("OptGraph", kCropSeparate)) {
    for (int i = 0; i < m; ++i)
      lines += line(columns[static_cast<std::size_t>(i)], i + 64) + "PLOt " + columns[static_cast<std::size_t>(i)] +
               " 'Period" + kGraphAxes + periods + kCrLf;
  } else if (v.Ticked("OptGraph", kCropCombined)) {
    for (int i = 0; i < m; ++i) lines += line(columns[static_cast<std::size_t>(i)], i + 64);
    lines += "PLOt " + name + " 'Period" + kGraphAxes + periods + kCrLf;
  } else {
    // The list goes between double quotes in the macro call, so its text is checked for that use
    // first.
    if (auto problem = QuotedTextProblem(into, "The columns to save into"))
      return CommandOutcome::Refuse(*problem).FocusOn("txtInto");
    lines += "@cromplot \"" + into + "\" " + conv::Str(length);
  }
  return CommandOutcome::Send(std::move(lines));
}

}  // namespace

std::int32_t CropYears(const ControlValues& v) { return CountElements(v.Text("txtData")); }

bool CropOkEnabled(const ControlValues& v) {
  return CropYears(v) > 0 && !Blank(v.Text("cboCoeffs")) && !Blank(v.Text("cboEvap")) && !Blank(v.Text("txtCapacity"));
}

bool CropSavesEachYear(const ControlValues& v) {
  return v.Ticked("chkSave") && CropYears(v) > 1 && !v.Ticked("Optsave", 1);
}

bool CropSavesOneYear(const ControlValues& v) { return v.Ticked("chkSave") && CropYears(v) <= 1; }

// With 30 years this gives 30 when all results are saved and 1 for the final values; with one year
// it gives 1 whichever option is chosen, and with none it gives 0.
std::int32_t CropIntoCount(const ControlValues& v) {
  if (!v.Ticked("chkSave")) return 0;
  return CropSavesEachYear(v) || CropYears(v) <= 1 ? CropYears(v) : 1;
}

// Hands back the capacity as typed, not a reformatted number: soil water of 80 over a capacity of
// "60" becomes "60". An equal value stands, and a capacity that is blank, zero or no number sets
// no limit.
std::optional<std::string> CropSoilWithinCapacity(const ControlValues& v) {
  const double capacity = conv::TypedValue(v.Text("txtCapacity")).value_or(0);
  if (capacity > 0 && conv::TypedValue(v.Text("txtSoil")).value_or(0) > capacity) return v.Text("txtCapacity");
  return std::nullopt;
}

CommandOutcome CropCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // Judged by the columns named in the box rather than by the save option, because this decides
  // whether one CROp line is enough.
  const bool savesIntoSeveral = v.Ticked("chkSave") && CountElements(v.Text("txtInto")) > 1;
  std::string text;
  std::string preview = v.Text("txtPreview");
  if (!preview.empty()) {
    // The edited CROp line, as it stands; the irrigation parameters are not written.
    if (auto problem = CommandPreviewProblem(preview)) return CommandOutcome::Refuse(*problem).FocusOn("txtPreview");
    text = preview + kCrLf;
  } else {
    if (Blank(v.Text("cboEvap"))) return Refusal(kCropNoEvaporation, "cboEvap");
    if (Blank(v.Text("cboCoeffs"))) return Refusal(kCropNoCoefficients, "cboCoeffs");
    if (auto problem = TypedEntryProblem(v)) return *problem;
    // The parameters must reach the server before the CROp line, whose RES option names their
    // column.
    if (CropIrrigationWritten(v)) {
      CommandOutcome irrigation = CropIrrigationLines(v);
      if (irrigation.Refused()) return irrigation;
      text = std::move(irrigation.text);
    }
    const std::string options = CropOptions(v);
    if (savesIntoSeveral) {
      const std::vector<std::string> years = ElementNames(v.Text("txtData"));
      const std::vector<std::string> columns = ElementNames(v.Text("txtInto"));
      // Years and columns are paired by position in the loop below, so unequal counts have to be
      // refused before the columns are indexed.
      if (years.size() != columns.size()) return Refusal(kCropIntoCounts, "txtInto");
      for (std::size_t i = 0; i < years.size(); ++i)
        text += "CROp " + years[i] + ";INTo " + columns[i] + options + kCrLf;
    } else {
      std::string line = "CROp " + NameFromListItem(v.Text("txtData"));
      if (v.Ticked("chkSave") && !Blank(v.Text("txtInto"))) line += ";INTo " + NameFromListItem(v.Text("txtInto"));
      // The preview is taken before the irrigation lines are joined on, so the box shows the CROp
      // line alone.
      preview = line + options;
      text += preview + kCrLf;
    }
  }
  // This holds for an edited preview as well: the graphs follow the save boxes, not the INTo of
  // the text typed there.
  const bool graphs = v.Ticked("chkSave") && v.Ticked("ChkGraph") && CountElements(v.Text("txtInto")) > 0;
  if (graphs) {
    CommandOutcome lines = GraphLines(v, in.worksheet);
    if (lines.Refused()) return lines;
    text += lines.text;
  }
  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  // Results saved into several columns are not recalled.
  if (!savesIntoSeveral) outcome.Previewing(std::move(preview));
  if (v.Ticked("chkSave") && !Blank(v.Text("txtInto"))) outcome.ScrollTo(v.Text("txtInto"));
  // The command gave a fraction of the evaporation its sign; the box shows the value without it.
  if (const conv::TypedSign shown = conv::TypedNumberSign(v.Text("TxtValue")); shown.negative)
    outcome.SetAfterSending("TxtValue", std::string(conv::TrimBlanks(shown.rest)));
  return outcome;
}

}  // namespace tolvar::dialogues::climatic
