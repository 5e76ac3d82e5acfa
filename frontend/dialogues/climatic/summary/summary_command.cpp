#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/summary/summary_command.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>
#include <vector>

#include "frontend/dialogues/support/model/column_names.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::climatic {
namespace {

using conv::TrimBlanks;

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// How a refusal names the value box of a proportion or a percentile.
std::string SummaryValueBox(std::string_view statistic) { return "The value of the " + conv::AsciiLower(statistic); }

// The starting or ending day in the box: a day number from 1 to 366 (any other number is
// dropped), or a column of one day a year, as its reference.
std::variant<std::string, CommandOutcome> DayOption(const ControlValues& v, const std::string& box,
                                                    std::string_view what) {
  const std::string day = Trimmed(v.Text(box));
  if (day.empty()) return std::string();
  if (conv::IsNumeric(day)) {
    const std::optional<double> value = conv::ParseNumber(day);
    // A day outside the year is refused, never dropped without a word (a summary of the whole year).
    if (!value || *value < 1 || *value > 366) return CommandOutcome::Refuse(SummaryDayRangeMessage(what)).FocusOn(box);
    // Read here, so a decimal comma is written "."; a number of digits and a point as typed.
    return ui::NumberAsRead(day);
  }
  const std::string column = ElementFromListItem(day);
  if (auto refused = TypedRefusal(column, what, box)) return *refused;
  return column;
}

// "nam <column> '<name>" for each level, seven a line; fewer columns than levels name fewer.
std::string LevelNameLines(std::string_view into, const std::vector<std::string>& names) {
  std::string text;
  std::int32_t position = 1;
  ElementCursor cursor;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string column = NextElementName(into, position, cursor);
    if (column.empty()) break;
    if (i % 7 != 0) text += ":";
    text += "nam " + column + " '" + names[i];
    if (i % 7 == 6) text += kCrLf;
  }
  return text;
}

// The plot lines of annual values (ChkGraph): the time series with its reference lines at the
// mean and one and two standard deviations, stem and leaf, box plot, histogram.
std::variant<std::string, CommandOutcome> PlotLines(const CommandInputs& in, std::int32_t n, int s) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string& into = v.Text("txtInto");
  // The working columns keep off the results, those of new names included.
  const std::string results = WithNewNameColumns(ws, into);
  std::string text;
  if (v.Ticked("chkGraphType", 0)) {
    if (auto refused = IndexColumnRefusal(ws, into, "Year", "txtInto")) return *refused;
    std::string year;
    if (const std::int32_t column = WsGetColumnNoFromName(ws, "Year"); column > 0) {
      // A column named Year of another length is no year index: writing years into it would
      // lose its values.
      const std::int32_t length = WsGetElementLength(ws, kColumns, column);
      if (length != n) return CommandOutcome::Refuse(SummaryYearColumnMessage(length, n)).FocusOn("txtData");
    } else {
      year = WorkingColumn(ws, results);
      if (year.empty()) return CommandOutcome::Refuse(std::string(kSummaryNoYearColumnMessage));
      text += "name " + year + " 'Year:enter 'Year;data (1]" + std::to_string(n) + ")" + std::string(kCrLf);
    }
    text += "line " + into + " 1 1 67" + std::string(kCrLf);
    text += "sym " + into + " 1 1 67" + std::string(kCrLf);
    const std::string r = WorkingColumn(ws, results + " " + year, Turn::kHighestFirst);
    std::string string, reference;
    if (!r.empty()) {
      text += r + "(3)=mea(" + into + "):" + r + "(5)=sde(" + into + ")" + std::string(kCrLf);
      text += r + "(1)=" + r + "(3)-2*" + r + "(5):" + r + "(2)=" + r + "(3)-" + r + "(5)" + std::string(kCrLf);
      text += r + "(4)=" + r + "(3)+" + r + "(5):" + r + "(5)=" + r + "(3)+2*" + r + "(5)" + std::string(kCrLf);
      string = ElementFromListItem(NextFreeElement(ws, kStrings));
      if (!string.empty()) text += "par 9 " + r + ";ele 3:enter " + string + ";data %p9" + std::string(kCrLf);
      reference = ";href " + r;
    }
    // The title: the statistic of the data (totals to counts), and the factor's level.
    std::string title;
    if (s <= 5) title = std::string(kSummaryStatistics[s].word) + "of " + v.Text("txtData");
    if (!TrimBlanks(v.Text("cboByFactor")).empty())
      title += " for " + v.Text("cboByFactor") + " = " + v.Text("cboByValue");
    if (auto problem = QuotedTextProblem(title, "The plot's title")) {
      // The box whose text the title cannot carry.
      std::string box;
      ui::ForEachName("txtData|cboByFactor|cboByValue", [&](std::string_view name) {
        if (box.empty() && QuotedTextProblem(v.Text(name), "")) box = name;
      });
      return CommandOutcome::Refuse(*problem).FocusOn(box);
    }
    const std::string titleOption = title.empty() ? std::string() : ";tit \"" + title + "\"";
    text += "plot " + into + string + "'Year';nol" + reference + titleOption + std::string(kCrLf);
    if (!year.empty() || !r.empty()) text += RemovalKeepingNames(ws, "rem ", year + r) + std::string(kCrLf);
    if (!string.empty()) text += "rem " + string + std::string(kCrLf);
  }
  if (v.Ticked("chkGraphType", 1)) text += "stem " + into + std::string(kCrLf);
  if (v.Ticked("chkGraphType", 2)) text += "box " + into + std::string(kCrLf);
  if (v.Ticked("chkGraphType", 3) && n > 10) text += "hist " + into + std::string(kCrLf);
  return text;
}

