/*
 * Runs two dialogues that change the table held by `Caller`: one for cell sizes and font size, one
 * for the data format. Each has two paths. A table with an engine gets its settings written to the
 * engine, which then sets up the grid again; a table without one has its grid changed directly.
 * The size dialogue keeps the chosen sizes in fields that its change handlers fill and CarryOut
 * applies, together with a flag telling whether the table is still sized automatically. The free
 * functions turn typed or chosen text into the values to store.
 */
#include "frontend/tables/window/format/format_dialogues.h"

#include <algorithm>
#include <cmath>

#include "frontend/tables/window/frm_table.h"
#include "platform/conventions/typed_whole_number.h"
#include "platform/grid/grid_types.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::tables::window {

using ui::ComboBox, ui::ControlValues, ui::FlexGrid, ui::Slider, ui::TextBox, ui::UpDown;

namespace {

using ui::ComboStyle, ui::ControlRow, ui::FormRule, ui::FormTable, ui::Equals, ui::ShowWhile;
using ui::kComboBox, ui::kCommandButton, ui::kGrid, ui::kLabel, ui::kSlider, ui::kTextBox, ui::kUpDown;

// Compared with the text of cboFormat both in kDataRules, to show the month controls, and in
// ChosenDataFormat, to add the month; the shared constant keeps the two in agreement.
constexpr std::string_view kDayOfYear = "Day of year";
// The place in this array gives the month number, and the spelling must match the items of
// cboMonth, since the search compares whole names.
constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};

