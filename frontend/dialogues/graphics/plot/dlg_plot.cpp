#include "frontend/dialogues/graphics/plot/dlg_plot.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/frame/grid_walk_keys.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/blanks.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::graphics {
namespace {

// The grids' headings, column widths (twips) and pick lists, by grid.
struct GridDesign {
  std::array<std::string_view, 4> headings;
  std::array<std::int32_t, 4> widths;
  std::array<std::string_view, 4> choices;
};
constexpr GridDesign kGridDesigns[] = {
    {{"Y variable", "Line type", "Line style", "Line colour"},
     {1200, 1560, 1800, 1590},
     {"", kLineTypeChoices, kLineStyleChoices, kGridColourChoices}},
    {{"Y variable", "Symbol Type", "Symbol size", "Symbol colour"},
     {1200, 2010, 1350, 1590},
     {"", kSymbolTypeChoices, kSymbolSizeChoices, kGridColourChoices}},
};

// A combo box refilled with `items`, nothing chosen, keeping its typed text.
void Refill(ui::ComboBox& combo, const std::vector<std::string>& items) {
  const std::string typed = combo.Text();
  combo.Clear();
  FillListControl(combo, items, -1);
  combo.SetText(typed);
}

// The rows' cells into the grid below its heading, the grid made as long as `rows` when `resize`,
// else only the rows the grid has.
void PutRows(grid::GridModel& model, const std::vector<SettingsRow>& rows, std::int32_t firstCol, bool resize) {
  if (resize) model.SetRows(static_cast<std::int32_t>(rows.size()) + 1);
  const auto count = std::min<std::int32_t>(model.Rows() - 1, static_cast<std::int32_t>(rows.size()));
  for (std::int32_t r = 0; r < count; ++r)
    for (std::int32_t c = firstCol; c < 4; ++c) model.SetTextMatrix(r + 1, c, rows[r][c]);
}

std::vector<SettingsRow> RowsOf(const grid::GridModel& model) {
  std::vector<SettingsRow> rows;
  for (std::int32_t r = 1; r < model.Rows(); ++r)
    rows.push_back({model.TextMatrix(r, 0), model.TextMatrix(r, 1), model.TextMatrix(r, 2), model.TextMatrix(r, 3)});
  return rows;
}

}  // namespace

void dlg_Plot::WireControls() {
  OnChange("txtYvar", [this] { txtYvar_Change(); });
  OnClick("cboOYvar", [this] { cboOYvar_Change(); });
  OnChange("cboOYvar", [this] { cboOYvar_Change(); });
  OnClick("chkBy", [this] { UpdateLegendCheck(); });
  OnClick("cboBy", [this] { UpdateLegendCheck(); });
  OnChange("cboBy", [this] { UpdateLegendCheck(); });
  for (int index : {0, 1}) WalkCellsWithEnterAndTab(Named<ui::FlexGrid>("fg", index));
}

void dlg_Plot::FillLists() {
  // The Y list offers the strings after the columns.
  auto& y = Named<ui::ListBox>("lstYvar");
  for (const std::string& item : CollectElementNames(Worksheet(), kStrings, {.withData = true})) y.AddItem(item);

  // The chart colours start at the settings; a setting beyond its list chooses nothing, so that
  // it is sent only when the user picks a colour.
  const std::array<std::int32_t, 7> settings = Services().program.GraphTableSettings();
  const auto choose = [this](std::string_view combo, std::int32_t index) {
    auto& list = Named<ui::ComboBox>(combo);
    list.SetListIndex(index >= 0 && index < list.ListCount() ? index : -1);
  };
  choose("cboBack", settings[kPlotBackground]);
  choose("cboText", settings[kPlotTextColour]);
  choose("cboRefline", settings[kPlotReferenceColour]);

  for (int index : {0, 1}) {
    grid::GridModel& model = Named<ui::FlexGrid>("fg", index).Model();
    const GridDesign& design = kGridDesigns[index];
    for (std::int32_t c = 0; c < 4; ++c) {
      model.SetTextMatrix(0, c, design.headings[c]);
      model.SetColWidth(c, design.widths[c]);
      model.SetColComboList(c, design.choices[c]);
      model.SetColAlignment(c, grid::Alignment::LeftCenter);  // names and sizes alike
    }
  }
}

