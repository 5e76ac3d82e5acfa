/*
 * Describes a dialogue as constant data: a table of controls, a list of the entries to keep and a
 * table of rules, gathered into one form object. The tables point at controls by name strings, so
 * a control renamed in one place must be renamed in the others and in the code that builds the
 * command. Controls that share a name are told apart by their index, which a rule appends to the
 * name (lblOr3). Small functions read the current values for the rules: some decide what is
 * enabled or shown, and one turns the number of fields into target columns. On OK the form's
 * builder makes the command text from the same values.
 */
#include "frontend/dialogues/data/read/read_form.h"

#include "frontend/dialogues/data/read/read_command.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// The number of fields proposes as many free columns as targets.
std::optional<std::string> ReadTargets(const CommandInputs& in) {
  // The typed text is passed on unchecked, and a string always comes back, so a number that cannot
  // be met clears the targets instead of leaving the old ones. With X5-X10 free, "3" gives X5-X7,
  // while "7" gives "" and thereby also disables OK through ReadOkEnabled.
  return ProposedTargetColumns(in.worksheet, in.values.Text("txtColumns"));
}

// Only the space character counts as blank: "" and "  " are false, "a" is true, and so is a lone
// tab. An empty text needs no case of its own, because find_first_not_of gives npos for it.
bool HoldsText(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }
// Looks only for the presence of both texts, not at whether the file exists or the columns are
// valid; that is left to the builder's refusals after OK. Because an impossible number of fields
// empties txtInto, this test also holds OK back in that case.
bool ReadOkEnabled(const ControlValues& v) { return HoldsText(v.Text("txtImportFile")) && HoldsText(v.Text("txtInto")); }
// Typed codes go into a temporary label column, which the user may keep.
bool CodesTyped(const ControlValues& v) { return HoldsText(v.Text("txtTexts")); }

// Browse starts where it last chose a file; a cancel empties the name, and OK waits for a file.
constexpr FileBrowse kTextFileBrowse = {
    .title = "Select ASCII File for Import",
    .filter = "All Files (*.*)|*.*|Data files (*.dat)|*.dat|Comma separated files (*.csv)|*.csv|"
              "Output files (*.out)|*.out|Rich Text Format (*.rtf)|*.rtf|Text files (*.txt)|*.txt|"
              "Macro files (*.tlv)|*.tlv",
    .extension = "*",
    .flags = kBrowseHideReadOnly | kBrowseMustExist | kBrowseShortNames,
    .cancelEmpties = true};

