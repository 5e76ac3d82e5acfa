// The where-clause window.
#include "odbcpull/core/query_choices.h"
#include "odbcpull/ui/odbc_windows.h"
#include "odbcpull/ui/window_common.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::odbcpull {
namespace {

// clang-format off
constexpr ControlRow kWhereControls[] = {
    {.name = "lblWhere", .kind = kLabel, .caption = "Where clause (type or double click items in lists):", .at = {120, 120, 6000, 255}},
    {.name = "txtWhere", .kind = kTextBox, .at = {120, 400, 8040, 1500}, .multiLine = true},
    {.name = "lblColumns", .kind = kLabel, .caption = "Available Columns:", .at = {120, 2040, 2600, 255}},
    {.name = "lstColumns", .kind = kListBox, .at = {120, 2320, 2600, 2400}},
    {.name = "lblFunctions", .kind = kLabel, .caption = "Available Functions:", .at = {2840, 2040, 2600, 255}},
    {.name = "lstFunctions", .kind = kListBox, .at = {2840, 2320, 2600, 2400}, .items = kWhereFunctionItems.View()},
    {.name = "lblOperators", .kind = kLabel, .caption = "Operators:", .at = {5560, 2040, 2600, 255}},
    {.name = "lstOperators", .kind = kListBox, .at = {5560, 2320, 2600, 2400}, .items = kWhereOperatorItems.View()},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {120, 4860, 1200, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {1440, 4860, 1200, 375}},
    {.name = "cmdClear", .kind = kCommandButton, .caption = "Clear", .at = {2760, 4860, 1200, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "Help", .at = {4080, 4860, 1200, 375}},
};
// The rules find their controls by the names in kWhereControls, with "|" between several, so a
// control renamed there must be renamed here too.
constexpr FormRule kWhereRules[] = {
    InsertOnDblClick("lstColumns|lstFunctions|lstOperators", "txtWhere"),
    ClearOnClick("cmdClear", "txtWhere"),
};
// clang-format on

constinit const FormTable<> kWhereClauseForm = {
    .name = "frmWhereClause", .caption = "ODBC Data: Select rows with Where statement",
    .helpContextId = kHelpWhereClause, .size = {0, 0, 8400, 5700}, .controls = kWhereControls, .rules = kWhereRules,
    .buttons = kOkCancelHelp};

// A name that is neither of the first two counts as the operators list, so a further list added to
// the double-click rule needs its own case here.
WhereList WhereListNamed(const std::string& name) {
  if (name == "lstColumns") return WhereList::kColumns;
  return name == "lstFunctions" ? WhereList::kFunctions : WhereList::kOperators;
}

}  // namespace

frmWhereClause::frmWhereClause(QueryContext& context, ui::Prompts& prompts, ui::Help& help)
    : OdbcHelpWindow(kWhereClauseForm, help), context_(context), prompts_(prompts) {}

// Only the columns depend on the current table; the functions and operators come filled from
// kWhereControls. With no current table the column list stays empty.
void frmWhereClause::FillLists() {
  TableRecord* table = context_.CurrentTable();
  if (table == nullptr) return;
  // This must come before the loop, which reads the columns it puts in the record. After a failure
  // the user is warned and the loop adds whatever the record holds.
  ListColumnsOrWarn(context_, *table, prompts_);
  auto& columns = Named<ui::ListBox>("lstColumns");
  for (const ColumnEntry& c : table->columns) columns.AddItem(c.name);
}

// A table without a stored clause leaves the text box as the form made it.
void frmWhereClause::AfterLoad() {
  const TableRecord* table = context_.CurrentTable();
  if (table != nullptr && table->where) Named<ui::TextBox>("txtWhere").SetText(*table->where);
}

// An empty result has two causes: WhereInsertion gave nothing, which passes silently, or it gave a
// refusal, which is shown to the user first.
std::optional<std::string> frmWhereClause::TextToInsert(const ui::ListBox& list, int item) {
  const std::optional<Insertion> insertion =
      WhereInsertion(WhereListNamed(list.Name()), item, context_.CurrentTable(), context_.naming);
  if (!insertion) return std::nullopt;
  if (!insertion->refusal.empty()) {
    Warn(prompts_, insertion->refusal);
    return std::nullopt;
  }
  return insertion->text;
}

// The clause goes into the current table's record, where AfterLoad finds it when the window is
// next loaded for that table. With no current table nothing is stored, and the result is still
// true.
bool frmWhereClause::CarryOut(Trigger) {
  if (TableRecord* table = context_.CurrentTable()) table->where = WhereTextFrom(CurrentValues().Text("txtWhere"));
  return true;
}

}  // namespace tolvar::odbcpull
