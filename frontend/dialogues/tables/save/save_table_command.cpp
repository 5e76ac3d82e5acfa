/*
 * Turns the save dialogue's values and the table engine into one text of server commands, or into
 * a refusal. SaveTableCommand checks the window and the target file, has SaveWorksheetOf copy the
 * needed facts of the current worksheet, and passes both on to BuildScript through
 * SaveTableScript. BuildScript fills a Script, which hands out target columns in order and keeps
 * the first refusal. The order in which columns are taken decides what each target holds, so the
 * steps cannot be swapped freely. For a new worksheet, the commands that create it are put in
 * front of the finished columns.
 */
#include "frontend/dialogues/tables/save/save_table_command.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/dialogues/support/model/server_file.h"
#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/command_text_checks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr std::string_view kEnd = "\r\n";

// The column a factor came from, or 0 when its key is no column number.
std::int32_t SourceColumn(const TablesBackend& engine, std::int32_t factor) {
  std::int32_t column = 0;
  return tolvar::tables::ParseWholeNumber(engine.GetOriginalFactor(factor), column) && column > 0 ? column : 0;
}

std::string Digits(std::int64_t n) { return std::to_string(n); }

// Why a text taken from the worksheet or the table cannot go into the script, or nothing.
std::optional<std::string> ScriptTextProblem(std::string_view text, std::string_view what, bool name) {
  // A colon separates commands on a line and a semicolon starts a subcommand, so either one inside
  // a text would change the command around it. A line break would end it early. An apostrophe
  // matters only for names, which are written after an opening apostrophe; labels stand on lines
  // of their own.
  for (const char c : text) {
    // Where char is signed, bytes above 127 are negative and would pass for control characters in
    // the test below, so accented letters would be refused.
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return std::string(what) + " cannot be saved: it holds a line break or another control character";
    if (c == ':' || c == ';') return std::string(what) + " cannot be saved: it holds \":\" or \";\"";
    if (name && c == '\'') return std::string(what) + " cannot be saved: it holds an apostrophe";
  }
  return std::nullopt;
}

// Builds the text; the first refusal stops it.
class Script {
 public:
  // The engine and the worksheet facts are held by reference and must outlive the Script; the
  // target list is its own copy.
  Script(TablesBackend& engine, const SaveWorksheet& ws, std::string targetList)
      : engine_(engine), ws_(ws), targets_(std::move(targetList)) {}

  std::string refusal;
  std::string focus;  // the box the refusal is about ("" for none)
  std::string text = "restore:comm off\r\n";

  bool Ok() const { return refusal.empty(); }
  void Refuse(std::string message, std::string box = {}) {
    // Later refusals are dropped, because they often follow from the first one and would hide its
    // cause.
    if (!refusal.empty()) return;
    refusal = std::move(message);
    focus = std::move(box);
  }
  CommandOutcome Refusal() const {
    CommandOutcome outcome = CommandOutcome::Refuse(refusal);
    if (!focus.empty()) outcome.FocusOn(focus);
    return outcome;
  }

  // The next target column ("X12"); "" and a refusal when the list has run out.
  std::string NextTarget() {
    // position_ and cursor_ carry the place in the list from one call to the next, so each call
    // uses up a target. Call it once for each column written and keep the result.
    const std::string c = NextElementNameSecondary(targets_, position_, cursor_);
    if (c.empty()) Refuse(std::string(kInconsistentColumns), "txtInto");
    return c;
  }

  // An entry block of the column's values; levels add 1 (level numbers from 1).
  void Entry(const std::string& c, std::int32_t index, bool isData, std::int32_t dataIndex, std::int32_t colIndex,
             std::int32_t firstIndex) {
    // After a refusal, or without a target, nothing is written, so callers can go on without
    // checking each step.
    if (!Ok() || c.empty()) return;
    const auto values = engine_.GetTableOfOneColumn(index, isData, dataIndex, colIndex, firstIndex);
    if (!values) {
      Refuse(std::string(kInconsistentColumns));
      return;
    }
    text += "ent " + c + std::string(kEnd);
    // The engine numbers levels from 0 and the worksheet from 1, so a level 0 is written as 1.
    // Statistics (isData) go out unchanged.
    for (const tolvar::tables::TotalValue& v : *values) text += conv::Str(v.number + (isData ? 0 : 1)) + std::string(kEnd);
    // The empty line ends the block of values; without it the next command would be read as data.
    text += kEnd;
  }

