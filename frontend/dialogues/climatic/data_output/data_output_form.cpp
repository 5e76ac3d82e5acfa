/*
 * Describes the output dialogue as constant tables: its controls, the controls whose values are
 * kept, and the rules that tie controls together. kDataOutputForm gathers the tables and names
 * DataOutputCommand as the function that builds the command. Controls are known by name
 * throughout, so renaming one means changing the rules, the kept list and the command builder with
 * it. DataOutputFormatIndex serves both Browse and the command, so the two read the chosen format
 * in the same way.
 */
#include "frontend/dialogues/climatic/data_output/data_output_form.h"

#include <iterator>

namespace tolvar::dialogues::climatic {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label1", .kind = kLabel, .caption = "Data to be output", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 3000, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {3180, 375, 375, 315}},
    {.name = "lblData", .kind = kLabel, .index = 0, .caption = "Strings", .at = {3660, 120, 1680, 255}},
    {.name = "lstData", .kind = kListBox, .index = 0, .at = {3660, 375, 1680, 1560}, .select = MultiSelect::Extended,
     .fill = Strings{.withData = true}},
    {.name = "lblData", .kind = kLabel, .index = 3, .caption = "Data columns", .at = {5460, 120, 1920, 255}},
    {.name = "lstData", .kind = kListBox, .index = 3, .at = {5460, 375, 1920, 1560}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "lblSaveAsFile", .kind = kLabel, .caption = "Output file:", .at = {120, 900, 3000, 255}},
    {.name = "txtExport", .kind = kTextBox, .at = {120, 1155, 3000, 315}},
    {.name = "cmdBrowseExport", .kind = kCommandButton, .caption = "Browse...", .at = {120, 1590, 1200, 345}},

    {.name = "chkDataOptions", .kind = kCheckBox, .caption = "Data options", .at = {120, 2160, 3000, 285}},
    {.name = "fraDataOptions", .kind = kFrame, .at = {120, 2490, 3420, 3240}, .visible = false},
    InGroup("fraDataOptions"),
    {.name = "chkColumn", .kind = kCheckBox, .caption = "Output as columns", .at = {120, 240, 3120, 285}, .value = "1"},
    {.name = "chkSerial", .kind = kCheckBox, .caption = "Output serially", .at = {120, 570, 3120, 285}},
    {.name = "chkDecimal", .kind = kCheckBox, .caption = "No. of decimal places", .at = {120, 930, 2400, 285}},
    {.name = "txtDecimal", .kind = kTextBox, .at = {2580, 915, 660, 315}, .visible = false, .number = ServerNumber()},
    {.name = "chkSigFigs", .kind = kCheckBox, .caption = "No. of sig. figures", .at = {120, 1290, 2400, 285}},
    {.name = "txtSigFigs", .kind = kTextBox, .at = {2580, 1275, 660, 315}, .visible = false, .number = ServerNumber()},
    {.name = "Label4", .kind = kLabel, .caption = "Line width", .at = {120, 1680, 2400, 255}},
    {.name = "txtLine", .kind = kTextBox, .at = {2580, 1650, 660, 315},
     .number = ReadNumber("The line width").AsTyped().When(Ticked("chkDataOptions"))},
    {.name = "Label3", .kind = kLabel, .caption = "Field width", .at = {120, 2040, 2400, 255}},
    {.name = "txtField", .kind = kTextBox, .at = {2580, 2010, 660, 315},
     .number = ReadNumber("The field width").AsTyped().When(Ticked("chkDataOptions"))},
    {.name = "Label2", .kind = kLabel, .caption = "Missing value code", .at = {120, 2400, 2400, 255}},
    {.name = "txtMissing", .kind = kTextBox, .at = {2580, 2370, 660, 315}},
    {.name = "chkComma", .kind = kCheckBox, .caption = "Comma as delimiter", .at = {120, 2790, 3120, 285}},
    EndGroup(),

    {.name = "chkOutputOptions", .kind = kCheckBox, .caption = "Output formats", .at = {3660, 2160, 3000, 285}},
    {.name = "fraOutputOptions", .kind = kFrame, .caption = "Output formats", .at = {3660, 2490, 3720, 2340},
     .visible = false},
    InGroup("fraOutputOptions"),
    {.name = "optfile", .kind = kOptionButton, .index = 0, .caption = "Simple ASCII (.txt)", .at = {120, 300, 3480, 285},
     .value = "1"},
    {.name = "optfile", .kind = kOptionButton, .index = 5, .caption = "Comma delimited  (.csv)", .at = {120, 630, 3480, 285}},
    {.name = "optfile", .kind = kOptionButton, .index = 1, .caption = "Basic with line numbers (.bas)",
     .at = {120, 960, 3480, 285}},
    {.name = "optfile", .kind = kOptionButton, .index = 2, .caption = "Morvask (.mvc)", .at = {120, 1290, 3480, 285}},
    {.name = "optfile", .kind = kOptionButton, .index = 3, .caption = "SPSS (.sps)", .at = {120, 1620, 3480, 285}},
    {.name = "optfile", .kind = kOptionButton, .index = 4, .caption = "SAS (.sas)", .at = {120, 1950, 3480, 285}},
    EndGroup(),
};

