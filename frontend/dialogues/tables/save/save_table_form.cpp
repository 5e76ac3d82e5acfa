/*
 * Describes the save dialogue as constant tables of controls, kept choices and rules, with a few
 * functions that the rules call to read the table window and the worksheet. At opening, the
 * window's table sets the tooltip, the state of the stacking box and the list of factors, and a
 * remembered by-factor is checked against that table. Later choices of content, layout or factor
 * run the proposal of target columns again. These functions hold no state of their own: each reads
 * its inputs afresh and returns values for the form to apply. On OK the form hands over to
 * SaveTableCommand, which builds the script or refuses.
 */
#include "frontend/dialogues/tables/save/save_table_form.h"

#include <algorithm>
#include <optional>
#include <string>

#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/dialogues/tables/save/save_table_command.h"

namespace tolvar::dialogues::tables {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraSave", .kind = kFrame, .caption = "Columns to save", .at = {120, 60, 3960, 2760}},
    {.name = "Optsave", .kind = kOptionButton, .index = 0, .caption = "All", .at = {120, 270, 3600, 255}, .in = "fraSave", .value = "1"},
    {.name = "Optsave", .kind = kOptionButton, .index = 1, .caption = "Summary values", .at = {120, 540, 3600, 255}, .in = "fraSave"},
    {.name = "Optsave", .kind = kOptionButton, .index = 2, .caption = "Factor columns", .at = {120, 810, 3600, 255}, .in = "fraSave"},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 1140, 3360, 315}, .in = "fraSave"},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {3510, 1140, 315, 315}, .in = "fraSave"},
    {.name = "lstInto", .kind = kListBox, .at = {120, 1455, 3360, 1170}, .in = "fraSave", .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    // Shown in the place of "Columns to save" while a new worksheet is chosen.
    {.name = "FraReturn", .kind = kFrame, .caption = "Following save", .at = {120, 60, 3960, 960}, .visible = false},
    {.name = "OptReturn", .kind = kOptionButton, .index = 0, .caption = "Re-open original Tolvar worksheet", .at = {120, 270, 3720, 255}, .in = "FraReturn", .value = "1"},
    {.name = "OptReturn", .kind = kOptionButton, .index = 1, .caption = "Use worksheet with summary", .at = {120, 570, 3720, 255}, .in = "FraReturn"},

    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Standard", .at = {4320, 120, 1800, 255}, .value = "1",
     .toolTip = "The results are in column format."},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "By factor", .at = {4320, 420, 1800, 255},
     .toolTip = "There will be one column for each level of the specified factor"},
    {.name = "fraFactor", .kind = kFrame, .caption = "Factor", .at = {4200, 780, 2520, 1140}, .visible = false},
    {.name = "cboMeans", .kind = kComboBox, .at = {120, 270, 2280, 315}, .in = "fraFactor", .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "ChkSummary", .kind = kCheckBox, .caption = "Stack summaries", .at = {120, 690, 2280, 255}, .in = "fraFactor",
     .toolTip = "If checked, then the different summaries will be separated, otherwise they will be the \"last\" factor "
                "and therefore change with each row"},

    {.name = "fraWs", .kind = kFrame, .caption = "Worksheet for summary data", .at = {120, 2940, 6600, 1020}},
    {.name = "optWs", .kind = kOptionButton, .index = 0, .caption = "Same", .at = {120, 270, 900, 255}, .in = "fraWs", .value = "1"},
    {.name = "optWs", .kind = kOptionButton, .index = 1, .caption = "New", .at = {120, 600, 900, 255}, .in = "fraWs"},
    {.name = "cmdBrowseImport", .kind = kCommandButton, .caption = "Browse", .at = {1140, 210, 1000, 345}, .in = "fraWs", .visible = false},
    {.name = "txtImportFile", .kind = kTextBox, .at = {1140, 570, 5340, 315}, .in = "fraWs", .visible = false},
};

// The free target columns for what is saved, in the chosen layout, of the window's table.
std::optional<std::string> SaveTableInto(const CommandInputs& in) {
  // May be null, when there is no table window with an engine; shape and worksheet then keep their
  // zero defaults.
  TableHost* window = WindowWithEngine(in);
  SaveTableShape shape;
  SaveWorksheet worksheet;
  // Set here for the case without a window; the assignment below replaces the whole struct and so
  // passes the function again.
  worksheet.serverPathName = in.program.serverPathName;
  if (window) {
    shape = ShapeOf(window->Engine());
    // The worksheet is needed as well as the shape, because the by-factor layout takes its level
    // count from the worksheet column, not from the table.
    worksheet = SaveWorksheetOf(in.worksheet, window->Engine(), in.program.serverPathName);
  }
  // With 2 factors and 3 statistics, "All" in the standard layout asks for 2 + 3 = 5 columns, so
  // X6-X10 where X6 onwards is free. By a factor of 2 levels it asks for 2 value columns, one for
  // the other factor and one for the statistics: 4, so X6-X9.
  return FreeElementList(in.worksheet, kColumns, ProposedColumnCount(in.values, shape, worksheet));
}