  void Line(const std::string& line) {
    if (Ok()) text += line + std::string(kEnd);
  }

  // "L" and the label column, or the level count; from the table when the factor came from no
  // column.
  std::string LevelsItem(std::int32_t factor, bool useLabelColumn) const {
    // Tries the label column first, then the worksheet's level count, then the table's own. A
    // factor from a column with labels in L5 gives "fac X12 L5"; one with 3 levels and no labels
    // gives "fac X12 3".
    const std::int32_t k = SourceColumn(engine_, factor);
    const SaveWorksheet::Column* column = k > 0 ? ws_.Find(k) : nullptr;
    if (useLabelColumn && column && column->labelColumn > 0) return "L" + Digits(column->labelColumn);
    if (column && column->levels > 0) return Digits(column->levels);
    return Digits(engine_.Factors().at(static_cast<std::size_t>(factor)).NumLevels);
  }

 private:
  TablesBackend& engine_;
  const SaveWorksheet& ws_;
  std::string targets_;
  std::int32_t position_ = 1;
  ElementCursor cursor_;
};

// The server's form of a path, or a refusal.
std::optional<std::string> ServerForm(Script& script, const SaveWorksheet& ws, std::string_view path) {
  // Neither refusal here names a box, because the path may be the typed one or that of the current
  // worksheet. The caller adds the focus where there is a box to go to.
  const ServerFile file = ServerFileOf(path, ws.serverPathName);
  if (!file.problem.empty()) {
    script.Refuse(file.problem);
    return std::nullopt;
  }
  // The converted path is checked, since that is what goes into the command, while the message
  // shows the path as it was given.
  if (!conv::IsSafeForServer(file.path)) {
    script.Refuse("The file " + std::string(Trimmed(path)) +
                  " cannot be named in a command: its name holds characters that a command cannot carry");
    return std::nullopt;
  }
  return file.path;
}

// Declared ahead because SaveTableScript, outside the unnamed namespace, calls it before its
// definition.
CommandOutcome BuildScript(const ControlValues& v, TablesBackend& engine, const SaveWorksheet& ws);

}  // namespace

SaveWorksheet SaveWorksheetOf(const WorksheetView& worksheet, const TablesBackend& engine,
                              std::function<std::string(const std::string&)> serverPathName) {
  SaveWorksheet ws;
  ws.path = CurrentWorksheetName(worksheet);
  ws.columnLength = WsGetKindLength(worksheet, kColumns);
  ws.labelColumns = WsGetElementCapacity(worksheet, kLabelColumns);
  ws.labelLength = WsGetKindLength(worksheet, kLabelColumns);
  ws.freeLabelColumn = NextFreeElement(worksheet, kLabelColumns);
  ws.serverPathName = std::move(serverPathName);
  // The facts above are filled in even without a worksheet; only the columns of the factors need
  // one.
  if (!HasWorksheet(worksheet)) return ws;
  // The engine's last factor is left out, as in ShapeOf, so the factor numbers here agree with
  // those in BuildScript.
  for (std::int32_t factor = 0; factor < std::max(engine.numFactors - 1, 0); ++factor) {
    const std::int32_t k = SourceColumn(engine, factor);
    // A factor from no column, or from one beyond the worksheet, gets no entry. Find then returns
    // null for it and LevelsItem falls back on the table.
    if (k < 1 || k > WsGetElementCapacity(worksheet, kColumns)) continue;
    SaveWorksheet::Column column;
    column.name = WsGetColumnName(worksheet, k);
    column.labelColumn = WsGetElementLabel(worksheet, kColumns, k);
    tolvar::tables::ParseWholeNumber(WsGetNoOfFactorLevels(worksheet, k), column.levels);
    if (column.labelColumn > 0 && !ws.labelTexts.contains(column.labelColumn)) {
      std::vector<std::string>& texts = ws.labelTexts[column.labelColumn];
      for (std::int32_t level = 1; level <= column.levels; ++level) {
        const WorksheetValue value = WsGetDataValue(worksheet, kLabelColumns, column.labelColumn, level);
        const std::string* text = std::get_if<std::string>(&value);
        // A value that is not text still takes a place as an empty string, so that the label of
        // level n stays at position n - 1.
        texts.push_back(text ? *text : std::string());
      }
    }
    ws.columns[k] = std::move(column);
  }
  return ws;
}