// txtData comes back only for the worksheet it was saved with (KeptForItsWorksheetOnly); the output
// file is never kept.
constexpr std::string_view kKept[] = {
    "txtData", "txtMissing", "chkComma", "chkDataOptions", "chkColumn", "chkSerial", "chkDecimal", "txtDecimal",
    "chkSigFigs", "txtSigFigs", "chkOutputOptions", "txtField", "txtLine", "optfile",
};

// Browse offers the chosen format first (its extension and its entry of the filter), also while
// the output options are hidden, and starts where it last chose a file; a cancel leaves the name.
BrowseType DataOutputFileType(const ControlValues& v) {
  // The index is safe to use on the table without a check: DataOutputFormatIndex returns a place
  // within kDataOutputFormats, and 0 when no button is chosen.
  const int format = DataOutputFormatIndex(v);
  // The filter's entries count from 1 and the formats from 0. SPSS has index 3, so this gives
  // ".sps" and entry 4; the entries of kDataOutputFilter must therefore stay in the order of
  // kDataOutputFormats.
  return {kDataOutputFormats[format].extension, format + 1};
}
// The type is given as a function, not a fixed pair, because the chosen format can change between
// two clicks on Browse.
constexpr FileBrowse kDataOutputBrowse = {.title = "Select Output File",
                                          .filter = kDataOutputFilter,
                                          .flags = kBrowseOverwritePrompt | kBrowseHideReadOnly,
                                          .typeOf = DataOutputFileType};

// OK needs both the data and the file, so the command is built with neither box empty, though a
// box of blanks passes and is left to the command to refuse. The pairs that exclude each other
// keep ";CASe" from going with ";VARiate", and ";DEC" with ";ACC". Disabling chkComma leaves its
// tick in place, which is why DataOutputCommand still has to guard against a second ";COMma".
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    KeptForEveryWorksheet(),
    KeptForItsWorksheetOnly("txtData"),
    MessagesTitledWithProgram(),
    OkWhileFilled("txtData|txtExport"),
    BrowseFileInto("txtExport", "cmdBrowseExport", kDataOutputBrowse),
    PickInto("txtData", "lstData", "cmdData"),
    ShowWhileTicked("chkDataOptions", "fraDataOptions"),
    ShowWhileTicked("chkOutputOptions", "fraOutputOptions"),
    ExcludeEachOther("chkColumn", "chkSerial"),
    ShowWhileTicked("chkDecimal", "txtDecimal"),
    ShowWhileTicked("chkSigFigs", "txtSigFigs"),
    ExcludeEachOther("chkDecimal", "chkSigFigs"),
    // The comma-delimited format puts commas between the values itself.
    EnableWhile(Not(Chosen("optfile", kDataOutputCommaDelimited)), "chkComma"),
};
// clang-format on

}  // namespace

// Looks at the option buttons alone, not at chkOutputOptions. A choice made before that box was
// unticked still counts here, which Browse relies on; DataOutputCommand tests the box itself
// before it writes the format's option.
int DataOutputFormatIndex(const ControlValues& v) {
  // The index is the button's own, not its place on the form, where button 5 stands second. A new
  // format needs a row at the end of the table, a button with the matching index and an entry in
  // the filter.
  for (int index = 0; index < static_cast<int>(std::size(kDataOutputFormats)); ++index)
    if (v.Ticked("optfile", index)) return index;
  // Format 0 has an empty option, so falling back to it adds nothing to the command.
  return 0;
}

// The extern declaration in the header gives this const object external linkage; without it the
// name would be local to this file. constinit makes the build fail if the form stops being a
// constant, so other static objects can use it whatever the order of initialisation.
constinit const DialogueForm kDataOutputForm = {.name = "dlg_DataOutput",
                                                .caption = "Output of data",
                                                .size = {0, 0, 9000, 6000},
                                                .controls = kControls,
                                                .kept = kKept,
                                                .rules = kRules,
                                                .build = DataOutputCommand};

}  // namespace tolvar::dialogues::climatic
