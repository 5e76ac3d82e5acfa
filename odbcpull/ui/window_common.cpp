#include "odbcpull/ui/window_common.h"

#include "odbcpull/core/query_choices.h"

namespace tolvar::odbcpull {

void Warn(ui::Prompts& prompts, const std::string& text) {
  prompts.MessageBox(text, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
}

void ListColumnsOrWarn(QueryContext& context, TableRecord& table, ui::Prompts& prompts) {
  if (!context.EnsureColumns(table)) Warn(prompts, ColumnsWarning(table));
}

}  // namespace tolvar::odbcpull
