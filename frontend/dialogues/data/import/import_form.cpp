/*
 * Describes the Import dialogue as constant tables: the controls with their places and starting
 * values, the names of those whose entries are kept, and the rules that show or hide controls and
 * enable OK. Two predicates over the control values feed those rules, so visibility follows from
 * the path in txtImportFile and the tick in chkSpread. cboSheet and cboNamedRange occupy the same
 * rectangle in fraSpread, and their rules test optRange in opposite senses so that one gives way
 * to the other. The tables refer to controls by name text, so a renamed row must be renamed in
 * kKept, the rules and the predicates too.
 */
#include "frontend/dialogues/data/import/import_form.h"

#include "frontend/dialogues/data/import/import_command.h"

namespace tolvar::dialogues::data {
namespace {

// Set on Frame1, which surrounds the three txtMissing boxes, so one text serves them all.
constexpr std::string_view kMissingTip =
    "Specify the numeric values in the Excel worksheet that are to be treated as Tolvar missing values";
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraImport", .kind = kFrame, .caption = "File to be imported", .at = {120, 60, 5520, 720}},
    {.name = "txtImportFile", .kind = kTextBox, .at = {120, 300, 5280, 315}, .in = "fraImport"},
    {.name = "fraSaveAs", .kind = kFrame, .caption = "Worksheet to which data will be saved", .at = {120, 900, 5520, 720}},
    {.name = "txtSaveAsFile", .kind = kTextBox, .at = {120, 300, 4080, 315}, .in = "fraSaveAs"},
    {.name = "cmdBrowseOutput", .kind = kCommandButton, .caption = "Browse...", .at = {4320, 285, 1080, 345}, .in = "fraSaveAs"},
    {.name = "chkSpread", .kind = kCheckBox, .caption = "Spreadsheet options", .at = {120, 1740, 2400, 285}, .value = "1",
     .toolTip = "Default is from top of Sheet1"},
    {.name = "fraSpread", .kind = kFrame, .at = {120, 2040, 5520, 2280}, .visible = false},
    {.name = "optSheet", .kind = kOptionButton, .caption = "Sheet name", .at = {120, 240, 1560, 285}, .in = "fraSpread", .value = "1"},
    {.name = "optRange", .kind = kOptionButton, .caption = "Range name", .at = {120, 600, 1560, 285}, .in = "fraSpread"},
    {.name = "cboSheet", .kind = kComboBox, .at = {1740, 210, 3660, 315}, .in = "fraSpread"},
    {.name = "cboNamedRange", .kind = kComboBox, .at = {1740, 210, 3660, 315}, .in = "fraSpread", .visible = false},
    {.name = "lblRange", .kind = kLabel, .caption = "Cell range", .at = {1740, 630, 1020, 255}, .in = "fraSpread"},
    {.name = "txtRange", .kind = kTextBox, .at = {2820, 600, 1500, 315}, .in = "fraSpread",
     .toolTip = "Optionally specify the cell range within the worksheet, e.g. b3:e20"},
    {.name = "Frame1", .kind = kFrame, .caption = "Missing values", .at = {120, 1080, 5280, 1080}, .in = "fraSpread",
     .toolTip = kMissingTip},
    {.name = "Label1", .kind = kLabel, .caption = "* ", .at = {120, 450, 300, 255}, .in = "Frame1"},
    {.name = "txtMissing", .kind = kTextBox, .index = 0, .at = {420, 420, 1200, 315}, .in = "Frame1",
     .number = ReadNumber(kMissingValueWhat[0])},
    {.name = "Label2", .kind = kLabel, .caption = "**", .at = {1800, 450, 300, 255}, .in = "Frame1"},
    {.name = "txtMissing", .kind = kTextBox, .index = 1, .at = {2160, 420, 1200, 315}, .in = "Frame1",
     .number = ReadNumber(kMissingValueWhat[1])},
    {.name = "Label3", .kind = kLabel, .caption = "***", .at = {3540, 450, 360, 255}, .in = "Frame1"},
    {.name = "txtMissing", .kind = kTextBox, .index = 2, .at = {3960, 420, 1200, 315}, .in = "Frame1",
     .number = ReadNumber(kMissingValueWhat[2])},
};

// These entries come back at a later opening on the same current worksheet. The two file names are
// left out because they belong to one import. txtMissing is a single name here although three rows
// share it, told apart by their index 0 to 2.
constexpr std::string_view kKept[] = {"cboSheet", "cboNamedRange", "txtRange", "optSheet", "optRange", "txtMissing"};
constexpr FormRule kRules[] = {
    OpensWithoutWorksheet(),
    EchoesNoCaption(),
    OkWhileFilled("txtSaveAsFile|txtImportFile"),
    ShowWhile(When(ImportsSpreadsheet), "chkSpread"),
    ShowWhile(When(SpreadsheetOptionsShown), "fraSpread"),
    ShowWhileTicked("optRange", "cboNamedRange"),
    ShowWhile(Not(Ticked("optRange")), "cboSheet|lblRange|txtRange"),
};
// clang-format on

}  // namespace

// Goes by the path's text alone and does not open the file: "book.xlsx" counts, "rain.csv" and an
// empty box do not.
bool ImportsSpreadsheet(const ControlValues& values) { return IsSpreadsheet(values.Text("txtImportFile")); }

// The tick alone is not enough: chkSpread starts at "1" even when it is hidden, so for "rain.csv"
// the options frame would otherwise appear without the box that controls it.
bool SpreadsheetOptionsShown(const ControlValues& values) {
  return ImportsSpreadsheet(values) && values.Ticked("chkSpread");
}

// constinit makes the compiler reject the form unless it is built at compile time, so code running
// during static initialisation can already use it. The extern declaration in the header gives this
// const object its external linkage.
constinit const DialogueForm kImportForm = {.name = "dlg_Import", .caption = "Import", .size = {0, 0, 7320, 4860},
                                            .controls = kControls, .kept = kKept, .rules = kRules};

}  // namespace tolvar::dialogues::data
