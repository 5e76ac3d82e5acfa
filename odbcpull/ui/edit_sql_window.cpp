// The edit-SQL window and its insert-name dialogue.
#include "odbcpull/core/query_choices.h"
#include "odbcpull/core/sql_text.h"
#include "odbcpull/ui/odbc_windows.h"
#include "odbcpull/ui/window_common.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

#include <array>

namespace tolvar::odbcpull {
namespace {

// clang-format off
constexpr ControlRow kEditSqlControls[] = {
    {.name = "txtSql", .kind = kTextBox, .at = {120, 120, 8040, 3420}, .multiLine = true},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {120, 3840, 1100, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {1340, 3840, 1100, 375}},
    {.name = "cmdTables", .kind = kCommandButton, .caption = "Tables", .at = {2560, 3840, 1100, 375}},
    {.name = "cmdColumns", .kind = kCommandButton, .caption = "Columns", .at = {3780, 3840, 1100, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "Help", .at = {5000, 3840, 1100, 375}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save edited text", .at = {6300, 3880, 1860, 300}},
};

// Table mode; field mode shows the field list and its label as well.
constexpr ControlRow kInsertNameControls[] = {
    {.name = "lblTables", .kind = kLabel, .caption = "Tables:", .at = {120, 120, 3000, 255}},
    {.name = "lstTables", .kind = kListBox, .at = {120, 400, 3240, 2880}},
    {.name = "lblFields", .kind = kLabel, .caption = "Fields:", .at = {3480, 120, 2900, 255}, .visible = false},
    {.name = "lstFields", .kind = kListBox, .at = {3480, 400, 2880, 2880}, .visible = false},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {120, 3420, 1000, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {1240, 3420, 1000, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "&Help", .at = {2360, 3420, 1000, 375}},
};
// One rule covers both lists, so in field mode a double click on a table is an OK as well, with
// the first field that the table's Click has chosen.
constexpr FormRule kInsertNameRules[] = {
    OkOnDblClick("lstTables|lstFields"),
};
// clang-format on

// The rows with those named shown.
template <std::size_t N>
constexpr std::array<ControlRow, N> WithShown(const ControlRow (&rows)[N], std::string_view names) {
  std::array<ControlRow, N> shown{};
  for (std::size_t i = 0; i < N; ++i) {
    shown[i] = rows[i];
    // A row's own visibility is kept and the names only add to it: lblTables stays visible
    // although it is not named, while lblFields goes from hidden to shown. No name can hide a row.
    ui::ForEachName(names, [&](std::string_view name) { shown[i].visible = shown[i].visible || rows[i].name == name; });
  }
  return shown;
}
// This must be a compile-time value, because kInsertFieldForm is constinit and is initialised from
// it.
constexpr auto kInsertFieldControls = WithShown(kInsertNameControls, "lblFields|lstFields");

constinit const FormTable<> kEditSqlForm = {.name = "frmEditSql", .caption = "ODBC: Edit SQL Statement",
                                            .helpContextId = kHelpEditSql, .size = {0, 0, 8400, 4800},
                                            .controls = kEditSqlControls, .buttons = kOkCancelHelp};
// Table mode and field mode are one class over two form tables. The width of 3600 takes in
// lstTables, which ends at 120 + 3240 = 3360; the 6600 of field mode takes in lstFields, which
// ends at 3480 + 2880 = 6360.
constinit const FormTable<> kInsertTableForm = {.name = "dlgInsertName", .caption = "ODBC Insert Table Name",
                                                .helpContextId = kHelpInsertName, .size = {0, 0, 3600, 4200},
                                                .controls = kInsertNameControls, .rules = kInsertNameRules,
                                                .buttons = kOkCancelHelp};
constinit const FormTable<> kInsertFieldForm = {.name = "dlgInsertName", .caption = "ODBC Insert Field Name",
                                                .helpContextId = kHelpInsertName, .size = {0, 0, 6600, 4200},
                                                .controls = kInsertFieldControls, .rules = kInsertNameRules,
                                                .buttons = kOkCancelHelp};

}  // namespace

// ---- edit SQL ------------------------------------------------------------------------------

frmEditSql::frmEditSql(QueryContext& context, ui::Prompts& prompts, ui::Help& help)
    : OdbcHelpWindow(kEditSqlForm, help), context_(context), prompts_(prompts) {}

void frmEditSql::WireControls() {
  // Enter belongs to the statement: OK is no default button here.
  cmdOkay->SetDefault(false);
  // Both buttons run the same steps; the argument says whether a field is to be chosen along with
  // the table.
  OnClick("cmdTables", [this] { InsertName(false); });
  OnClick("cmdColumns", [this] { InsertName(true); });
}

void frmEditSql::AfterLoad() {
  // The statement is shown as it is, wrapped by the box, so that OK gives it back unchanged.
  Named<ui::TextBox>("txtSql").SetText(context_.sql);
  Named<ui::CheckBox>("chkSave").SetValue(context_.saveRetrieval ? 1 : 0);
}

// Lets the user pick a table or field name and puts it into the statement. The dialogue hands back
// only whether it was confirmed; the choice itself travels through currentTable and currentColumn
// of the shared context.
void frmEditSql::InsertName(bool fieldMode) {
  // When no choice can be prepared, the dialogue is not opened and the statement stays as it is.
  if (!PrepareNameChoice(context_, fieldMode)) return;
  dlgInsertName dialogue(context_, prompts_, help_, fieldMode);
  dialogue.ShowModal();
  if (!dialogue.Confirmed()) return;
  // This reads the indexes the dialogue's Click handlers left in the context, so it has to come
  // after ShowModal. An empty result means the name has no written form for this data source.
  const auto name = QualifiedName(context_, fieldMode);
  if (!name) {
    Warn(prompts_, "Error: The name cannot be written in a statement of this data source.");
    return;
  }
  ui::InsertAtCaret(Named<ui::TextBox>("txtSql"), *name);
}

bool frmEditSql::CarryOut(Trigger) {
  // Only a statement that EditedStatement accepts reaches the context; otherwise the earlier
  // context_.sql is kept, whichever way the question below is answered.
  if (const std::optional<std::string> statement = EditedStatement(CurrentValues().Text("txtSql"))) {
    context_.sql = *statement;
    return true;
  }
  // "Yes" ends the retrieval; "No" keeps the window open.
  const ui::Reply reply = prompts_.MessageBox(
      "WARNING! No SQL statement has been entered!\n\nDo you want to CANCEL opening ODBC data?",
      ui::MessageButtons::YesNo, ui::MessageIcon::Question);
  if (reply != ui::Reply::Yes) return false;
  // An index of -1 leaves no table chosen, which tells the retrieval that the user gave up. The
  // window still closes by the ordinary OK path.
  context_.currentTable = -1;
  return true;
}

// The check box's choice goes to the context however the window closes, as each click did.
void frmEditSql::Form_Unload(bool&) { context_.saveRetrieval = Ticked("chkSave"); }

// ---- insert name ---------------------------------------------------------------------------

dlgInsertName::dlgInsertName(QueryContext& context, ui::Prompts& prompts, ui::Help& help, bool fieldMode)
    : OdbcHelpWindow(fieldMode ? kInsertFieldForm : kInsertTableForm, help),
      context_(context),
      prompts_(prompts),
      fieldMode_(fieldMode) {}

void dlgInsertName::WireControls() {
  // A click writes to the context at once, not on OK, so currentTable keeps the new choice even
  // when the dialogue is then cancelled.
  OnClick("lstTables", [this] {
    const int i = Named<ui::ListBox>("lstTables").ListIndex();
    if (i < 0) return;
    context_.currentTable = i;
    if (!fieldMode_) return;
    // The field list must be refilled before a row is chosen, as its old rows belong to the
    // previous table. Choosing row 0 runs the handler below, which sets currentColumn to 0 and so
    // replaces an index meant for the other table.
    ListFields();
    auto& fields = Named<ui::ListBox>("lstFields");
    if (fields.ListCount() > 0) fields.SetListIndex(0);
  });
  OnClick("lstFields", [this] {
    const int i = Named<ui::ListBox>("lstFields").ListIndex();
    if (i >= 0) context_.currentColumn = i;
  });
}

// Rows follow the order of context_.tables, since the row number is stored as currentTable.
void dlgInsertName::FillLists() {
  auto& tables = Named<ui::ListBox>("lstTables");
  for (const TableRecord& t : context_.tables) tables.AddItem(TableLine(t));
}

// Restores the choice the context came with. For table 2 and column 4, choosing row 2 lists its
// fields and resets currentColumn to 0; the last line then chooses row 4 from the copy.
void dlgInsertName::AfterLoad() {
  confirmed_ = false;
  // Both indexes are copied before any row is chosen, because the Click handlers overwrite them in
  // the context.
  const int table = context_.currentTable;
  const int column = context_.currentColumn;
  auto& tables = Named<ui::ListBox>("lstTables");
  // Choosing the table lists its fields and chooses the first (its Click).
  if (table >= 0 && table < tables.ListCount()) tables.SetListIndex(table);
  if (!fieldMode_) return;
  auto& fields = Named<ui::ListBox>("lstFields");
  // The list is still empty when choosing the table raised no Click or the table gave no columns;
  // the fields are then asked for here.
  if (fields.ListCount() == 0) ListFields();
  if (column >= 0 && column < fields.ListCount()) fields.SetListIndex(column);
}

// Refills the field list from the context's current table. With no current table the list is left
// empty.
void dlgInsertName::ListFields() {
  auto& fields = Named<ui::ListBox>("lstFields");
  fields.Clear();
  TableRecord* table = context_.CurrentTable();
  if (table == nullptr) return;
  // A failure is reported but does not end the method: the loop lists whatever columns the record
  // holds, possibly none.
  ListColumnsOrWarn(context_, *table, prompts_);
  for (const ColumnEntry& c : table->columns) fields.AddItem(ColumnLine(c));
}

bool dlgInsertName::CarryOut(Trigger) {
  // InsertName looks at this flag once ShowModal returns; without it the choice counts as
  // cancelled.
  confirmed_ = true;
  return true;
}

}  // namespace tolvar::odbcpull
