/*
 * Describes the two dialogues wholly as constant tables: controls, the names of those whose values
 * are kept, the rules that give the form its behaviour, and the function that builds the command.
 * The tables come together in the two forms at the end, which are all that other files can reach.
 * Control names link the tables to each other and to the command builder, so a name has to be
 * changed in all of them at once.
 */
#include "frontend/dialogues/options/log_spool/start_file_forms.h"

#include "frontend/dialogues/options/log_spool/start_file_command.h"

namespace tolvar::dialogues::options {
namespace {

// clang-format off
constexpr ControlRow kLogControls[] = {
    {.name = "Label1", .kind = kLabel, .caption = "Log file name", .at = {120, 180, 2400, 255}},
    {.name = "txtFileName", .kind = kTextBox, .at = {120, 450, 4320, 315}},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 870, 1200, 375}},
    {.name = "chkAppend", .kind = kCheckBox, .caption = "Append to the file", .at = {120, 1380, 4320, 285}},
    {.name = "chkAll", .kind = kCheckBox, .caption = "Include invalid commands in log", .at = {120, 1740, 4320, 285}},
    {.name = "chkPast", .kind = kCheckBox, .caption = "Include recent commands in log ", .at = {120, 2100, 4320, 285}},
};
// The label and the button are left out, as they hold no value; a new option box has to be added
// here as well to be remembered.
constexpr std::string_view kLogKept[] = {"txtFileName", "chkAppend", "chkAll", "chkPast"};

// The shared controls sit where the log form has them; two boxes fewer make the form 480 lower
// (2400 against 2880).
constexpr ControlRow kSpoolControls[] = {
    {.name = "Label1", .kind = kLabel, .caption = "Spool file name", .at = {120, 180, 2400, 255}},
    {.name = "txtFileName", .kind = kTextBox, .at = {120, 450, 4320, 315}},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 870, 1200, 375}},
    {.name = "chkAppend", .kind = kCheckBox, .caption = "Append to the file", .at = {120, 1380, 4320, 285}},
};
constexpr std::string_view kSpoolKept[] = {"txtFileName", "chkAppend"};

// Browse starts where it last chose a file; a cancel leaves the name as it was.
constexpr FileBrowse kLogBrowse = {.title = "Log", .filter = "Log files (*.log)|*.log",
                                   .extension = kLogKind.extension, .flags = kBrowseHideReadOnly};
// The extension comes from the kind, so Browse and the command builder cannot disagree on it.
constexpr FileBrowse kSpoolBrowse = {.title = "Spool", .filter = "Spool files (*.spo)|*.spo",
                                     .extension = kSpoolKind.extension, .flags = kBrowseHideReadOnly};

// Both remember the last OK's values for the whole run, whatever the worksheet.
constexpr FormRule kLogRules[] = {OpensWithoutWorksheet(), KeptForEveryWorksheet(), OkWhileFilled("txtFileName"),
                                  BrowseFileInto("txtFileName", "cmdBrowse", kLogBrowse)};
constexpr FormRule kSpoolRules[] = {OpensWithoutWorksheet(), KeptForEveryWorksheet(), OkWhileFilled("txtFileName"),
                                    BrowseFileInto("txtFileName", "cmdBrowse", kSpoolBrowse)};
// clang-format on

}  // namespace

// With constinit the compiler refuses a form that would need set-up at run time, so it is ready
// before any start-up code that runs can use it. The header's extern makes the const visible
// outside this file.
constinit const DialogueForm kLogStartForm = {.name = "dlg_LogStart", .caption = "Start Logging Commands to a File",
                                              .size = {0, 0, 6180, 2880}, .controls = kLogControls, .kept = kLogKept,
                                              .rules = kLogRules, .build = LogStartCommand};
constinit const DialogueForm kSpoolStartForm = {.name = "dlg_SpoolStart", .caption = "Start Spooling Output to a File",
                                                .size = {0, 0, 6180, 2400}, .controls = kSpoolControls,
                                                .kept = kSpoolKept, .rules = kSpoolRules, .build = SpoolStartCommand};

}  // namespace tolvar::dialogues::options