// The option check boxes sit in a column beside the target columns; each one's frame appears
// to its right, level with the box, so the five frames read as the rows of a table of options.
// Inside the frames the typed lists and the combo boxes of columns line up in two columns.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblImportFile", .kind = kLabel, .caption = "Import file:", .at = {120, 180, 1080, 255}},
    {.name = "txtImportFile", .kind = kTextBox, .at = {1260, 150, 8280, 315}},
    {.name = "cmdBrowseImport", .kind = kCommandButton, .caption = "Browse...", .at = {9660, 150, 1200, 315}},

    {.name = "OptType", .kind = kOptionButton, .index = 0, .caption = "Data Columns (one case per line)",
     .at = {120, 630, 3840, 285}, .value = "1",
     .toolTip = "This is for data in parallel. Here the rows are the cases or records. The columns are the variables or fields."},
    {.name = "OptType", .kind = kOptionButton, .index = 1, .caption = "Single column", .at = {120, 930, 3840, 285},
     .toolTip = "This option permits multiple values per line"},
    {.name = "LblNumber", .kind = kLabel, .caption = "Number of fields (columns) to import", .at = {120, 1320, 3840, 255}},
    {.name = "txtColumns", .kind = kTextBox, .at = {120, 1590, 720, 315}, .value = "5"},
    {.name = "UpDown2", .kind = kUpDown, .at = {840, 1590, 255, 315}, .value = "5", .range = {1, 127}, .buddy = "txtColumns"},
    {.name = "lblResults", .kind = kLabel, .caption = "Into", .at = {120, 2040, 3840, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 2295, 3525, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {3645, 2295, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {120, 2610, 3840, 3230}, .select = MultiSelect::Extended, .fill = Columns{.withData = false}},

    {.name = "ChkOmit", .kind = kCheckBox, .caption = "Omit lines", .at = {4140, 660, 1980, 285}},
    {.name = "FraOmit", .kind = kFrame, .caption = "Option to omit lines at top of file", .at = {6180, 540, 4680, 930}, .visible = false},
    {.name = "LblOmit", .kind = kLabel, .caption = "Number               or to text", .at = {120, 270, 4440, 255}, .in = "FraOmit"},
    {.name = "TxtOmit", .kind = kTextBox, .index = 0, .at = {120, 540, 735, 285}, .in = "FraOmit", .value = "0",
     .number = OwnNumberRule()},
    {.name = "UpDown3", .kind = kUpDown, .at = {855, 540, 240, 285}, .in = "FraOmit", .value = "0", .range = {0, 1000}, .buddy = "TxtOmit0"},
    {.name = "TxtOmit", .kind = kTextBox, .index = 1, .at = {1710, 540, 2850, 285}, .in = "FraOmit"},

    {.name = "chkLines", .kind = kCheckBox, .caption = "Lines/rows", .at = {4140, 1680, 1980, 285}},
    {.name = "FraLines", .kind = kFrame, .caption = "Option to read a subset of lines/rows", .at = {6180, 1560, 4680, 660}, .visible = false},
    {.name = "lblLines", .kind = kLabel, .caption = "Number of lines", .at = {120, 300, 1560, 255}, .in = "FraLines"},
    {.name = "txtLines", .kind = kTextBox, .at = {1740, 270, 900, 285}, .in = "FraLines", .value = "1", .number = OwnNumberRule()},
    {.name = "UpDown1", .kind = kUpDown, .at = {2640, 270, 240, 285}, .in = "FraLines", .value = "1", .range = {1, 10000}, .buddy = "txtLines"},

    {.name = "ChkFields", .kind = kCheckBox, .caption = "Selected columns", .at = {4140, 2400, 1980, 285}},
    {.name = "FraFields", .kind = kFrame, .caption = "Option to specify which columns or fields to import", .at = {6180, 2340, 4680, 660}, .visible = false},
    {.name = "LblFields", .kind = kLabel, .caption = "Given in", .at = {120, 300, 1560, 255}, .in = "FraFields"},
    {.name = "txtFields", .kind = kTextBox, .at = {1740, 270, 1080, 285}, .in = "FraFields"},
    {.name = "lblOr", .kind = kLabel, .index = 4, .caption = "or", .at = {2880, 300, 240, 255}, .in = "FraFields"},
    {.name = "CboFields", .kind = kComboBox, .at = {3180, 255, 1380, 315}, .in = "FraFields", .fill = Columns{.withData = true}},

    {.name = "ChkFixed", .kind = kCheckBox, .caption = "Fixed format", .at = {4140, 3330, 1980, 285}},
    {.name = "FraFixed", .kind = kFrame, .at = {6180, 3060, 4680, 1020}, .visible = false},
    {.name = "LblStart", .kind = kLabel, .caption = "Starting position", .at = {120, 300, 1560, 255}, .in = "FraFixed"},
    {.name = "TxtStarts", .kind = kTextBox, .at = {1740, 270, 1080, 285}, .in = "FraFixed"},
    {.name = "lblOr", .kind = kLabel, .index = 0, .caption = "or", .at = {2880, 300, 240, 255}, .in = "FraFixed"},
    {.name = "cboStarts", .kind = kComboBox, .at = {3180, 255, 1380, 315}, .in = "FraFixed", .fill = Columns{.withData = true}},
    {.name = "Label1", .kind = kLabel, .caption = "Lengths", .at = {120, 660, 1560, 255}, .in = "FraFixed"},
    {.name = "TxtLengths", .kind = kTextBox, .at = {1740, 630, 1080, 285}, .in = "FraFixed"},
    {.name = "lblOr", .kind = kLabel, .index = 1, .caption = "or", .at = {2880, 660, 240, 255}, .in = "FraFixed"},
    {.name = "CboLengths", .kind = kComboBox, .at = {3180, 615, 1380, 315}, .in = "FraFixed", .fill = Columns{.withData = true}},

    {.name = "ChkRecode", .kind = kCheckBox, .caption = "Recode", .at = {4140, 4410, 1980, 285}},
    {.name = "FraRecode", .kind = kFrame, .at = {6180, 4140, 4680, 1700}, .visible = false},
    {.name = "LblTexts", .kind = kLabel, .caption = "Texts", .at = {120, 300, 1560, 255}, .in = "FraRecode"},
    {.name = "txtTexts", .kind = kTextBox, .at = {1740, 270, 1080, 285}, .in = "FraRecode"},
    {.name = "lblOr", .kind = kLabel, .index = 2, .caption = "or", .at = {2880, 300, 240, 255}, .in = "FraRecode"},
    {.name = "CboTexts", .kind = kComboBox, .at = {3180, 255, 1380, 315}, .in = "FraRecode",
     .toolTip = "Short texts (8 characters or less) that are in a label column", .fill = LabelColumns{.withData = true}},
    {.name = "ChkKeepLabel", .kind = kCheckBox, .caption = "Keep label column", .at = {1740, 630, 2820, 285}, .in = "FraRecode", .visible = false},
    {.name = "OptRecode", .kind = kOptionButton, .index = 0, .caption = "Into 1,2,3,...", .at = {120, 960, 1560, 285}, .in = "FraRecode", .value = "1"},
    {.name = "OptRecode", .kind = kOptionButton, .index = 1, .caption = "Specified", .at = {1740, 960, 1500, 285}, .in = "FraRecode"},
    {.name = "LblInto", .kind = kLabel, .caption = "Into", .at = {120, 1350, 1560, 255}, .in = "FraRecode", .visible = false},
    {.name = "txtNumbers", .kind = kTextBox, .at = {1740, 1320, 1080, 285}, .in = "FraRecode", .visible = false},
    {.name = "lblOr", .kind = kLabel, .index = 3, .caption = "or", .at = {2880, 1350, 240, 255}, .in = "FraRecode", .visible = false},
    {.name = "cboNumbers", .kind = kComboBox, .at = {3180, 1305, 1380, 315}, .in = "FraRecode", .visible = false,
     .toolTip = "The texts wil be coded into the values given in this column", .fill = Columns{.withData = true}},
};

// txtInto is left out on purpose: its targets are proposed afresh at each opening, since columns
// that were free last time may hold data by then. A name without an index covers every control of
// that name, so "TxtOmit" keeps both the number and the text, and "OptType" both buttons. The
// frames need no entry, because their visibility follows from the kept ticks through the rules.
constexpr std::string_view kKept[] = {
    "txtImportFile", "txtColumns", "ChkOmit", "ChkFields", "chkLines", "ChkFixed", "ChkRecode", "TxtOmit",
    "txtLines", "CboFields", "txtFields", "cboStarts", "CboLengths", "TxtStarts", "TxtLengths", "CboTexts",
    "cboNumbers", "txtTexts", "txtNumbers", "OptRecode", "ChkKeepLabel", "OptType",
};

// Rules feed one another through the values they change. Choosing "Single column" sets txtColumns
// to "1", which makes ReadTargets propose one column (X5 in a sheet whose first free column is
// X5), and unticking the four option boxes hides their frames through the ShowWhileTicked rules.
// ChkOmit is absent from the lists tied to OptType, so omitting lines stays available for both
// kinds of file. A new option meant for data columns only has to be added to both the EnableWhile
// and the UntickWhile list, or a tick could survive the switch.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhile(When(ReadOkEnabled)),
    PickInto("txtInto", "lstInto", "cmdInto"),
    BrowseFileInto("txtImportFile", "cmdBrowseImport", kTextFileBrowse),
    ShowWhileTicked("ChkOmit", "FraOmit"),
    ShowWhileTicked("chkLines", "FraLines"),
    ShowWhileTicked("ChkFields", "FraFields"),
    ShowWhileTicked("ChkFixed", "FraFixed"),
    ShowWhileTicked("ChkRecode", "FraRecode"),
    ExcludeEachOther("ChkFields", "ChkFixed"),
    // The number of fields and the options of data columns count for data columns only.
    EnableWhile(Chosen("OptType", 0), "txtColumns|UpDown2|chkLines|ChkFields|ChkFixed|ChkRecode"),
    // A single column takes one field, and none of the options of data columns.
    SetAsItComesToHold(Chosen("OptType", 1), "txtColumns", "1"),
    LockWhile(Chosen("OptType", 1), "txtColumns"),
    UntickWhile(Chosen("OptType", 1), "chkLines|ChkFields|ChkFixed|ChkRecode"),
    DeriveFromProgram<ReadTargets>("txtInto", "txtColumns"),
    ShowWhileChosen("OptRecode", 1, "LblInto|cboNumbers|lblOr3|txtNumbers"),
    ShowWhile(When(CodesTyped), "ChkKeepLabel"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject the definition unless it is initialised at compile time, so
// the form is ready before any dynamic initialiser runs. A const object at namespace scope has
// internal linkage by default; the extern declaration in read_form.h is what makes this one
// visible elsewhere, so that include must stay. The controls reach 10860 across (6180 + 4680) and
// 5840 down (4140 + 1700), within the 12300 by 6000 given here; a row placed beyond that needs a
// larger size.
constinit const DialogueForm kReadForm = {.name = "dlg_Read", .caption = "Import data from an ASCII file into the current worksheet",
                                          .size = {0, 0, 12300, 6000}, .controls = kControls, .kept = kKept, .rules = kRules,
                                          .build = ReadCommand};

}  // namespace tolvar::dialogues::data