// The result points into the map, so it is good only as long as this SaveWorksheet and its entry
// are.
const SaveWorksheet::Column* SaveWorksheet::Find(std::int32_t column) const {
  const auto it = columns.find(column);
  return it == columns.end() ? nullptr : &it->second;
}

std::int32_t SaveTableShape::RowsPerStatistic() const {
  // Guards the division below.
  if (statistics < 1) return 0;
  // 24 cells of 2 statistics give 12 rows. The result is capped before the cast, because
  // converting a double beyond the range of int32 is undefined.
  const double r = std::nearbyint(static_cast<double>(cells) / statistics);
  return r > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                       : static_cast<std::int32_t>(r);
}

SaveTableShape ShapeOf(const TablesBackend& engine) {
  // The values must stand in the order of the members: factors without the engine's last one,
  // statistics, cells.
  return {std::max(engine.numFactors - 1, 0), engine.NumStatistics, engine.GetNewLength()};
}

std::vector<std::string> FactorComboEntries(const TablesBackend& engine, std::int32_t factors) {
  std::vector<std::string> entries;
  // An entry's position is the factor's number. BuildScript finds the chosen text in this list and
  // uses its position as the factor, so no entry may be skipped or sorted.
  for (std::int32_t i = 0; i < factors; ++i) {
    const std::int32_t k = SourceColumn(engine, i);
    entries.push_back(k > 0 ? "X" + conv::Str(k) : engine.GetOriginalFactor(i));
  }
  return entries;
}

std::int32_t ProposedColumnCount(const ControlValues& v, const SaveTableShape& shape, const SaveWorksheet& ws) {
  const bool newWorksheet = v.Ticked("optWs", 1);
  const bool standard = ChosenOption(v, "optType", 2) == 0;
  std::int32_t c = shape.statistics;
  std::int32_t f = shape.factors;
  // In the by-factor layout there is one value column for each level of the chosen factor. The
  // other factors and a column telling the statistics apart make F columns again, or one fewer
  // with a single statistic. With 2 factors, 3 statistics and a by-factor of 4 levels this gives 4
  // + 2 = 6 columns.
  if (!newWorksheet && !standard) {
    const SaveWorksheet::Column* column = ws.Find(ElementNumber(v.Text("cboMeans")));
    c = column ? column->levels : 0;
    if (shape.statistics == 1) --f;
  }
  // Option 1 saves the values alone, option 2 the factors alone, and otherwise both. In the
  // standard layout 2 factors and 3 statistics give 3, 2 or 5.
  switch (ChosenOption(v, "Optsave", 3)) {
    case 1: return c;
    case 2: return f;
    default: return c + f;
  }
}

std::string StandardLayoutTooltip(const SaveTableShape& shape) {
  return "The summaries will be in standard column format, with the factors as additional columns.  "
         "Here the columns will be of length " +
         Digits(shape.RowsPerStatistic());
}

