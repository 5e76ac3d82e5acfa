#pragma once
// The modal windows of a retrieval, each working on the retrieval's query context: the
// select-data window, the where-clause window, the edit-SQL window with its insert-name
// dialogue, and the data-source dialogue (with its password form) that stands in for the
// driver manager's. Every question goes through the prompt service.

#include "odbcpull/core/odbc_session.h"
#include "odbcpull/core/query_context.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"
#include "platform/ui/prompts.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvar::odbcpull {

// The lines of a multi-line text box (CR LF or LF).
std::vector<std::string> TextLines(std::string_view text);

// Inserts `text` at the caret of the box: nothing is replaced, and a caret at the very start
// of a box that holds text appends at the end.
void InsertTextAtCaret(ui::TextBox& box, std::string_view text);

class frmWhereClause final : public ui::Form {
 public:
  frmWhereClause(QueryContext& context, ui::Prompts& prompts);

 protected:
  void CreateControls() override;
  void Form_Load() override;

 private:
  void cmdOK_Click();
  QueryContext& context_;
  ui::Prompts& prompts_;
  ui::TextBox* txtWhere = nullptr;
  ui::ListBox* lstColumns = nullptr;
  ui::ListBox* lstFunctions = nullptr;
  ui::ListBox* lstOperators = nullptr;
};

class frmSelectData final : public ui::Form {
 public:
  frmSelectData(QueryContext& context, ui::Prompts& prompts);

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;

 private:
  void ShowTable(int index);
  void AppendName(const std::string& name);
  void cmdOK_Click();
  QueryContext& context_;
  ui::Prompts& prompts_;
  bool cancelled_ = true;
  ui::ComboBox* cboTable = nullptr;
  ui::ListBox* lstColumns = nullptr;
  ui::TextBox* txtSelected = nullptr;
  ui::CheckBox* chkEditSql = nullptr;
  ui::CheckBox* chkSave = nullptr;
};

class dlgInsertName final : public ui::Form {
 public:
  dlgInsertName(QueryContext& context, ui::Prompts& prompts, bool fieldMode);
  bool Confirmed() const { return confirmed_; }

 protected:
  void CreateControls() override;
  void Form_Load() override;

 private:
  void ListFields();
  void Confirm();
  QueryContext& context_;
  ui::Prompts& prompts_;
  bool fieldMode_;
  bool confirmed_ = false;
  ui::ListBox* lstTables = nullptr;
  ui::ListBox* lstFields = nullptr;
};

class frmEditSql final : public ui::Form {
 public:
  frmEditSql(QueryContext& context, ui::Prompts& prompts);

 protected:
  void CreateControls() override;
  void Form_Load() override;

 private:
  void InsertName(bool fieldMode);
  void cmdOK_Click();
  QueryContext& context_;
  ui::Prompts& prompts_;
  ui::TextBox* txtSql = nullptr;
  ui::CheckBox* chkSave = nullptr;
};

// The data source and login (or only the password, for a source that refused the login).
class dlgDataSource final : public ui::Form {
 public:
  // With `passwordFor` set, only the password is asked, for that data source.
  dlgDataSource(std::vector<DataSourceEntry> sources, std::optional<std::string> passwordFor = std::nullopt);
  // The connection string, or the password alone; nothing when cancelled.
  const std::optional<std::string>& Result() const { return result_; }

 protected:
  void CreateControls() override;
  void Form_Load() override;

 private:
  void cmdOK_Click();
  std::vector<DataSourceEntry> sources_;
  std::optional<std::string> passwordFor_;
  std::optional<std::string> result_;
  ui::ListBox* lstSources = nullptr;
  ui::TextBox* txtUser = nullptr;
  ui::TextBox* txtPassword = nullptr;
  ui::CommandButton* cmdOK = nullptr;
};

}  // namespace tolvar::odbcpull