// The window's factors for the by-factor layout, the first chosen where no kept factor is among them.
std::optional<ListOffer> SaveTableFactors(const CommandInputs& in) {
  // No blank entry is added, so each entry stands for a factor of the table.
  ListOffer offer{.items = {}, .select = 0, .addBlank = false, .keptAtOpening = true};
  // ShapeOf leaves out the statistics dimension, so the statistics are not offered as a by-factor.
  if (TableHost* window = WindowWithEngine(in))
    offer.items = FactorComboEntries(window->Engine(), ShapeOf(window->Engine()).factors);
  // Without a window this is an empty list, not a missing offer.
  return offer;
}

// The window's layout: the length of the standard layout's columns in its tip, stacked summaries
// only for a table of several factors and statistics.
WindowOpening SaveTableOpening(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  // The zero shape stands in when there is no window, which also leaves the stacking box disabled
  // below.
  const SaveTableShape shape = window ? ShapeOf(window->Engine()) : SaveTableShape{};
  // Stacking only changes the row order when a factor remains beside the by-factor and there are
  // several statistics to separate. A table of 2 factors and 3 statistics enables the box; the
  // same factors with one statistic do not.
  return {.enabled = {{"ChkSummary", shape.factors > 1 && shape.statistics > 1}},
          .tips = {{"optType0", StandardLayoutTooltip(shape)}}};
}

// A kept by-factor that this table lacks gives way to its first factor.
ControlValues SaveTableByFactor(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  // An empty result changes no control.
  if (!window) return {};
  const std::vector<std::string> factors = FactorComboEntries(window->Engine(), ShapeOf(window->Engine()).factors);
  // The entries are compared as whole texts, blank included ("X 2"). The empty test comes first
  // because front() below needs at least one factor.
  if (factors.empty() || std::ranges::find(factors, in.values.Text("cboMeans")) != factors.end()) return {};
  // For example, a kept "X 2" becomes "X 1" when the table's factors are X 1 and X 3.
  return {{"cboMeans", factors.front()}};
}

// The new worksheet's file: a worksheet the input box may create.
constexpr FileBrowse kNewWorksheetBrowse = {.title = "Select New Worksheet for Summary",
                                            .filter = "Tolvar Worksheet Files (*.wor)|*.wor|",
                                            .extension = "wor",
                                            .flags = kBrowseCreatePrompt,
                                            .box = BrowseBox::kInput,
                                            .cancelEmpties = true};

// The target columns and the new file's name are left out on purpose of this list: columns typed
// last time may be filled by now, so each opening proposes free ones again. A kept cboMeans may
// name a factor of another table, which is why SaveTableByFactor has to check it.
constexpr std::string_view kKept[] = {"optWs", "OptReturn", "Optsave", "optType", "cboMeans", "ChkSummary"};
// A new worksheet takes the place of the columns to save, in the standard layout.
constexpr FormRule kRules[] = {
    PickInto("txtInto", "lstInto", "cmdInto"),
    ShowWhileChosen("optType", 1, "fraFactor"),
    ShowWhileChosen("optWs", 1, "cmdBrowseImport|txtImportFile|FraReturn"),
    ShowWhileChosen("optWs", 0, "fraSave"),
    EnableWhile(Chosen("optWs", 0), "optType1"),
    ui::SetAsItComesToHold(Chosen("optWs", 1), "optType0", "1"),
    RefillFromProgram<SaveTableFactors>("cboMeans", ""),
    DeriveFromProgram<SaveTableInto>("txtInto", "Optsave|optType|cboMeans"),
    OpensFromWindow<SaveTableOpening>(),
    KeptGivesWayToWindow<SaveTableByFactor>(),
    BrowseFileInto("txtImportFile", "cmdBrowseImport", kNewWorksheetBrowse),
};
// clang-format on

}  // namespace

// The header's extern declaration gives this const object external linkage, so the include above
// must stay. Being constinit, it is ready before any dynamic initialisation, and the tables it
// refers to must remain constants too.
constinit const DialogueForm kSaveTableForm = {.name = "dlg_TableTolvar",
                                               .caption = "Save table into Tolvar worksheet",
                                               .size = {0, 0, 8460, 4500},
                                               .controls = kControls,
                                               .kept = kKept,
                                               .rules = kRules,
                                               .build = SaveTableCommand};

}  // namespace tolvar::dialogues::tables