CommandOutcome SaveTableScript(const ControlValues& v, TablesBackend& engine, const SaveWorksheet& ws) {
  CommandOutcome outcome = BuildScript(v, engine, ws);
  // Set here once, so that the many refusals inside BuildScript need not each give a style.
  outcome.refusalStyle = BoxStyle::kInformation;
  return outcome;
}

namespace {

CommandOutcome BuildScript(const ControlValues& v, TablesBackend& engine, const SaveWorksheet& ws) {
  const SaveTableShape shape = ShapeOf(engine);
  const bool newWorksheet = v.Ticked("optWs", 1);
  // A new worksheet takes factors and values together in the standard layout, whatever the other
  // options say.
  const int what = newWorksheet ? 0 : ChosenOption(v, "Optsave", 3);
  const bool standard = newWorksheet || ChosenOption(v, "optType", 2) == 0;
  const std::int32_t F = shape.factors, S = shape.statistics;

  // Must come before the length check, which divides by S.
  if (F < 1 || S < 1) return CommandOutcome::Refuse(std::string(kNoFactorToSave));
  if (shape.cells > std::numeric_limits<std::int32_t>::max()) return CommandOutcome::Refuse(std::string(kColumnsTooShort));
  // The columns must hold a statistic's rows.
  if (!newWorksheet && static_cast<double>(shape.cells) / S > ws.columnLength) {
    return CommandOutcome::Refuse(std::string(kColumnsTooShort));
  }

  // With 2 factors and 3 statistics a new worksheet uses x1-x5. The factors come first, which the
  // name commands of the opening part rely on.
  const std::string targetList = newWorksheet ? "x1-x" + Digits(static_cast<std::int64_t>(F) + S) : v.Text("txtInto");
  Script script(engine, ws, targetList);

  if (standard) {
    const std::int32_t n = what == 1 ? S : F + S;
    if (what != 2 && CountElements(targetList) != n)
      return CommandOutcome::Refuse(std::string(kInconsistentColumns)).FocusOn("txtInto");
    if (what != 1) {
      for (std::int32_t j = 0; j < F; ++j) {
        const std::string c = script.NextTarget();
        script.Entry(c, j, false, 0, F, -1);
        // In the current worksheet a factor can share its label column; for a new worksheet the
        // number of levels is given instead.
        script.Line("fac " + c + " " + script.LevelsItem(j, !newWorksheet));
      }
    }
    if (what != 2) {
      for (std::int32_t s = 0; s < S; ++s) script.Entry(script.NextTarget(), 0, true, s, F, -1);
    }
  } else {
    const std::vector<std::string> entries = FactorComboEntries(engine, F);
    const auto found = std::find(entries.begin(), entries.end(), v.Text("cboMeans"));
    // b is the by-factor's number in the table and bc its column in the worksheet; the two must
    // not be mixed up.
    const std::int32_t b = found == entries.end() ? -1 : static_cast<std::int32_t>(found - entries.begin());
    const std::int32_t bc = ElementNumber(v.Text("cboMeans"));
    const SaveWorksheet::Column* byColumn = ws.Find(bc);
    const std::int32_t L = byColumn ? byColumn->levels : 0;
    // One column is written for each worksheet level, so the table must have exactly as many. With
    // 4 levels in the worksheet and 3 in the table, the last column would ask for a level that is
    // not there. The test of b comes first because it is used as an index at the end.
    if (b < 0 || bc < 1 || L < 1 || L != engine.Factors().at(static_cast<std::size_t>(b)).NumLevels) {
      return CommandOutcome::Refuse("The factor " + v.Text("cboMeans") +
                                    " has not the same levels in the worksheet as in the table, so the table cannot be "
                                    "saved with a column for each of its levels")
          .FocusOn("cboMeans");
    }
    const std::int32_t bl = byColumn->labelColumn;
    // With the box ticked the statistics' index F is passed as firstIndex, otherwise -1, the value
    // the standard layout passes. Every Entry below gets the same key, so that the rows of the
    // columns match.
    const std::int32_t key = v.Ticked("ChkSummary") && S > 1 && F > 1 ? F : -1;
    if (F > 1 && what != 1) {
      for (std::int32_t j = 0; j < F; ++j) {
        // The by-factor gets no column of its own, since its levels become the columns.
        if (j == b) continue;
        const std::string c = script.NextTarget();
        script.Entry(c, j, false, 0, b, key);
        script.Line("fac " + c + " " + script.LevelsItem(j, true));
      }
    }
    // With several statistics in the same columns, this one tells which statistic a row holds.
    if (S > 1 && what != 1) {
      const std::string c = script.NextTarget();
      script.Entry(c, F, false, 0, b, key);
      if (!ws.freeLabelColumn.empty()) {
        script.Line("enter " + ws.freeLabelColumn);
        for (std::int32_t s = 0; s < S; ++s) {
          std::string name = engine.GetStatisticsName(s);
          // Drops everything up to the first blank and keeps at most 8 characters: "Standard
          // deviation" becomes "deviatio". The text is checked after the cut, as that is what is
          // written.
          if (const auto blank = name.find(' '); blank != std::string::npos) name = name.substr(blank + 1);
          name = name.substr(0, 8);
          if (const auto problem = ScriptTextProblem(name, "The statistic name " + name, false)) script.Refuse(*problem);
          script.Line(name);
        }
        // Ends the list of labels, so that the fac command is not taken for one more.
        script.Line("");
        script.Line("fac " + c + " " + ws.freeLabelColumn);
      } else {
        // Without a free label column the statistics are numbered 1 to S and carry no names.
        script.Line("fac " + c + " " + conv::Str(S));
      }
    }
    for (std::int32_t level = 1; level <= L; ++level) {
      const std::string c = script.NextTarget();
      // Levels count from 1 here and from 0 in the engine, hence level - 1.
      script.Entry(c, F, true, level - 1, b, key);
      if (bl > 0) {
        const auto texts = ws.labelTexts.find(bl);
        // The level's label becomes the column's name; a level beyond the texts read counts as
        // having an empty label.
        const std::string label = texts != ws.labelTexts.end() && static_cast<std::size_t>(level) <= texts->second.size()
                                      ? texts->second[static_cast<std::size_t>(level) - 1]
                                      : std::string();
        if (const auto problem = ScriptTextProblem(label, "The label " + label, true)) script.Refuse(*problem);
        script.Line("name " + c + " '" + label);
      }
    }
  }
  // One check is enough for all the steps above, because a refused Script takes no more text.
  if (!script.Ok()) return script.Refusal();

  if (!newWorksheet) {
    CommandOutcome out = CommandOutcome::Send(script.text);
    out.ScrollTo(targetList, 1);
    return out;
  }

  // The opening part for a new worksheet.
  if (Trimmed(v.Text("txtImportFile")).empty())
    return CommandOutcome::Refuse(std::string(kNoNewWorksheet)).FocusOn("txtImportFile");
  // Checks the bare file name first, for a message about the name itself; ServerForm then checks
  // the whole path.
  if (const std::string name = FileNameFromPath(Trimmed(v.Text("txtImportFile"))); !conv::IsSafeForServer(name)) {
    return CommandOutcome::Refuse("The worksheet name " + name +
                                  " cannot be used: give a name of letters, digits and the characters . _ + ~ -")
        .FocusOn("txtImportFile");
  }
  const auto file = ServerForm(script, ws, v.Text("txtImportFile"));
  if (!file) return script.Refusal().FocusOn("txtImportFile");
  std::string opening = "par 0;miss\r\nCREate @" + *file + ";miss %p0";
  // The new worksheet gets as many label columns as the current one, so labels can be copied below
  // under the same numbers.
  if (ws.labelColumns > 0) opening += ";lab " + Digits(ws.labelColumns) + " " + Digits(ws.labelLength);
  // Room for 40 columns, or 100 from ten upwards, and for at least 50 rows: 2 factors and 3
  // statistics over 24 cells need 8 rows and give "COL 40 50".
  opening += ";COL " + conv::Str(static_cast<double>(F) + S >= 10 ? 100 : 40) + " " +
             conv::Str(std::max(shape.RowsPerStatistic(), 50));
  opening += "\r\n\r\n";
  std::string labels, names;
  for (std::int32_t j = 0; j < F; ++j) {
    const std::int32_t k = SourceColumn(engine, j);
    const SaveWorksheet::Column* column = k > 0 ? ws.Find(k) : nullptr;
    if (!column) continue;
    if (!column->name.empty()) {
      if (const auto problem = ScriptTextProblem(column->name, "The column name " + column->name, true)) {
        return CommandOutcome::Refuse(*problem);
      }
      // The factor j stands in column x(j+1) of the new worksheet, because BuildScript wrote the
      // factors first. The commands are joined by colons into one line.
      names += (names.empty() ? "" : ":") + ("name x" + Digits(j + 1) + " '" + column->name);
    }
    if (column->labelColumn > 0) labels += "L" + Digits(column->labelColumn);
  }
  if (!labels.empty()) {
    // The label columns are read from the current worksheet's file, so its path has to pass the
    // same checks as the new one.
    const auto current = ServerForm(script, ws, ws.path);
    if (!current) return script.Refusal();
    opening += "input @" + *current + " " + labels + ";into " + labels;
  }
  if (!names.empty()) opening += "\r\n" + names;
  opening += "\r\n";

  // The worksheet has to be created before the entries that fill it.
  std::string text = opening + script.text;
  if (v.Ticked("OptReturn", 1)) {
    text += "ded on\r\n";
  } else {
    const auto original = ServerForm(script, ws, ws.path);
    if (!original) return script.Refusal();
    // To return to the current worksheet, the script starts by closing it and ends by opening its
    // file again, which needs its path in the server's form.
    text = "CLO;KEEP\r\n" + text + "open @" + *original + ":ded on\r\n";
  }
  return CommandOutcome::Send(text);
}

}  // namespace

