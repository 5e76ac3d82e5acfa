#pragma once
// What the windows of a retrieval share: the kit's names their tables use, their own OK, Cancel
// and Help rows (the form makes no Reset), the help topics, the error box, and a table's columns
// listed the first time it is shown.

#include "odbcpull/core/query_context.h"
#include "platform/forms/form_table.h"
#include "platform/ui/prompts.h"

#include <cstdint>
#include <string>

namespace tolvar::odbcpull {

using ui::ClearOnClick;
using ui::ControlRow;
using ui::FormRule;
using ui::FormTable;
using ui::InsertOnDblClick;
using ui::kCheckBox;
using ui::kComboBox;
using ui::kCommandButton;
using ui::kLabel;
using ui::kListBox;
using ui::kTextBox;
using ui::OkOnDblClick;
using ui::OkWhileFilled;

inline constexpr ui::StandardButtons kOkCancel = {.ok = "cmdOK", .cancel = "cmdCancel", .help = {}, .reset = {}};
inline constexpr ui::StandardButtons kOkCancelHelp = {
    .ok = "cmdOK", .cancel = "cmdCancel", .help = "cmdHelp", .reset = {}};

// The topics of the program's help file.
inline constexpr std::int32_t kHelpContents = 4401;
inline constexpr std::int32_t kHelpSelectData = 4403;
inline constexpr std::int32_t kHelpWhereClause = 4404;
inline constexpr std::int32_t kHelpEditSql = 4405;
inline constexpr std::int32_t kHelpInsertName = 4406;

// An error or warning, with OK under the exclamation mark.
void Warn(ui::Prompts& prompts, const std::string& text);

// Lists the table's columns when that has not been done; a failure is told in a warning.
void ListColumnsOrWarn(QueryContext& context, TableRecord& table, ui::Prompts& prompts);

}  // namespace tolvar::odbcpull
