// The select-data window.
#include "odbcpull/core/query_choices.h"
#include "odbcpull/core/sql_text.h"
#include "odbcpull/ui/odbc_windows.h"
#include "odbcpull/ui/window_common.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::odbcpull {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblTable", .kind = kLabel, .caption = "Table:", .at = {120, 165, 900, 255}},
    {.name = "cboTable", .kind = kComboBox, .at = {1080, 120, 6240, 315}, .comboStyle = ComboStyle::DropDownList},
    {.name = "lblAvailable", .kind = kLabel, .caption = "Available Columns:", .at = {120, 600, 3000, 255}},
    {.name = "lstColumns", .kind = kListBox, .at = {120, 880, 3000, 3120}, .select = MultiSelect::Extended},
    {.name = "cmdAdd", .kind = kCommandButton, .caption = ">>", .at = {3300, 2200, 600, 375}},
    {.name = "lblSelected", .kind = kLabel, .caption = "Selected Columns:", .at = {4080, 600, 3240, 255}},
    {.name = "txtSelected", .kind = kTextBox, .at = {4080, 880, 3240, 3120}, .multiLine = true},
    {.name = "chkEditSql", .kind = kCheckBox, .caption = "Edit resulting SQL statement", .at = {120, 4140, 3600, 300}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save Retrieval in file for re-use ", .at = {3840, 4140, 3480, 300}},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {120, 4740, 1100, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {1340, 4740, 1100, 375}},
    {.name = "cmdClear", .kind = kCommandButton, .caption = "Clear", .at = {2560, 4740, 1100, 375}},
    {.name = "cmdSelectAll", .kind = kCommandButton, .caption = "Select All", .at = {3780, 4740, 1100, 375}},
    {.name = "cmdWhere", .kind = kCommandButton, .caption = "Where", .at = {5000, 4740, 1100, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "&Help", .at = {6220, 4740, 1100, 375}},
};
// The Clear button has no handler in WireControls; this rule empties txtSelected for it, and that
// text is what OK reads the columns from.
constexpr FormRule kRules[] = {
    ClearOnClick("cmdClear", "txtSelected"),
};
// clang-format on

constinit const FormTable<> kSelectDataForm = {
    .name = "frmSelectData", .caption = "Open Spreadsheet from ODBC Data", .helpContextId = kHelpSelectData,
    .size = {0, 0, 7560, 5460}, .controls = kControls, .rules = kRules, .buttons = kOkCancelHelp};

}  // namespace

frmSelectData::frmSelectData(QueryContext& context, ui::Prompts& prompts, ui::Help& help)
    : OdbcHelpWindow(kSelectDataForm, help), context_(context), prompts_(prompts) {}

// The column buttons and the double-click write names into txtSelected, and CarryOut reads that
// text, so a column merely highlighted in lstColumns is not yet chosen.
void frmSelectData::WireControls() {
  OnClick("cboTable", [this] { ShowTable(Named<ui::ComboBox>("cboTable").ListIndex()); });
  OnDblClick("lstColumns", [this] {
    const TableRecord* table = context_.CurrentTable();
    // The line's index is also the column's index, because ShowTable adds one line per column in
    // order. Both bounds are checked, so a negative index adds nothing.
    const int i = Named<ui::ListBox>("lstColumns").ListIndex();
    if (table != nullptr && i >= 0 && i < static_cast<int>(table->columns.size()))
      AddNames({table->columns[static_cast<std::size_t>(i)].name});
  });
  OnClick("cmdAdd", [this] {
    const TableRecord* table = context_.CurrentTable();
    if (table == nullptr) return;
    const auto& list = Named<ui::ListBox>("lstColumns");
    std::vector<std::string> names;
    // The loop stops at the shorter of the list and the record, so a mismatch between them cannot
    // index past the columns.
    for (int i = 0; i < list.ListCount() && i < static_cast<int>(table->columns.size()); ++i)
      if (list.Selected(i)) names.push_back(table->columns[static_cast<std::size_t>(i)].name);
    AddNames(names);
  });
  OnClick("cmdSelectAll", [this] {
    // Emptying the text first drops typed or earlier lines; AddNames alone would build on them.
    Named<ui::TextBox>("txtSelected").SetText("");
    std::vector<std::string> names;
    if (const TableRecord* table = context_.CurrentTable())
      for (const ColumnEntry& c : table->columns) names.push_back(c.name);
    AddNames(names);
  });
  OnClick("cmdWhere", [this] {
    frmWhereClause where(context_, prompts_, help_);
    where.ShowModal();
  });
}