CommandOutcome SaveTableCommand(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) {
    return CommandOutcome::Refuse("This table was read from a file, so it cannot be saved into worksheet columns",
                                  BoxStyle::kInformation);
  }
  const std::string typed = Trimmed(in.values.Text("txtImportFile"));
  // An empty name is not dealt with here: BuildScript refuses it with its own message.
  const bool newWorksheet = in.values.Ticked("optWs", 1) && !typed.empty();
  if (newWorksheet && !in.program.currentWorksheet.empty()) {
    std::filesystem::path target(typed);
    // A relative name is taken from the working folder, so the comparison does not depend on the
    // folder the process runs in.
    if (target.is_relative()) target = std::filesystem::path(in.program.workingFolder) / target;
    std::error_code error;
    // Compares the files themselves, so two spellings of one path count as the same. With the
    // error argument a file that does not exist yet gives false instead of an exception, and the
    // save goes on.
    if (std::filesystem::equivalent(target.lexically_normal(), in.program.currentWorksheet, error)) {
      return CommandOutcome::Refuse("The new worksheet cannot be the current worksheet " + in.program.currentWorksheet +
                                        ": choose another file, or save the summary values into the same worksheet",
                                    BoxStyle::kInformation)
          .FocusOn("txtImportFile");
    }
  }
  CommandOutcome outcome =
      SaveTableScript(in.values, window->Engine(), SaveWorksheetOf(in.worksheet, window->Engine(), in.program.serverPathName));
  // The question comes last, so that nobody is asked about replacing a file for a table that is
  // then refused. Without a fileExists function no question is put.
  if (!outcome.Refused() && newWorksheet && in.program.fileExists && in.program.fileExists(typed)) {
    outcome.Ask("The worksheet " + typed + " exists already. Saving the table replaces it with a new worksheet.\r\n"
                "Do you want to replace it?");
  }
  return outcome;
}

}  // namespace tolvar::dialogues::tables
