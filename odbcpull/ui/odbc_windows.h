#pragma once
// The modal windows of a retrieval, each a form of the kit (platform/ui/forms) working on the
// retrieval's query context: the select-data window, the where-clause window, the edit-SQL window
// with its insert-name dialogue, the data-source dialogue (with its password form) that stands in
// for the driver manager's, and the message window of the driver's diagnostics. Each is its table
// and rules, what OK does, and the handlers no rule can say; what they make of the user's input
// is odbcpull/core/query_choices.h. Every question goes through the prompt service.

#include "odbcpull/core/odbc_session.h"
#include "odbcpull/core/query_context.h"
#include "platform/ui/forms/table_form.h"
#include "platform/ui/help.h"
#include "platform/ui/prompts.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvar::odbcpull {

// A window with a Help button: it and F1 open the program's help file (the help service's
// application help file) at the topic of the window's table.
class OdbcHelpWindow : public ui::TableForm {
 public:
  OdbcHelpWindow(const ui::FormLayout& table, ui::Help& help);

 protected:
  void ShowHelp() override;
  ui::Help& help_;
};

// The row condition of the current table: typed, or built by double-clicking columns, functions
// and operators into it.
class frmWhereClause final : public OdbcHelpWindow {
 public:
  frmWhereClause(QueryContext& context, ui::Prompts& prompts, ui::Help& help);

 protected:
  bool CarryOut(Trigger trigger) override;
  std::optional<std::string> TextToInsert(const ui::ListBox& list, int item) override;
  void FillLists() override;
  void AfterLoad() override;

 private:
  QueryContext& context_;
  ui::Prompts& prompts_;
};

// The table, its columns to fetch, the where clause, and whether to edit and to save.
class frmSelectData final : public OdbcHelpWindow {
 public:
  frmSelectData(QueryContext& context, ui::Prompts& prompts, ui::Help& help);

 protected:
  bool CarryOut(Trigger trigger) override;
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  void Form_Unload(bool& cancel) override;

 private:
  void ShowTable(int index);
  void AddNames(const std::vector<std::string>& names);
  QueryContext& context_;
  ui::Prompts& prompts_;
  bool cancelled_ = true;
};

// A table, or in field mode a table and one of its fields, whose name the edit-SQL window inserts.
class dlgInsertName final : public OdbcHelpWindow {
 public:
  dlgInsertName(QueryContext& context, ui::Prompts& prompts, ui::Help& help, bool fieldMode);
  bool Confirmed() const { return confirmed_; }

 protected:
  bool CarryOut(Trigger trigger) override;
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;

 private:
  void ListFields();
  QueryContext& context_;
  ui::Prompts& prompts_;
  bool fieldMode_;
  bool confirmed_ = false;
};

// The statement before it runs, with the names of tables and fields to insert.
class frmEditSql final : public OdbcHelpWindow {
 public:
  frmEditSql(QueryContext& context, ui::Prompts& prompts, ui::Help& help);

 protected:
  bool CarryOut(Trigger trigger) override;
  void WireControls() override;
  void AfterLoad() override;
  void Form_Unload(bool& cancel) override;

 private:
  void InsertName(bool fieldMode);
  QueryContext& context_;
  ui::Prompts& prompts_;
};

// The data source and login (or only the password, for a source that refused the login).
class dlgDataSource final : public ui::TableForm {
 public:
  // With `passwordFor` set, only the password is asked, for that data source.
  dlgDataSource(std::vector<DataSourceEntry> sources, std::optional<std::string> passwordFor = std::nullopt);
  // The connection string, or the password alone; nothing when cancelled.
  const std::optional<std::string>& Result() const { return result_; }

 protected:
  bool CarryOut(Trigger trigger) override;
  void FillLists() override;
  void AfterLoad() override;

 private:
  std::vector<DataSourceEntry> sources_;
  std::optional<std::string> passwordFor_;
  std::optional<std::string> result_;
};

// One diagnostic record of the driver: its state, its native error number (hexadecimal) and its
// message, titled as a warning or an error.
class frmOdbcMessage final : public ui::TableForm {
 public:
  frmOdbcMessage(Diagnostic record, bool warning);

 protected:
  void AfterLoad() override;
  std::string HostCaption(std::string_view key, const ui::ControlValues& values) const override;

 private:
  Diagnostic record_;
};

// The program's name (its first line in Times, 14 point), its version and what it does; it
// opens centred over the task window.
class dlgOdbcAbout final : public ui::TableForm {
 public:
  dlgOdbcAbout();

 protected:
  void WireControls() override;
};

}  // namespace tolvar::odbcpull