// The server's form of the new worksheet's file: a refusal when there is none.
std::variant<std::string, CommandOutcome> NewWorksheetPath(const CommandInputs& in, const std::string& typed) {
  try {
    std::string path = in.program.serverPathName ? in.program.serverPathName(typed) : typed;
    if (path.empty())
      return CommandOutcome::Refuse("The folder of the new worksheet " + typed + " does not exist")
          .FocusOn("txtImportFile");
    if (auto refused = TypedRefusal(path, "The new worksheet's file name", "txtImportFile")) return *refused;
    return path;
  } catch (const std::runtime_error& error) {
    return CommandOutcome::Refuse(error.what()).FocusOn("txtImportFile");
  }
}

// The options that restrict the values summarised (";RES low high") and refuse years with too
// many missing (";NOMiss n"), as ticked and typed.
std::variant<std::string, CommandOutcome> RestrictAndMissingOptions(const ControlValues& v) {
  std::string restrict;
  if (v.Ticked("chkRestrict") && !v.Text("txtRestrictBegin").empty()) {
    auto low = TypedPiece(v.Text("txtRestrictBegin"), "The lower limit", "txtRestrictBegin");
    if (auto* refused = std::get_if<CommandOutcome>(&low)) return *refused;
    auto high = TypedPiece(v.Text("txtRestrictEnd"), "The upper limit", "txtRestrictEnd");
    if (auto* refused = std::get_if<CommandOutcome>(&high)) return *refused;
    restrict = ";RES " + std::get<std::string>(low) + " " + std::get<std::string>(high);
  }
  std::string noMissing;
  if (v.Ticked("chkMiss") && !v.Text("txtNomiss").empty()) {
    auto typed = TypedPiece(v.Text("txtNomiss"), "The maximum number missing", "txtNomiss");
    if (auto* refused = std::get_if<CommandOutcome>(&typed)) return *refused;
    if (conv::ParseNumber(std::get<std::string>(typed)).value_or(0) > 0)
      noMissing = ";NOMiss " + std::get<std::string>(typed);
  }
  return restrict + noMissing;
}

// The work file of a summary that comes back transposed, in the private temporary folder.
std::variant<std::string, CommandOutcome> PrivateWorkFile(const CommandInputs& in) {
  if (!in.program.privateWorkFile)
    return CommandOutcome::Refuse("There is no private temporary folder for the work file");
  std::string work;
  try {
    work = in.program.privateWorkFile(std::string(kSummaryWorkFile));
  } catch (const std::runtime_error& error) {
    return CommandOutcome::Refuse(error.what());
  }
  if (work.empty()) return CommandOutcome::Refuse("There is no private temporary folder for the work file");
  return work;
}

// The lines that keep the current worksheet, create the work worksheet for `n` data columns and
// `levels` levels, and open the current worksheet again.
std::variant<std::string, CommandOutcome> WorkWorksheetLines(const CommandInputs& in, const std::string& work,
                                                             std::int32_t n, std::int32_t levels) {
  std::string current = in.program.currentWorksheet;
  if (in.program.serverPathName && !current.empty()) {
    try {
      current = in.program.serverPathName(current);
    } catch (const std::runtime_error& error) {
      return CommandOutcome::Refuse(error.what());
    }
  }
  std::string text = "par 0;miss\r\nCLO;KEEP\r\n";
  text += "CREate @" + work + ";COL " + conv::Str(n < 50 ? 100 : 127) + " " +
          conv::Str(std::max({n, levels, std::int32_t{50}})) + ";miss %p0\r\n";
  text += "\r\n";
  text += "OPEn @" + current + ":ded on\r\n";
  return text;
}

