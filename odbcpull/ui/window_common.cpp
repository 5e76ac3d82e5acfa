/*
 * Gives the retrieval windows their common help handling and warning box, and reports a failed
 * column listing through that box.
 */
#include "odbcpull/ui/window_common.h"

#include "odbcpull/core/query_choices.h"
#include "odbcpull/ui/odbc_windows.h"

namespace tolvar::odbcpull {

OdbcHelpWindow::OdbcHelpWindow(const ui::FormLayout& table, ui::Help& help) : TableForm(table), help_(help) {
  AttachHelp(&help);
}

void OdbcHelpWindow::ShowHelp() { help_.ShowContext(help_.ApplicationHelpFile(), HelpContextID()); }

void Warn(ui::Prompts& prompts, const std::string& text) {
  prompts.MessageBox(text, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
}

void ListColumnsOrWarn(QueryContext& context, TableRecord& table, ui::Prompts& prompts) {
  // The warning is worded from the record after the attempt; callers get no result and carry on
  // either way.
  if (!context.EnsureColumns(table)) Warn(prompts, ColumnsWarning(table));
}

}  // namespace tolvar::odbcpull
