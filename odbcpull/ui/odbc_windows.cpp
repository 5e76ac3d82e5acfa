// The windows of a retrieval.
#include "odbcpull/ui/odbc_windows.h"

#include "odbcpull/core/retrieval_file.h"
#include "odbcpull/core/sql_text.h"

#include <QLineEdit>

#include <array>
#include <cstdio>

namespace tolvar::odbcpull {
namespace {

// A list row and the text it puts into the clause. The two are kept apart so that the row can
// explain the arguments while the inserted text holds only SQL.
struct Entry {
  const char* shown;
  const char* inserted;
};

// The list row number is the index into this array, so the order here is the order on screen. The
// blanks around each text keep it from running into its neighbours, and commas mark the places of
// arguments: x^n is inserted as " POWER(,) ". The size in the type has to change with the entries,
// since a larger one would add rows with null texts.
constexpr std::array<Entry, 38> kFunctions = {{
    {"Absolute value(x)", " ABS() "},        {"Arccosine(x)", " ACOS() "},
    {"Arcsine(x)", " ASIN() "},              {"Arctan(x)", " ATAN() "},
    {"Arctan(x,y)", " ATAN2(,) "},           {"Ceiling(x) (largest int)", " CEILING() "},
    {"Cosine(x)", " COS() "},                {"Cotangent(x)", " COT() "},
    {"Degrees(rad)", " DEGREES() "},         {"Exponental(x)", " EXP() "},
    {"Floor(x) (lowest int)", " FLOOR() "},  {"Log base e(x)", " LOG() "},
    {"Log base 10(x)", " LOG10() "},         {"Remainder(x,mod n)", " MOD(,) "},
    {"Pi() = 3.1415...", " PI() "},          {"Power(x,n) = x^n", " POWER(,) "},
    {"Radians(deg)", " RADIANS() "},         {"Random No.(int seed)", " RAND() "},
    {"Round(x,n)", " ROUND(,) "},            {"Sign(x)", " SIGN() "},
    {"Sine(x)", " SIN() "},                  {"Square root(x)", " SQRT() "},
    {"Tangent(x)", " TAN() "},               {"Truncate(x,n)", " TRUNCATE(,) "},
    {"Concatentate(s1,s2)", " CONCAT(,) "},  {"Difference(s1,s2)", " DIFFERENCE() "},
    {"Insert(s1,at,len,s2)", " INSERT(,,,) "}, {"Lower Case(s)", " LCASE() "},
    {"Left(s,n chars)", " LEFT(,) "},        {"Length(s)", " LENGTH() "},
    {"Locate(s1,s2[,at])", " LOCATE(,) "},   {"Trim leading blanks(s)", " LTRIM() "},
    {"Repeat(s,n times)", " REPEAT(,) "},    {"Replace(s1,with s2)", " REPLACE(,) "},
    {"Right(s,n chars)", " RIGHT(,) "},      {"Trim trailing blanks(s)", " RTRIM() "},
    {"Substring(s,at,len)", " SUBSTRING(,,) "}, {"Upper Case(s)", " UCASE() "},
}};

// These follow the same rule as the functions: row number equals array index, with blanks on both
// sides, so a column name followed by " = " needs no typing between them.
constexpr std::array<Entry, 13> kOperators = {{
    {"Equals =", " = "},           {"Not equals <>", " <> "},      {"Less than <", " < "},
    {"Greater than >", " > "},     {"Less or equal to", " <= "},   {"Greater or equal to", " >= "},
    {"Addition +", " + "},         {"Subtraction -", " - "},       {"Multiplication *", " * "},
    {"Division /", " / "},         {"Boolean Negation", " NOT "},  {"Boolean And", " AND "},
    {"Boolean Or", " OR "},
}};

std::string ColumnsWarning(const TableRecord& table) {
  return "Warning: Could NOT get columns for table " + table.name;
}

}  // namespace

// Splits at line feeds and drops every carriage return, so "ID\r\nNAME" and "ID\nNAME" both give
// ID and NAME. A blank line in the middle is kept as an empty string, a final line feed adds no
// extra line, and empty text gives an empty vector.
std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Puts a chosen item into a statement box and hands the focus back, so that the user can go on
// typing.
void InsertTextAtCaret(ui::TextBox& box, std::string_view text) {
  // A caret at 0 with nothing selected is taken as a box not yet edited, and the text goes to the
  // end instead of in front. The end is counted on the QString, in UTF-16 units, because a byte
  // count would overshoot: "é" is two bytes in UTF-8 but one unit.
  if (box.SelStart() == 0 && box.SelLength() == 0 && !box.Text().empty())
    box.SetSelStart(static_cast<int>(QString::fromStdString(box.Text()).size()));
  // Dropping the selection first makes this an insertion; otherwise SetSelText would replace the
  // marked text.
  box.SetSelLength(0);
  box.SetSelText(text);
  box.SetFocus();
}

// ---- where clause --------------------------------------------------------------------------

frmWhereClause::frmWhereClause(QueryContext& context, ui::Prompts& prompts)
    : Form("frmWhereClause"), context_(context), prompts_(prompts) {}

// Builds the window and wires its events. The box alone holds the clause while the window is open:
// the lists add to it, Clear empties it, and only cmdOK_Click writes it to the table record.
void frmWhereClause::CreateControls() {
  SetCaption("ODBC Data: Select rows with Where statement");
  Move(0, 0, 8400, 5700);
  SetCentredOnOwner(true);
  auto& lblWhere = Add<ui::Label>("lblWhere");
  lblWhere.SetCaption("Where clause (type or double click items in lists):");
  lblWhere.Move(120, 120, 6000, 255);
  txtWhere = &Add<ui::TextBox>("txtWhere");
  txtWhere->SetMultiLine(true);
  txtWhere->Move(120, 400, 8040, 1500);
  auto& lblColumns = Add<ui::Label>("lblColumns");
  lblColumns.SetCaption("Available Columns:");
  lblColumns.Move(120, 2040, 2600, 255);
  lstColumns = &Add<ui::ListBox>("lstColumns");
  lstColumns->Move(120, 2320, 2600, 2400);
  auto& lblFunctions = Add<ui::Label>("lblFunctions");
  lblFunctions.SetCaption("Available Functions:");
  lblFunctions.Move(2840, 2040, 2600, 255);
  lstFunctions = &Add<ui::ListBox>("lstFunctions");
  lstFunctions->Move(2840, 2320, 2600, 2400);
  auto& lblOperators = Add<ui::Label>("lblOperators");
  lblOperators.SetCaption("Operators:");
  lblOperators.Move(5560, 2040, 2600, 255);
  lstOperators = &Add<ui::ListBox>("lstOperators");
  lstOperators->Move(5560, 2320, 2600, 2400);
  auto& cmdOK = Add<ui::CommandButton>("cmdOK");
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.Move(120, 4860, 1200, 375);
  cmdOK.OnClick = [this] { cmdOK_Click(); };
  auto& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(1440, 4860, 1200, 375);
  // Closing without cmdOK_Click leaves table->where as it was, even after Clear.
  cmdCancel.OnClick = [this] { Unload(); };
  auto& cmdClear = Add<ui::CommandButton>("cmdClear");
  cmdClear.SetCaption("Clear");
  cmdClear.Move(2760, 4860, 1200, 375);
  cmdClear.OnClick = [this] { txtWhere->SetText(""); };
  // Inserts the column's name in the form the data source's naming rules ask for. The row number
  // serves as the index into table->columns, which holds because Form_Load adds the rows in that
  // order.
  lstColumns->OnDblClick = [this] {
    const TableRecord* table = context_.CurrentTable();
    const int i = lstColumns->ListIndex();
    if (table == nullptr || i < 0 || i >= static_cast<int>(table->columns.size())) return;
    const auto name = InsertedName(table->columns[static_cast<std::size_t>(i)].name, context_.naming);
    // A name with no written form is refused with a message; inserting it raw would give a
    // statement that the data source cannot read.
    if (!name) {
      prompts_.MessageBox("Error: The name " + table->columns[static_cast<std::size_t>(i)].name +
                              " cannot be written in a statement of this data source.",
                          ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
      return;
    }
    InsertTextAtCaret(*txtWhere, *name);
  };
  lstFunctions->OnDblClick = [this] {
    const int i = lstFunctions->ListIndex();
    // Form_Load fills this list from kFunctions one to one, so a row that is chosen is also a
    // valid index, and only the case of no choice needs a test.
    if (i >= 0) InsertTextAtCaret(*txtWhere, kFunctions[static_cast<std::size_t>(i)].inserted);
  };
  lstOperators->OnDblClick = [this] {
    const int i = lstOperators->ListIndex();
    if (i >= 0) InsertTextAtCaret(*txtWhere, kOperators[static_cast<std::size_t>(i)].inserted);
  };
}

// Shows the table's present clause and fills the three lists. Without a current table everything
// stays empty, and the double-click handlers then find no row to insert.
void frmWhereClause::Form_Load() {
  TableRecord* table = context_.CurrentTable();
  if (table == nullptr) return;
  if (table->where) txtWhere->SetText(*table->where);
  // A failure to get the columns only warns: the clause can still be typed by hand, and the
  // functions and operators are listed all the same.
  if (!context_.EnsureColumns(*table))
    prompts_.MessageBox(ColumnsWarning(*table), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
  for (const ColumnEntry& c : table->columns) lstColumns->AddItem(c.name);
  for (const Entry& e : kFunctions) lstFunctions->AddItem(e.shown);
  for (const Entry& e : kOperators) lstOperators->AddItem(e.shown);
}

void frmWhereClause::cmdOK_Click() {
  TableRecord* table = context_.CurrentTable();
  if (table != nullptr) {
    // The text is cut into lines first, so the normalising step gets no line-end characters.
    const std::string where = NormalizeWhereText(TextLines(txtWhere->Text()));
    // No clause is stored as an empty optional, not as an empty string, so a reader of
    // table->where has one test to make. Clearing the box and pressing OK thus removes an earlier
    // clause.
    if (where.empty()) table->where.reset();
    else table->where = where;
  }
  Unload();
}

// ---- select data ---------------------------------------------------------------------------

frmSelectData::frmSelectData(QueryContext& context, ui::Prompts& prompts)
    : Form("frmSelectData"), context_(context), prompts_(prompts) {}

// Builds the window and wires its events. The table choice and the two check boxes go to the
// context at once, while the chosen columns live as lines of text in txtSelected until cmdOK_Click
// turns them into flags.
void frmSelectData::CreateControls() {
  SetCaption("Open Spreadsheet from ODBC Data");
  Move(0, 0, 7560, 5460);
  SetCentredOnOwner(true);
  auto& lblTable = Add<ui::Label>("lblTable");
  lblTable.SetCaption("Table:");
  lblTable.Move(120, 165, 900, 255);
  cboTable = &Add<ui::ComboBox>("cboTable");
  cboTable->SetStyle(ui::ComboStyle::DropDownList);
  cboTable->Move(1080, 120, 6240, 315);
  auto& lblAvailable = Add<ui::Label>("lblAvailable");
  lblAvailable.SetCaption("Available Columns:");
  lblAvailable.Move(120, 600, 3000, 255);
  lstColumns = &Add<ui::ListBox>("lstColumns");
  lstColumns->SetMultiSelect(ui::MultiSelect::Extended);
  lstColumns->Move(120, 880, 3000, 3120);
  auto& cmdAdd = Add<ui::CommandButton>("cmdAdd");
  cmdAdd.SetCaption(">>");
  cmdAdd.Move(3300, 2200, 600, 375);
  auto& lblSelected = Add<ui::Label>("lblSelected");
  lblSelected.SetCaption("Selected Columns:");
  lblSelected.Move(4080, 600, 3240, 255);
  txtSelected = &Add<ui::TextBox>("txtSelected");
  txtSelected->SetMultiLine(true);
  txtSelected->Move(4080, 880, 3240, 3120);
  chkEditSql = &Add<ui::CheckBox>("chkEditSql");
  chkEditSql->SetCaption("Edit resulting SQL statement");
  chkEditSql->Move(120, 4140, 3600, 300);
  chkSave = &Add<ui::CheckBox>("chkSave");
  chkSave->SetCaption("Save Retrieval in file for re-use ");
  chkSave->Move(3840, 4140, 3480, 300);
  // The two arrays run in step, and the code below reaches the buttons by position: 0 is OK, 1
  // Cancel, 2 Clear, 3 Select All, 4 Where, 5 Help. A button added in the middle shifts all later
  // handlers.
  const char* names[] = {"cmdOK", "cmdCancel", "cmdClear", "cmdSelectAll", "cmdWhere", "cmdHelp"};
  const char* captions[] = {"OK", "Cancel", "Clear", "Select All", "Where", "Help"};
  std::array<ui::CommandButton*, 6> buttons{};
  for (std::size_t i = 0; i < 6; ++i) {
    buttons[i] = &Add<ui::CommandButton>(names[i]);
    buttons[i]->SetCaption(captions[i]);
    // Each button is 1100 wide with a gap of 120. The sixth starts at 120 + 5 * 1220 = 6220 and
    // ends at 7320, in line with the right edge of the boxes above.
    buttons[i]->Move(120 + static_cast<int>(i) * 1220, 4740, 1100, 375);
  }
  buttons[0]->SetDefault(true);
  buttons[1]->SetCancel(true);
  buttons[5]->SetEnabled(false);  // no help file is installed with the program

  cboTable->OnClick = [this] { ShowTable(cboTable->ListIndex()); };
  lstColumns->OnDblClick = [this] {
    const TableRecord* table = context_.CurrentTable();
    const int i = lstColumns->ListIndex();
    if (table != nullptr && i >= 0 && i < static_cast<int>(table->columns.size()))
      AppendName(table->columns[static_cast<std::size_t>(i)].name);
  };
  cmdAdd.OnClick = [this] {
    const TableRecord* table = context_.CurrentTable();
    if (table == nullptr) return;
    // The loop stops at the shorter of the list and the column vector, so a row without a matching
    // column is never looked up. Names are added in list order, not in the order of clicking.
    for (int i = 0; i < lstColumns->ListCount() && i < static_cast<int>(table->columns.size()); ++i)
      if (lstColumns->Selected(i)) AppendName(table->columns[static_cast<std::size_t>(i)].name);
  };
  buttons[2]->OnClick = [this] { txtSelected->SetText(""); };
  // The box is emptied first so that names already there do not appear twice.
  buttons[3]->OnClick = [this] {
    txtSelected->SetText("");
    if (const TableRecord* table = context_.CurrentTable())
      for (const ColumnEntry& c : table->columns) AppendName(c.name);
  };
  buttons[4]->OnClick = [this] {
    // The Where window works on the same context and so on the table shown here; its clause is
    // kept in that table's record.
    frmWhereClause where(context_, prompts_);
    where.ShowModal();
  };
  // Both boxes write through on each click, so these choices last even if the window is then
  // cancelled.
  chkEditSql->OnClick = [this] { context_.editSql = chkEditSql->Value() == 1; };
  chkSave->OnClick = [this] { context_.saveRetrieval = chkSave->Value() == 1; };
  buttons[1]->OnClick = [this] { Unload(); };
  buttons[0]->OnClick = [this] { cmdOK_Click(); };
}

void frmSelectData::Form_Load() {
  // Cancelling is assumed from the start and only a completed OK takes it back, so Escape, Cancel
  // and the close box all need no code of their own.
  cancelled_ = true;
  for (const TableRecord& t : context_.tables) cboTable->AddItem(TableLine(t));
  // An index outside the list falls back to the first table: -1, the mark of an earlier cancel,
  // becomes 0.
  const int start = context_.currentTable >= 0 && context_.currentTable < cboTable->ListCount() ? context_.currentTable : 0;
  if (cboTable->ListCount() > 0) {
    // Setting the index the combo box already has cannot be relied on to raise its Click, so the
    // table is then shown directly. In the other case the Click leads to ShowTable.
    if (cboTable->ListIndex() == start) ShowTable(start);
    else cboTable->SetListIndex(start);
  }
}

// Makes a table the current one and rebuilds the lower half of the window for it. It runs at load
// and at each choice in the combo box, so it has to start from cleared lists.
void frmSelectData::ShowTable(int index) {
  if (index < 0 || index >= static_cast<int>(context_.tables.size())) return;
  context_.currentTable = index;
  TableRecord& table = context_.tables[static_cast<std::size_t>(index)];
  chkEditSql->SetValue(context_.editSql ? 1 : 0);
  chkSave->SetValue(context_.saveRetrieval ? 1 : 0);
  // Columns are asked for when their table is shown, not for all tables at load. After a failure
  // the window still opens on the table, with whatever columns the record holds.
  if (!context_.EnsureColumns(table))
    prompts_.MessageBox(ColumnsWarning(table), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
  txtSelected->SetText("");
  lstColumns->Clear();
  for (const ColumnEntry& c : table.columns) {
    lstColumns->AddItem(ColumnLine(c));
    // The box gets the plain name although the list shows ColumnLine, because cmdOK_Click compares
    // its lines with c.name. The flags come from the last OK; text typed for another table is not
    // kept.
    if (c.selected) AppendName(c.name);
  }
  cboTable->SetFocus();
}

// Adds a name on a line of its own. The line end goes in only when needed: "ID" becomes
// "ID\r\nNAME", while text that already ends in a line feed gets no blank line.
void frmSelectData::AppendName(const std::string& name) {
  std::string text = txtSelected->Text();
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  txtSelected->SetText(text + name);
}

// Turns the lines of the box back into column flags. For columns ID, NAME and AGE, the lines AGE,
// ID and XX select ID and AGE: an unknown line is ignored, a repeated one changes nothing, and the
// typed order is lost because only flags are kept.
void frmSelectData::cmdOK_Click() {
  TableRecord* table = context_.CurrentTable();
  if (table == nullptr) return;
  bool any = false;
  // All flags are cleared first, as the box is the full selection and a name deleted from it must
  // not stay selected.
  for (ColumnEntry& c : table->columns) c.selected = false;
  for (const std::string& line : TextLines(txtSelected->Text())) {
    for (ColumnEntry& c : table->columns) {
      // The comparison is exact, so a different case or a stray blank makes a line match no
      // column.
      if (c.name == line) {
        c.selected = true;
        any = true;
        break;
      }
    }
  }
  // An empty selection is accepted when the statement is to be edited next, since the user can
  // still write the columns there.
  if (!any && !context_.editSql) {
    const ui::Reply reply = prompts_.MessageBox(
        "WARNING! No columns have been selected!\n\nDo you want to CANCEL opening ODBC data?", ui::MessageButtons::YesNo,
        ui::MessageIcon::Question);
    if (reply != ui::Reply::Yes) return;
    // cancelled_ is still true here, so Form_Unload treats this as a cancel.
    Unload();
    return;
  }
  cancelled_ = false;
  Unload();
}

void frmSelectData::Form_Unload(bool&) {
  // The caller learns of the cancel through the context: -1 means that no table was chosen. This
  // overrides the index ShowTable stored while the user was looking around.
  if (cancelled_) context_.currentTable = -1;
}

// ---- insert name ---------------------------------------------------------------------------

dlgInsertName::dlgInsertName(QueryContext& context, ui::Prompts& prompts, bool fieldMode)
    : Form("dlgInsertName"), context_(context), prompts_(prompts), fieldMode_(fieldMode) {}

// Builds one window for both modes. The field label and list are created in table mode too, only
// hidden, so lstFields can be used without a null test.
void dlgInsertName::CreateControls() {
  SetCaption(fieldMode_ ? "ODBC Insert Field Name" : "ODBC Insert Table Name");
  Move(0, 0, fieldMode_ ? 6600 : 3600, 4200);
  SetCentredOnOwner(true);
  auto& lblTables = Add<ui::Label>("lblTables");
  lblTables.SetCaption("Tables:");
  lblTables.Move(120, 120, 3000, 255);
  lstTables = &Add<ui::ListBox>("lstTables");
  lstTables->Move(120, 400, 3240, 2880);
  auto& lblFields = Add<ui::Label>("lblFields");
  lblFields.SetCaption("Fields:");
  lblFields.Move(3480, 120, 2900, 255);
  lblFields.SetVisible(fieldMode_);
  lstFields = &Add<ui::ListBox>("lstFields");
  lstFields->Move(3480, 400, 2880, 2880);
  lstFields->SetVisible(fieldMode_);
  auto& cmdOK = Add<ui::CommandButton>("cmdOK");
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.Move(120, 3420, 1100, 375);
  cmdOK.OnClick = [this] { Confirm(); };
  auto& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(1340, 3420, 1100, 375);
  cmdCancel.OnClick = [this] { Unload(); };
  lstTables->OnClick = [this] {
    const int i = lstTables->ListIndex();
    if (i < 0) return;
    // The choice is in the context from the moment of the click. OK adds only the confirmation,
    // and Cancel does not put the old index back.
    context_.currentTable = i;
    if (fieldMode_) {
      ListFields();
      // Choosing the first row runs the field list's own handler, which sets currentColumn to 0.
      // Without it the index would still count in the previous table's columns.
      if (lstFields->ListCount() > 0) lstFields->SetListIndex(0);
    }
  };
  lstTables->OnDblClick = [this] { Confirm(); };
  lstFields->OnClick = [this] {
    if (lstFields->ListIndex() >= 0) context_.currentColumn = lstFields->ListIndex();
  };
  lstFields->OnDblClick = [this] { Confirm(); };
}

void dlgInsertName::Form_Load() {
  for (const TableRecord& t : context_.tables) lstTables->AddItem(TableLine(t));
  // These copies are needed because choosing a table below runs the Click handler, which in field
  // mode resets currentColumn to 0. With column 4 on entry, the copy is what lets the window end
  // on row 4 again.
  const int table = context_.currentTable;
  const int column = context_.currentColumn;
  if (table >= 0 && table < lstTables->ListCount()) lstTables->SetListIndex(table);
  if (fieldMode_) {
    // This covers the case where no Click filled the list, for instance when the context had no
    // valid table.
    if (lstFields->ListCount() == 0) ListFields();
    if (column >= 0 && column < lstFields->ListCount()) lstFields->SetListIndex(column);
  }
}

// Lists the current table's fields afresh, in the order of table->columns, because the row number
// is stored as currentColumn.
void dlgInsertName::ListFields() {
  lstFields->Clear();
  TableRecord* table = context_.CurrentTable();
  if (table == nullptr) return;
  if (!context_.EnsureColumns(*table))
    prompts_.MessageBox(ColumnsWarning(*table), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
  for (const ColumnEntry& c : table->columns) lstFields->AddItem(ColumnLine(c));
}

void dlgInsertName::Confirm() {
  // The flag is set before closing, as the owner reads it through Confirmed() once ShowModal has
  // returned. The Cancel button leaves it alone.
  confirmed_ = true;
  Unload();
}

// ---- edit SQL ------------------------------------------------------------------------------

frmEditSql::frmEditSql(QueryContext& context, ui::Prompts& prompts)
    : Form("frmEditSql"), context_(context), prompts_(prompts) {}

void frmEditSql::CreateControls() {
  SetCaption("ODBC: Edit SQL Statement");
  Move(0, 0, 8400, 4800);
  SetCentredOnOwner(true);
  txtSql = &Add<ui::TextBox>("txtSql");
  txtSql->SetMultiLine(true);
  txtSql->Move(120, 120, 8040, 3420);
  const char* names[] = {"cmdOK", "cmdCancel", "cmdTables", "cmdColumns"};
  const char* captions[] = {"OK", "Cancel", "Tables", "Columns"};
  std::array<ui::CommandButton*, 4> buttons{};
  for (std::size_t i = 0; i < 4; ++i) {
    buttons[i] = &Add<ui::CommandButton>(names[i]);
    buttons[i]->SetCaption(captions[i]);
    buttons[i]->Move(120 + static_cast<int>(i) * 1220, 3840, 1100, 375);
  }
  // Only Cancel gets a standard role. OK is not made the default button, so that Enter can break a
  // line in the statement.
  buttons[1]->SetCancel(true);
  chkSave = &Add<ui::CheckBox>("chkSave");
  chkSave->SetCaption("Save edited text");
  chkSave->Move(5160, 3880, 3000, 300);
  buttons[0]->OnClick = [this] { cmdOK_Click(); };
  buttons[1]->OnClick = [this] { Unload(); };
  buttons[2]->OnClick = [this] { InsertName(false); };
  buttons[3]->OnClick = [this] { InsertName(true); };
  chkSave->OnClick = [this] { context_.saveRetrieval = chkSave->Value() == 1; };
}

void frmEditSql::Form_Load() {
  // The statement is shown as it is, wrapped by the box, so that OK gives it back unchanged.
  txtSql->SetText(context_.sql);
  chkSave->SetValue(context_.saveRetrieval ? 1 : 0);
}

// Offers the names, then inserts the one chosen at the caret. The dialogue reports its choice
// through the context's two indexes, which are therefore put in order first.
void frmEditSql::InsertName(bool fieldMode) {
  const int tables = static_cast<int>(context_.tables.size());
  if (tables == 0) return;
  // The dialogue needs a valid starting row: with four tables, -1 becomes 0 and 9 becomes 3. The
  // test for no tables must come first, as clamp requires an upper limit not below the lower one.
  context_.currentTable = std::clamp(context_.currentTable, 0, tables - 1);
  if (fieldMode) {
    context_.currentColumn = std::max(context_.currentColumn, 0);
  } else {
    // Table mode marks that no column is meant, so an index from an earlier field choice does not
    // linger.
    context_.currentColumn = -1;
  }
  dlgInsertName dialogue(context_, prompts_, fieldMode);
  dialogue.ShowModal();
  if (!dialogue.Confirmed()) return;
  const auto name = QualifiedName(context_, fieldMode);
  if (!name) {
    prompts_.MessageBox("Error: The name cannot be written in a statement of this data source.",
                        ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
    return;
  }
  InsertTextAtCaret(*txtSql, *name);
}

// Stores the statement and closes, or asks what to do when the text holds nothing but blanks, tabs
// and line ends.
void frmEditSql::cmdOK_Click() {
  std::string text;
  // Carriage returns are dropped so that context_.sql has plain line feeds, whatever line ends the
  // box gives back.
  for (char c : txtSql->Text())
    if (c != '\r') text.push_back(c);
  if (text.find_first_not_of(" \n\t") == std::string::npos) {
    const ui::Reply reply = prompts_.MessageBox(
        "WARNING! No SQL statement has been entered!\n\nDo you want to CANCEL opening ODBC data?",
        ui::MessageButtons::YesNo, ui::MessageIcon::Question);
    if (reply != ui::Reply::Yes) return;
    // The retrieval is given up by the same mark as in frmSelectData, and context_.sql keeps its
    // earlier text.
    context_.currentTable = -1;
    Unload();
    return;
  }
  context_.sql = text;
  Unload();
}

// ---- data source and password --------------------------------------------------------------

dlgDataSource::dlgDataSource(std::vector<DataSourceEntry> sources, std::optional<std::string> passwordFor)
    : Form("dlgDataSource"), sources_(std::move(sources)), passwordFor_(std::move(passwordFor)) {}

// Lays out the full dialogue or, when passwordFor_ is set, the password form. With the list, top
// is 2640, the password box sits at 3060, the buttons at 3600 and the height is 4200; without it
// these are 480, 480, 1020 and 1620.
void dlgDataSource::CreateControls() {
  const bool full = !passwordFor_.has_value();
  SetCaption(full ? "Tolvar ODBC Data Source" : "Tolvar ODBC Password");
  SetCentredOnOwner(true);
  auto& lblSources = Add<ui::Label>("lblSources");
  // passwordFor_ is dereferenced only in the branch where full is false and it holds a name.
  lblSources.SetCaption(full ? "Data sources:" : "The data source " + *passwordFor_ + " asks for a password.");
  lblSources.Move(120, 120, 5400, 255);
  lstSources = &Add<ui::ListBox>("lstSources");
  lstSources->Move(120, 400, 5400, 2100);
  lstSources->SetVisible(full);
  const int top = full ? 2640 : 480;
  auto& lblUser = Add<ui::Label>("lblUser");
  lblUser.SetCaption("User name:");
  lblUser.Move(120, top + 45, 1300, 255);
  lblUser.SetVisible(full);
  txtUser = &Add<ui::TextBox>("txtUser");
  txtUser->Move(1500, top, 4020, 315);
  txtUser->SetVisible(full);
  auto& lblPassword = Add<ui::Label>("lblPassword");
  lblPassword.SetCaption("Password:");
  const int passwordTop = full ? top + 420 : top;
  lblPassword.Move(120, passwordTop + 45, 1300, 255);
  txtPassword = &Add<ui::TextBox>("txtPassword");
  txtPassword->Move(1500, passwordTop, 4020, 315);
  cmdOK = &Add<ui::CommandButton>("cmdOK");
  cmdOK->SetCaption("OK");
  cmdOK->SetDefault(true);
  cmdOK->Move(120, passwordTop + 540, 1100, 375);
  cmdOK->OnClick = [this] { cmdOK_Click(); };
  auto& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(1340, passwordTop + 540, 1100, 375);
  cmdCancel.OnClick = [this] { Unload(); };
  Move(0, 0, 5760, passwordTop + 1140);
  // In the full dialogue OK waits for a chosen source. The password form has no such condition,
  // and an empty password can be sent.
  if (full) {
    cmdOK->SetEnabled(false);
    lstSources->OnClick = [this] { cmdOK->SetEnabled(lstSources->ListIndex() >= 0); };
    lstSources->OnDblClick = [this] { cmdOK_Click(); };
  }
}

void dlgDataSource::Form_Load() {
  // The echo mode changes only what is drawn; the QLineEdit still holds the characters typed.
  if (auto* edit = qobject_cast<QLineEdit*>(txtPassword->Widget())) edit->setEchoMode(QLineEdit::Password);
  // A source without a description shows its bare name, so no empty brackets appear. The rows keep
  // the order of sources_, which cmdOK_Click relies on.
  for (const DataSourceEntry& s : sources_)
    lstSources->AddItem(s.description.empty() ? s.name : s.name + " (" + s.description + ")");
  if (passwordFor_) txtPassword->SetFocus();
}

void dlgDataSource::cmdOK_Click() {
  if (passwordFor_) {
    // For the password form the result is the password alone, not a connection string.
    result_ = txtPassword->Text();
    Unload();
    return;
  }
  const int i = lstSources->ListIndex();
  // With no row chosen the window stays open and result_ is untouched.
  if (i < 0 || i >= static_cast<int>(sources_.size())) return;
  std::vector<ConnectionAttribute> attributes = {{"DSN", sources_[static_cast<std::size_t>(i)].name}};
  // User and password are left out when empty instead of being sent as blank values: a user name
  // alone gives DSN and UID but no PWD.
  if (!txtUser->Text().empty()) attributes.push_back({"UID", txtUser->Text()});
  if (!txtPassword->Text().empty()) attributes.push_back({"PWD", txtPassword->Text()});
  result_ = JoinConnectionString(attributes);
  Unload();
}

}  // namespace tolvar::odbcpull