// Lines are added in the order of context_.tables, so the combo box index serves directly as
// currentTable. Sorting the list would make ShowTable pick the wrong table.
void frmSelectData::FillLists() {
  auto& tables = Named<ui::ComboBox>("cboTable");
  for (const TableRecord& t : context_.tables) tables.AddItem(TableLine(t));
}

void frmSelectData::AfterLoad() {
  // A cancel is assumed until CarryOut accepts a choice, so closing the window by another route
  // counts as one in Form_Unload.
  cancelled_ = true;
  Named<ui::CheckBox>("chkEditSql").SetValue(context_.editSql ? 1 : 0);
  Named<ui::CheckBox>("chkSave").SetValue(context_.saveRetrieval ? 1 : 0);
  auto& tables = Named<ui::ComboBox>("cboTable");
  // A remembered table is reopened if its index still fits, otherwise the first is taken: with
  // five tables, 3 stays 3, while -1 (left by a cancel) and 5 both become 0. FillLists must have
  // run before this.
  const int start = context_.currentTable >= 0 && context_.currentTable < tables.ListCount() ? context_.currentTable : 0;
  if (tables.ListCount() == 0) return;
  // Choosing the table shows it (its Click); the table chosen already is shown here.
  if (tables.ListIndex() == start) ShowTable(start);
  else tables.SetListIndex(start);
}

void frmSelectData::ShowTable(int index) {
  if (index < 0 || index >= static_cast<int>(context_.tables.size())) return;
  context_.currentTable = index;
  TableRecord& table = context_.tables[static_cast<std::size_t>(index)];
  ListColumnsOrWarn(context_, table, prompts_);
  // AddNames works on the text already there, so without this the previous table's columns would
  // be carried over to the new one.
  Named<ui::TextBox>("txtSelected").SetText("");
  auto& columns = Named<ui::ListBox>("lstColumns");
  columns.Clear();
  std::vector<std::string> selected;
  for (const ColumnEntry& c : table.columns) {
    columns.AddItem(ColumnLine(c));
    // Columns marked in the record go back into the text, so a table shown again starts from its
    // recorded choice.
    if (c.selected) selected.push_back(c.name);
  }
  AddNames(selected);
  Named<ui::ComboBox>("cboTable").SetFocus();
}

void frmSelectData::AddNames(const std::vector<std::string>& names) {
  auto& field = Named<ui::TextBox>("txtSelected");
  std::string text = field.Text();
  for (const std::string& name : names) text = WithLineAdded(std::move(text), name);
  field.SetText(text);
}

// SelectNamedColumns stands left of the || so that it runs even when chkEditSql is ticked;
// swapped, the tick would skip it.
bool frmSelectData::CarryOut(Trigger) {
  TableRecord* table = context_.CurrentTable();
  if (table == nullptr) return false;
  // With the statement to be edited, no column selects them all.
  if (SelectNamedColumns(*table, CurrentValues().Text("txtSelected")) || Ticked("chkEditSql")) {
    // Only this path clears the flag. The Yes answer below also closes the window but leaves it
    // set, so Form_Unload treats that as a cancel.
    cancelled_ = false;
    return true;
  }
  // "Yes" closes the window as a cancel; "No" keeps it open.
  return prompts_.MessageBox("WARNING! No columns have been selected!\n\nDo you want to CANCEL opening ODBC data?",
                             ui::MessageButtons::YesNo, ui::MessageIcon::Question) == ui::Reply::Yes;
}

// The check boxes' choices go to the context however the window closes, as each click did.
void frmSelectData::Form_Unload(bool&) {
  context_.editSql = Ticked("chkEditSql");
  context_.saveRetrieval = Ticked("chkSave");
  // The caller learns of a cancel through the context: -1 is no valid table index.
  if (cancelled_) context_.currentTable = -1;
}

}  // namespace tolvar::odbcpull