void dlg_Plot::txtYvar_Change() {
  const WorksheetView& ws = Worksheet();
  const std::string y = Named<ui::TextBox>("txtYvar").Text();
  const std::string x = Named<ui::ComboBox>("cboXvar").Text();
  // The X, factor and weight lists offer the columns of the first Y column's length; a string or
  // a name that is no column asks no length.
  const std::vector<std::string> names = ElementNames(y);
  std::int32_t length = 0;
  if (!names.empty() && conv::AsciiUpper(names.front()).starts_with('X'))
    length = WsGetElementLength(ws, kColumns, ElementNumber(names.front()));
  Refill(Named<ui::ComboBox>("cboXvar"),
         CollectElementNames(ws, kColumns, {.withData = true, .length = length, .exclude = y}));
  const std::string xy = x + y;
  Refill(Named<ui::ComboBox>("cboBy"),
         CollectElementNames(ws, kColumns, {.withData = true, .length = length, .factor = true, .exclude = xy}));
  Refill(Named<ui::ComboBox>("cboWeight"),
         CollectElementNames(ws, kColumns, {.withData = true, .length = length, .exclude = xy}));
  Refill(Named<ui::ComboBox>("cboOYvar"), CollectElementNames(ws, kColumns, {.withData = true, .exclude = xy}));
  Refill(Named<ui::ComboBox>("cboOXvar"), CollectElementNames(ws, kColumns, {.withData = true, .exclude = xy}));
  FillColumnGrids();
  UpdateLegendCheck();
}

void dlg_Plot::cboOYvar_Change() {
  const WorksheetView& ws = Worksheet();
  const std::string overlay = Named<ui::ComboBox>("cboOYvar").Text();
  const std::int32_t column = TypedColumn(ws, overlay);
  const std::int32_t length = column > 0 ? WsGetElementLength(ws, kColumns, column) : 0;
  std::string named;
  for (std::string_view box : {"cboXvar", "txtYvar", "cboBy", "cboWeight", "cboOYvar"})
    named += ControlValueText(NamedControl(box)).value_or("");
  Refill(Named<ui::ComboBox>("cboOXvar"),
         CollectElementNames(ws, kColumns, {.withData = true, .length = length, .exclude = named}));
  FillColumnGrids();
}

void dlg_Plot::FillColumnGrids() {
  const std::string plotted = Named<ui::TextBox>("txtYvar").Text() + Named<ui::ComboBox>("cboOYvar").Text();
  const std::array<std::int32_t, 7> settings = Services().program.GraphTableSettings();
  PutRows(Named<ui::FlexGrid>("fg", 0).Model(), LineSettingsRows(plotted, settings[kPlotLineColour]), 0, true);
  PutRows(Named<ui::FlexGrid>("fg", 1).Model(), SymbolSettingsRows(plotted, settings[kPlotSymbolColour]), 0, true);
}

void dlg_Plot::UpdateLegendCheck() {
  const ControlValues values = {{"txtYvar", Named<ui::TextBox>("txtYvar").Text()},
                                {"chkBy", Ticked("chkBy") ? "1" : "0"},
                                {"cboBy", Named<ui::ComboBox>("cboBy").Text()}};
  Named<ui::CheckBox>("chkLegend").SetValue(LegendWanted(values) ? 1 : 0);
}

void dlg_Plot::AfterReset() {
  PutRows(Named<ui::FlexGrid>("fg", 0).Model(), savedLineSettings_, 1, false);
  PutRows(Named<ui::FlexGrid>("fg", 1).Model(), savedSymbolSettings_, 1, false);
}

bool dlg_Plot::CarryOut(Trigger /*trigger*/) {
  const CommandOutcome outcome = BuildOutcome();
  // The graph windows take the bottom axis's format from the X column asked for.
  if (!outcome.Refused())
    Services().program.Exchange().plotXColumn = std::string(conv::TrimBlanks(Named<ui::ComboBox>("cboXvar").Text()));
  return Send(outcome);
}

void dlg_Plot::AfterOk() {
  savedLineSettings_ = RowsOf(Named<ui::FlexGrid>("fg", 0).Model());
  savedSymbolSettings_ = RowsOf(Named<ui::FlexGrid>("fg", 1).Model());
  Dialogue::AfterOk();
}

}  // namespace tolvar::dialogues::graphics
