/*
 * Describes the Export dialogue as constant tables: the controls, the boxes whose text is kept,
 * the two file choosers and the rules that tie them together. Rules, kept names and frames refer
 * to controls by name, so a renamed control has to be renamed in each table and in the code that
 * reads its value.
 */
#include "frontend/dialogues/data/export/export_form.h"

namespace tolvar::dialogues::data {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraImport", .kind = kFrame, .caption = "Worksheet from which data will be exported", .at = {120, 60, 5640, 780}},
    {.name = "lblImportFile", .kind = kLabel, .caption = "Worksheet:", .at = {120, 345, 1020, 255}, .in = "fraImport"},
    {.name = "txtWorksheet", .kind = kTextBox, .at = {1200, 300, 3120, 315}, .in = "fraImport"},
    {.name = "cmdBrowseWorksheet", .kind = kCommandButton, .caption = "Browse...", .at = {4440, 285, 1080, 345}, .in = "fraImport"},
    {.name = "fraSaveAs", .kind = kFrame, .caption = "File to which data will be exported", .at = {120, 960, 5640, 780}},
    {.name = "lblSaveAsFile", .kind = kLabel, .caption = "Export file:", .at = {120, 345, 1020, 255}, .in = "fraSaveAs"},
    {.name = "txtExport", .kind = kTextBox, .at = {1200, 300, 3120, 315}, .in = "fraSaveAs"},
    {.name = "cmdBrowseExport", .kind = kCommandButton, .caption = "Browse...", .at = {4440, 285, 1080, 345}, .in = "fraSaveAs"},
};
// AfterLoad proposes the current worksheet only while txtWorksheet is empty, so a text already in
// the box wins over the proposal.
constexpr std::string_view kKept[] = {"txtWorksheet", "txtExport"};

// Each Browse starts where it last chose a file; a cancel leaves the name as it was.
constexpr FileBrowse kExportWorksheetBrowse = {.title = "Select Worksheet for Export",
                                               .filter = "Worksheets (*.wor)|*.wor",
                                               .extension = ".wor",
                                               .flags = kBrowseHideReadOnly | kBrowseMustExist | kBrowseShortNames};
// The filter alternates a description and its pattern, with "|" between them, so a format is added
// as a pair.
constexpr FileBrowse kExportFileBrowse = {.title = "Select Export File",
                                          .filter = "ASCII Text File (*.txt)|*.txt|Excel 5 (*.xls)|*.xls|"
                                                    "Morvask Spreadsheet (*.mvs)|*.mvs|"
                                                    "Morvask Command File (*.mvc)|*.mvc",
                                          .extension = "*",
                                          .flags = kBrowseOverwritePrompt | kBrowseHideReadOnly};

// OK needs both boxes filled: the proposed worksheet alone does not enable it.
constexpr FormRule kRules[] = {
    OpensWithoutWorksheet(),
    EchoesNoCaption(),
    OkWhileFilled("txtWorksheet|txtExport"),
    BrowseFileInto("txtWorksheet", "cmdBrowseWorksheet", kExportWorksheetBrowse),
    BrowseFileInto("txtExport", "cmdBrowseExport", kExportFileBrowse),
};
// clang-format on

}  // namespace

// constinit makes the build fail if the form ever needs run-time initialisation, so code in other
// files that runs before main can read it whatever the order of initialisation.
constinit const DialogueForm kExportForm = {.name = "dlg_Export", .caption = "Export", .size = {0, 0, 7440, 2340},
                                            .controls = kControls, .kept = kKept, .rules = kRules};

}  // namespace tolvar::dialogues::data