// clang-format off
constexpr ControlRow kGridControls[] = {
    {.name = "SldHeight", .kind = kSlider, .at = {120, 120, 420, 2400}, .range = {100, 1500, 15, 150}, .vertical = true},
    {.name = "fg", .kind = kGrid, .at = {660, 120, 2880, 2400}, .grid = SampleCell()},
    {.name = "SldWidth", .kind = kSlider, .at = {660, 2640, 2880, 360}, .range = {200, 4000, 15, 150}},
    {.name = "lblFontSize", .kind = kLabel, .caption = "Font size", .at = {660, 3120, 900, 255}},
    {.name = "txtFontSize", .kind = kTextBox, .at = {1620, 3090, 960, 315}, .value = "10", .number = ui::OwnNumberRule()},
    {.name = "UpDown8", .kind = kUpDown, .at = {2580, 3090, 255, 315}, .range = {1, 72}, .buddy = "txtFontSize"},
    {.name = "cmdApply", .kind = kCommandButton, .caption = "Apply", .at = {3720, 120, 1935, 375}},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {3720, 600, 1935, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "&Cancel", .at = {3720, 1080, 1935, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "&Help", .at = {3720, 1560, 1935, 375}},
    {.name = "cmdResetFormats", .kind = kCommandButton, .caption = "Reset to automatic", .at = {3720, 2640, 1935, 375},
     .toolTip = "Return to the default formats"},
};
// clang-format on
constinit const FormTable<> kGridForm = {.name = "dlg_TableFormatGrid", .caption = "Cell width and height",
                                         .size = {0, 0, 5880, 3720}, .controls = kGridControls,
                                         .buttons = {.ok = "cmdOK", .reset = {}, .apply = "cmdApply"}};

// clang-format off
constexpr ControlRow kDataControls[] = {
    {.name = "Label1", .kind = kLabel, .caption = "Required format", .at = {120, 180, 1500, 255}},
    {.name = "cboFormat", .kind = kComboBox, .at = {1680, 120, 1500, 315},
     .items = "0|0.0|0.00|0.000|0.0000|General Date|Long Date|Medium Date|Short Date"},
    {.name = "lblMonth", .kind = kLabel, .caption = "Starting Month:", .at = {120, 660, 1500, 255}},
    {.name = "cboMonth", .kind = kComboBox, .at = {1680, 600, 1500, 315},
     .items = "January|February|March|April|May|June|July|August|September|October|November|December",
     .comboStyle = ComboStyle::DropDownList},
    {.name = "cmdOkay", .kind = kCommandButton, .caption = "&OK", .at = {3360, 120, 1215, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "&Cancel", .at = {3360, 600, 1215, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "&Help", .at = {3360, 1080, 1215, 375}},
    {.name = "cmdReset", .kind = kCommandButton, .caption = "Reset", .at = {3360, 1560, 1215, 375}},
};
// Only the format is kept; the starting month is not.
constexpr std::string_view kDataKept[] = {"cboFormat"};
constexpr FormRule kDataRules[] = {
    ShowWhile(Equals("cboFormat", kDayOfYear), "lblMonth|cboMonth"),
};
// clang-format on
constinit const FormTable<> kDataForm = {.name = "dlg_TableFormatData", .caption = "Formatting of data in tables",
                                         .size = {0, 0, 4800, 2400}, .controls = kDataControls, .kept = kDataKept,
                                         .rules = kDataRules};

}  // namespace

// Takes sizes from 1 to 72, the same range as UpDown8. The range is applied before rounding, so
// 72.4 is refused although it would round to 72.
std::optional<std::int32_t> TypedFontSize(const std::string& text) {
  return conv::TypedWholeNumber(text, 1, 72,
                                {.reading = conv::TypedReading::kPointNumber, .rangeBeforeRounding = true});
}

// For "Day of year" the month number is appended without a separator: with March chosen the result
// is "Day of year3". A month that isn't found gives 0. Any other text is returned just as it
// stands in the box.
std::string ChosenDataFormat(const ControlValues& values) {
  std::string format = values.Text("cboFormat");
  if (format == kDayOfYear) {
    const std::string& month = values.Text("cboMonth");
    const auto* at = std::find(std::begin(kMonths), std::end(kMonths), month);
    format += std::to_string(at == std::end(kMonths) ? 0 : at - std::begin(kMonths) + 1);
  }
  return format;
}

// Tables without a worksheet name share the one owner "*", so there is a key to keep their values
// under.
std::string KeptFor(std::string_view worksheet) { return worksheet.empty() ? "*" : std::string(worksheet); }

// ---- Cell width and height ----

dlg_TableFormatGrid::dlg_TableFormatGrid() : TableForm(kGridForm) {}

FlexGrid& dlg_TableFormatGrid::Sample() const { return Named<FlexGrid>("fg"); }

// Each handler stores the new size in its field and shows it on the sample; the table itself is
// not touched before CarryOut.
void dlg_TableFormatGrid::WireControls() {
  // The sample cell shows the sizes as they are chosen.
  OnChange("SldHeight", [this] {
    rowHeight_ = Named<Slider>("SldHeight").Value();
    // Only a change made by the user ends automatic sizing. ShowTableSizes sets these same
    // controls, and without the flag that would count as a choice.
    if (!showingSettings_) automatic_ = false;
    Sample().Model().SetRowHeight(0, rowHeight_);
  });
  OnChange("SldWidth", [this] {
    columnWidth_ = Named<Slider>("SldWidth").Value();
    if (!showingSettings_) automatic_ = false;
    Sample().Model().SetColWidth(0, columnWidth_);
  });
  OnChange("txtFontSize", [this] {
    // A text that is no size leaves the last good one in force.
    if (const auto size = TypedFontSize(Named<TextBox>("txtFontSize").Text())) {
      fontSize_ = *size;
      if (!showingSettings_) automatic_ = false;
      Sample().Model().SetFontSize(fontSize_);
    }
  });
  OnClick("cmdResetFormats", [this] { ResetToAutomatic(); });
}

// The flag must enclose the whole of ShowTableSizes, because setting a control there may run its
// change handler.
void dlg_TableFormatGrid::ShowGridSettings() {
  showingSettings_ = true;
  ShowTableSizes();
  showingSettings_ = false;
}

void dlg_TableFormatGrid::ShowTableSizes() {
  grid::GridModel& sample = Sample().Model();
  // Set before the check of `Caller`, so the sample shows a number even without a table.
  sample.SetTextMatrix(0, 0, "30");
  if (!Caller) return;
  grid::GridModel& table = Caller->fg();
  // The sizes are taken from the first row and column after the frozen ones, or from the last if
  // there are none after them. With 10 rows and 2 frozen that is row 2, with 2 rows and 2 frozen
  // row 1; an empty table gives -1 and so the default size.
  const std::int32_t row = std::min(table.FrozenRows(), table.Rows() - 1);
  const std::int32_t col = std::min(table.FrozenCols(), table.Cols() - 1);
  rowHeight_ = row >= 0 ? table.RowHeight(row) : grid::GridModel::kDefaultRowHeight;
  columnWidth_ = col >= 0 ? table.ColWidth(col) : grid::GridModel::kDefaultColWidth;
  double size = table.FontSize();
  // A size set on the current cell takes precedence over the table's own. The check on rows and
  // columns is needed because an empty table has no cell to ask.
  if (table.Rows() > 0 && table.Cols() > 0) size = table.Style(table.Row(), table.Col()).fontSize.value_or(size);
  // The field holds whole sizes, so a size such as 8.25 is shown, and later applied, as 8.
  fontSize_ = static_cast<std::int32_t>(std::nearbyint(size));
  // Taken once, while it is still 0. Otherwise a size applied here would become the one that
  // "Reset to automatic" returns to at the next opening. The engine's initial size is preferred if
  // it is above 0, else the size just read is used.
  if (resetFontSize_ == 0) {
    resetFontSize_ = Caller->Backend && Caller->Backend->InitialFontSize > 0 ? Caller->Backend->InitialFontSize : fontSize_;
  }
  sample.SetRowHeight(0, rowHeight_);
  sample.SetColWidth(0, columnWidth_);
  Named<Slider>("SldWidth").SetValue(columnWidth_);
  Named<Slider>("SldHeight").SetValue(rowHeight_);
  sample.SetFontSize(fontSize_);
  Named<UpDown>("UpDown8").SetValue(fontSize_);
  Named<TextBox>("txtFontSize").SetText(std::to_string(fontSize_));
}

// With no table or nothing chosen it still reports success, as there is nothing that could fail.
bool dlg_TableFormatGrid::CarryOut(Trigger /*trigger*/) {
  // Sized automatically and nothing chosen since: fixing the sizes shown would keep the first
  // data column's width for every column and cut longer headings.
  if (!Caller || automatic_) return true;
  grid::GridModel& table = Caller->fg();
  if (Caller->WithBackend && Caller->Backend) {
    TablesBackend& engine = *Caller->Backend;
    // The sizes are stored and automatic sizing is switched off before SetupTwoWayGrid, so that
    // the setup finds the new settings.
    engine.TableColumnWidth = columnWidth_;
    engine.TableRowHeight = rowHeight_;
    engine.AutomaticTableSizing = false;
    // TableFontSize follows only when the format was accepted, so the engine doesn't record a size
    // that was never applied.
    if (engine.AddFormat("", "", std::to_string(fontSize_), 1, 12)) {
      engine.ApplyFormats(table);
      engine.TableFontSize = fontSize_;
    }
    engine.SetupTwoWayGrid(table);
  } else {
    // Fixed columns keep their width, while the row height below goes to every row, headings
    // included.
    for (std::int32_t c = table.FixedCols(); c < table.Cols(); ++c) table.SetColWidth(c, columnWidth_);
    for (std::int32_t r = 0; r < table.Rows(); ++r) table.SetRowHeight(r, rowHeight_);
    table.SetFontSize(fontSize_);
    // The data cells get the size individually as well, since a cell's own size is what
    // ShowTableSizes reads first. Without the check a table of headings only would give a reversed
    // range: 1 row, 1 of them fixed, would run from row 1 to row 0.
    if (table.Rows() > table.FixedRows() && table.Cols() > table.FixedCols())
      table.SetCell(grid::CellProperty::FontSize, table.FixedRows(), table.FixedCols(), table.Rows() - 1,
                    table.Cols() - 1, static_cast<double>(fontSize_));
    table.SetMergeCells(grid::MergeMode::Never);
  }
  // Comes after either path, because the window is fitted to the sizes the table has by then.
  Caller->AdjustWindowSizeToTable();
  return true;
}

// Acts on the table at once, without waiting for Apply or OK. With an engine the font size goes
// back to resetFontSize_ and the engine sizes the table; without one the grid fits its columns and
// rows to their contents and the font size stays.
void dlg_TableFormatGrid::ResetToAutomatic() {
  if (!Caller) return;
  grid::GridModel& table = Caller->fg();
  if (Caller->WithBackend && Caller->Backend) {
    TablesBackend& engine = *Caller->Backend;
    if (engine.AddFormat("", "", std::to_string(resetFontSize_), 1, 12)) {
      engine.ApplyFormats(table);
      engine.TableFontSize = resetFontSize_;
    }
    engine.AutomaticTableSizing = true;
    engine.SetupTwoWayGrid(table);
  } else if (table.Cols() > 0 && table.Rows() > 0) {
    table.AutoSizeColumns(0, table.Cols() - 1);
    table.AutoSizeRows(0, table.Rows() - 1, 0);
  }
  Caller->AdjustWindowSizeToTable();
  NoteChange();  // the table changed: OK after an Apply sizes it again
  // Must follow the sizing above, as the sizes shown are read back from the table.
  ShowGridSettings();
  // From here CarryOut leaves the table alone until the user moves a slider or enters a valid font
  // size.
  automatic_ = true;
}

// ---- Formatting of data in tables ----

dlg_TableFormatData::dlg_TableFormatData() : TableForm(kDataForm) {}

// Without a table or an engine the name is empty, and KeptFor turns it into the shared owner "*".
std::optional<std::string> dlg_TableFormatData::StateOwner() const {
  return KeptFor(Caller && Caller->Backend ? Caller->Backend->TableWorksheet : "");
}

void dlg_TableFormatData::AfterReset() {
  // Nothing kept for this worksheet: Reset empties the format.
  if (SavedState().worksheet != StateOwner()) Named<ComboBox>("cboFormat").SetText("");
}

// Returns false only when there is no table. An empty format is not refused: it is passed on like
// any other.
bool dlg_TableFormatData::CarryOut(Trigger /*trigger*/) {
  if (!Caller) return false;
  const std::string format = ChosenDataFormat(CurrentValues());
  grid::GridModel& table = Caller->fg();
  if (Caller->WithBackend && Caller->Backend) {
    // DecPlace takes the whole format text, "0.00" as well as "Day of year3", and must be set
    // before the grid is set up again.
    Caller->Backend->DecPlace = format;
    Caller->Backend->SetupTwoWayGrid(table);
    Caller->AdjustWindowSizeToTable();
  } else {
    // Frozen columns keep their format: with 2 frozen out of 6, columns 2 to 5 are changed. The
    // lower limit of 0 keeps a negative count from becoming a column index.
    for (std::int32_t c = std::max(table.FrozenCols(), std::int32_t{0}); c < table.Cols(); ++c)
      table.SetColFormat(c, format);
  }
  return true;
}

}  // namespace tolvar::tables::window