bool NewWorksheetExists(const CommandInputs& in, const std::string& typed) {
  if (!in.program.fileExists) return false;
  if (in.program.fileExists(typed)) return true;
  const std::size_t slash = typed.find_last_of('/');
  const bool hasExtension = typed.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
  return !hasExtension && in.program.fileExists(typed + ".wor");
}

}  // namespace

int SummaryStatisticIndex(const ControlValues& v) {
  for (int s = 0; s < static_cast<int>(std::size(kSummaryStatistics)); ++s)
    if (v.Ticked("optSummary", s)) return s;
  return 0;
}

bool SummaryIsAnnual(const ControlValues& v) {
  return TrimBlanks(v.Text("cboByFactor")).empty() || v.Ticked("chkFor");
}

std::string SummaryYearColumnMessage(std::int32_t length, std::int32_t years) {
  return "The column named Year holds " + std::to_string(length) + " values, not one for each of the " +
         std::to_string(years) + " years.\r\nRename or remove it before plotting the annual summary.";
}

std::string SummaryReplaceQuestion(std::string_view file) {
  return "The worksheet " + std::string(file) + " already exists. Do you want to replace it with the summary?";
}

std::vector<std::string> ColumnNamesOutside(const WorksheetView& ws, std::string_view list) {
  std::vector<std::string> names;
  for (std::int32_t c = 1; c <= WsGetElementCapacity(ws, kColumns); ++c) {
    std::string name = WsGetColumnName(ws, c);
    if (!name.empty() && !IsElementInList(list, "X" + std::to_string(c))) names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> SummaryLevelNames(const std::vector<std::string>& labels, std::string_view suffix,
                                           const std::vector<std::string>& taken) {
  std::set<std::string> used;
  for (const std::string& name : taken) used.insert(conv::AsciiUpper(name));
  const std::size_t room = kColumnNameLength > suffix.size() ? kColumnNameLength - suffix.size() : 0;
  std::vector<std::string> names;
  for (const std::string& label : labels) {
    std::string stem;
    for (const char c : label) stem += ColumnNameProblem(std::string_view(&c, 1)) ? '_' : c;
    stem.resize(std::min(stem.size(), room));
    std::string name = stem + std::string(suffix);
    for (int number = 2; used.contains(conv::AsciiUpper(name)); ++number) {
      const std::string digits = std::to_string(number);
      name = stem.substr(0, room > digits.size() ? room - digits.size() : 0) + digits + std::string(suffix);
    }
    used.insert(conv::AsciiUpper(name));
    names.push_back(std::move(name));
  }
  return names;
}

SummaryOutputColumns ProposeSummaryColumns(const ControlValues& v, const WorksheetView& ws) {
  const bool annual = SummaryIsAnnual(v);
  const std::string_view word = kSummaryStatistics[SummaryStatisticIndex(v)].word;
  const std::int32_t n = CountElements(v.Text("txtData"));
  const std::string factor = Trimmed(v.Text("cboByFactor"));
  const std::int32_t k = factor.empty() ? 0 : FactorLevels(ws, factor).value_or(0);
  const bool byPeriod = v.Ticked("OptTranspose", 1);
  SummaryOutputColumns out;
  if (annual || v.Ticked("optWs", 0)) {
    if (annual && n > 0) {
      out.into = FreeElementList(ws, kColumns, 1);
      if (out.into.empty()) {
        out.tip = std::string(kSummaryNotEnoughColumnsTip);
        return out;
      }
      out.tip = v.Ticked("chkFor") ? out.into + " will contain the " + std::string(word) + " for level " +
                                         v.Text("cboByValue") + " of the factor " + v.Text("cboByFactor")
                                   : out.into + " will contain the annual " + std::string(word);
      return out;
    }
    const std::int32_t count = byPeriod ? k : n;
    out.into = FreeElementList(ws, kColumns, count);
    out.tip = byPeriod ? out.into + " will each contain the summary for a single period. Columns will be of length " +
                             std::to_string(n) + " i.e. the number of years analysed."
                       : out.into + " will each contain the summary for a single year, i.e. columns of length " +
                             std::to_string(k) + " in this case.";
    if (out.into.empty() && count > 0) out.tip = std::string(kSummaryNotEnoughColumnsTip);
    return out;
  }
  const std::int32_t count = byPeriod ? k : n;
  out.tip = byPeriod ? "Output columns will each contain the summary for a single period. Columns will be of length " +
                           std::to_string(n) + " i.e. the number of years analysed."
                     : "Output columns will each contain the summary for a single year , i.e. columns of length " +
                           std::to_string(k) + " in this case.";
  out.into = count > 0 ? "X1-X" + std::to_string(count) : std::string();
  return out;
}

namespace {

// The name of the column that holds one level's summary: the level's label with the statistic's
// suffix, unlike the names of the columns outside it (none in a new worksheet).
std::string OneLevelNameLines(const WorksheetView& ws, const std::string& result,
                              const std::vector<std::string>& labels, std::int32_t level, std::string_view suffix,
                              bool toNew) {
  const std::vector<std::string> taken = toNew ? std::vector<std::string>() : ColumnNamesOutside(ws, result);
  const std::string label =
      static_cast<std::size_t>(level) <= labels.size() ? labels[static_cast<std::size_t>(level - 1)] : std::string();
  return "restore:warn off\r\nname " + result + " '" + SummaryLevelNames({label}, suffix, taken).front() + "\r\n\r\n";
}

}  // namespace

CommandOutcome SummaryCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string& data = v.Text("txtData");
  if (TrimBlanks(data).empty()) return CommandOutcome::Refuse(std::string(kSummaryNoDataMessage)).FocusOn("txtData");
  if (auto refused = TypedRefusal(data, "The data columns", "txtData")) return *refused;
  const std::int32_t n = CountElements(data);
  const std::string& txtInto = v.Text("txtInto");
  if (txtInto.empty()) return CommandOutcome::Refuse(std::string(kSummaryNoColumnsMessage)).FocusOn("txtInto");
  if (auto refused = TypedRefusal(txtInto, "The columns to summarise into", "txtInto")) return *refused;

  // The factor and its number of levels.
  const std::string& factor = v.Text("cboByFactor");
  std::int32_t levels = 0;
  if (!factor.empty()) {
    if (auto refused = TypedRefusal(factor, "The factor", "cboByFactor")) return *refused;
    const std::int32_t column = ElementNumberFromReference(ws, ElementFromListItem(Trimmed(factor)));
    levels = WsGetElementDf(ws, kColumns, column) + 1;
    if (levels < 2) return CommandOutcome::Refuse(std::string(kSummaryNoFactorMessage)).FocusOn("cboByFactor");
  }
  const bool byPeriod = v.Ticked("OptTranspose", 1);
  const bool toNew = v.Ticked("optWs", 1);
  std::string newFile;  // the new worksheet as typed
  std::string newPath;  // and in the server's form
  if (toNew) {
    newFile = Trimmed(v.Text("txtImportFile"));
    if (newFile.empty()) return CommandOutcome::Refuse(std::string(kSummaryNoNewFileMessage)).FocusOn("txtImportFile");
    auto path = NewWorksheetPath(in, newFile);
    if (auto* refused = std::get_if<CommandOutcome>(&path)) return *refused;
    newPath = std::get<std::string>(path);
  }

  // The statistic, with its value for a proportion or a percentile.
  const int s = SummaryStatisticIndex(v);
  const std::string_view word = kSummaryStatistics[s].word;
  const bool withValue = s >= kSummaryProportion;
  std::string value;
  if (withValue) {
    // A proportion or percentile without its value would send a STAts line with no statistic.
    if (TrimBlanks(v.Text("txtPercentiles")).empty())
      return CommandOutcome::Refuse(SummaryNoValueMessage(kSummaryStatistics[s].caption)).FocusOn("txtPercentiles");
    auto typed = TypedPiece(v.Text("txtPercentiles"), SummaryValueBox(kSummaryStatistics[s].caption), "txtPercentiles");
    if (auto* refused = std::get_if<CommandOutcome>(&typed)) return *refused;
    value = std::get<std::string>(typed);
  }
  const std::string_view suffix = kSummaryStatistics[s].suffix;

  // One level of the factor, by its position.
  const bool oneLevel = !factor.empty() && v.Ticked("chkFor");
  std::int32_t level = 0;
  if (oneLevel) {
    if (auto refused = RefuseFirstEmpty(v, "cboByValue", kSummaryNoLevelMessage)) return *refused;
    level = LevelNumber(ws, ElementFromListItem(Trimmed(factor)), v.Text("cboByValue"));
    if (level < 1) return CommandOutcome::Refuse(std::string(kSummaryNoLevelMessage)).FocusOn("cboByValue");
  }
  auto from = DayOption(v, "cboStartDay", "The starting day");
  if (auto* refused = std::get_if<CommandOutcome>(&from)) return *refused;
  auto to = DayOption(v, "cboEndDay", "The ending day");
  if (auto* refused = std::get_if<CommandOutcome>(&to)) return *refused;
  auto limits = RestrictAndMissingOptions(v);
  if (auto* refused = std::get_if<CommandOutcome>(&limits)) return *refused;

  // The plots of annual values; refused before any work file is made.
  std::string plots;
  if (v.Ticked("ChkGraph")) {
    auto lines = PlotLines(in, n, s);
    if (auto* refused = std::get_if<CommandOutcome>(&lines)) return *refused;
    plots = std::get<std::string>(lines);
  }

  // The level names: the labels of the factor's label column.
  const std::int32_t factorColumn = factor.empty() ? 0 : ElementNumberFromReference(ws, ElementFromListItem(Trimmed(factor)));
  const bool labelled = factorColumn > 0 && WsGetElementLabel(ws, kColumns, factorColumn) > 0;
  const std::vector<std::string> labels =
      labelled ? FactorLevelLabels(ws, ElementFromListItem(Trimmed(factor))) : std::vector<std::string>();

  // The work worksheet: a file of its own in the private temporary folder, when the summary
  // comes back transposed; the new worksheet itself when it takes the summary by year.
  std::string work;
  if (byPeriod) {
    auto file = PrivateWorkFile(in);
    if (auto* refused = std::get_if<CommandOutcome>(&file)) return *refused;
    work = std::get<std::string>(file);
  } else if (toNew) {
    work = newPath;
  }

  std::string text;
  std::string into = txtInto;
  if (!work.empty()) {
    auto opening = WorkWorksheetLines(in, work, n, levels);
    if (auto* refused = std::get_if<CommandOutcome>(&opening)) return *refused;
    text += std::get<std::string>(opening);
    into = "x1-x" + std::to_string(n);
  }

  text += "STAts " + data;
  text += ";" + std::string(word) + (withValue ? " " + value : std::string()) + " " + into;
  std::string names;
  if (!factor.empty() && !TrimBlanks(factor).empty() && !oneLevel) {
    text += ";BY " + NameFromListItem(factor);
    if (labelled && byPeriod) {
      const std::vector<std::string> taken = toNew ? std::vector<std::string>() : ColumnNamesOutside(ws, txtInto);
      names = "restore:warn off\r\n" + LevelNameLines(txtInto, SummaryLevelNames(labels, suffix, taken)) + "\r\n";
    }
  }
  if (oneLevel) {
    text += ";FOR " + NameFromListItem(factor) + " " + std::to_string(level);
    // The column the level's summary ends in: brought back transposed, that is the result box's
    // one column, never the work worksheet's columns it came from.
    if (labelled) names = OneLevelNameLines(ws, byPeriod ? txtInto : into, labels, level, suffix, toNew);
  }
  if (!std::get<std::string>(from).empty()) text += ";FROm " + std::get<std::string>(from);
  if (!std::get<std::string>(to).empty()) text += ";TO " + std::get<std::string>(to);
  text += std::get<std::string>(limits);
  if (!work.empty()) text += ";FILe @" + work;
  text += kCrLf;

  if (!work.empty()) {
    if (toNew) {
      text += "OPEn @" + work + ":DED on\r\n";
      if (byPeriod) {
        text += "CRE @" + newPath + ";like @" + work + "\r\n\r\n";
        text += "INPut @" + work + " x1-x" + std::to_string(n) + ";tra;into " + txtInto + "\r\n";
      }
    } else {
      text += "INPut @" + work + " " + into + ";tra;into " + txtInto + "\r\n";
    }
  }
  text += names + plots;

  CommandOutcome outcome = CommandOutcome::Send(std::move(text)).ScrollTo(txtInto);
  if (toNew && NewWorksheetExists(in, newFile)) outcome.Ask(SummaryReplaceQuestion(newFile));
  return outcome;
}

}  // namespace tolvar::dialogues::climatic
