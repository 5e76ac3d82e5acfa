/*
 * Lays out the daily import dialogue as constant tables, with two small tests for the conditions
 * that need more than one tick or a look at the text. The rows give each control its place, its
 * starting value and how its number is read; the rules then show, enable and fill controls as
 * entries change. On OK or Apply, the values go to ClicomCommand, which looks them up by the same
 * control names. Those names are plain strings shared by the rows, the kept list, the rules and
 * the command builder, so a rename has to reach all of them.
 */
#include "frontend/dialogues/climatic/clicom/clicom_form.h"

#include "frontend/dialogues/climatic/common/number_marks.h"

namespace tolvar::dialogues::climatic {
namespace {

using ui::MultiSelect;

// Both ticks are needed: "By element" starts ticked and stays so while the options are hidden, so
// testing it alone would show the element box as soon as the dialogue opens. Under "By
// observation" the box goes away, and the command carries ";OBS" in place of an element number.
bool ElementShown(const ControlValues& v) { return v.Ticked("chkOptions") && v.Ticked("optType", 0); }
// An empty box and one holding only spaces both give npos, so "   " counts as no file. Whether the
// file exists is not asked here; ClicomImportFile checks that when the command is built.
bool FileGiven(const ControlValues& v) { return v.Text("txtImportFile").find_first_not_of(' ') != std::string::npos; }

// clang-format off
// The options' boxes are read while the options show; each goes as typed once read.
constexpr NumberBox OptionNumber(std::string_view what) { return ReadNumber(what).AsTyped().When(Ticked("chkOptions")); }
// The macro's counts: whole numbers, never rounded from a fraction.
constexpr NumberBox MacroCount(std::string_view what) { return ReadCount(what).When(Ticked("optASCII")); }

// Rows after an InGroup belong to that frame, with positions measured from it, up to the next
// InGroup or EndGroup; a frame's own row must therefore come before the InGroup naming it.
// fraClicom and fraASCII share the corner 120, 1200, so only one may show at a time, and the
// starting .visible values agree with the rules for CLICOM data without options. Buttons sharing a
// name are told apart by .index. With the starting values 0, 2 and 1, the macro call ends in "0 2
// X1".
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Type of data to import", .at = {120, 120, 3120, 960}},
    InGroup("fraType"),
    {.name = "optClicom", .kind = kOptionButton, .caption = "CLICOM data", .at = {180, 300, 2760, 285}, .value = "1"},
    {.name = "optASCII", .kind = kOptionButton, .caption = "Other ASCII data", .at = {180, 600, 2760, 285}},
    EndGroup(),
    {.name = "lblImportFile", .kind = kLabel, .caption = "File to import", .at = {3420, 150, 2400, 255}},
    {.name = "txtImportFile", .kind = kTextBox, .at = {3420, 420, 3300, 315}},
    {.name = "cmdBrowseImport", .kind = kCommandButton, .caption = "Browse...", .at = {6840, 405, 1095, 345}},
    {.name = "chkLibrary", .kind = kCheckBox, .caption = "File is in the Tolvar library", .at = {3420, 840, 4500, 285}},

    {.name = "fraClicom", .kind = kFrame, .at = {120, 1200, 7815, 4080}},
    InGroup("fraClicom"),
    {.name = "chkOptions", .kind = kCheckBox, .caption = "Options", .at = {120, 300, 1200, 285}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "By element", .at = {1560, 300, 1560, 285},
     .value = "1", .visible = false},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "By observation", .at = {3360, 300, 1920, 285},
     .visible = false},
    {.name = "lblElement", .kind = kLabel, .caption = "number", .at = {1800, 690, 900, 255}, .visible = false},
    {.name = "txtElement", .kind = kTextBox, .at = {2760, 660, 720, 315}, .visible = false,
     .number = ReadNumber("The element number").AsTyped().When(Chosen("optType", 0))},
    {.name = "fraOptions", .kind = kFrame, .at = {120, 1140, 3720, 1740}, .visible = false},
    {.name = "fraMissing", .kind = kFrame, .at = {3960, 1140, 3735, 1020}, .visible = false},
    {.name = "fraInto", .kind = kFrame, .at = {3960, 2220, 3735, 1740}, .visible = false},
    InGroup("fraOptions"),
    {.name = "lblFrom", .kind = kLabel, .caption = "Starting year", .at = {120, 270, 2160, 255}},
    {.name = "txtFrom", .kind = kTextBox, .at = {2400, 240, 1080, 315}, .number = OptionNumber("The starting year")},
    {.name = "lblYear", .kind = kLabel, .caption = "Number of years", .at = {120, 630, 2160, 255}},
    {.name = "txtYear", .kind = kTextBox, .at = {2400, 600, 1080, 315}, .number = OptionNumber("The number of years")},
    {.name = "lblStart", .kind = kLabel, .caption = "Starting month", .at = {120, 990, 2160, 255}},
    {.name = "txtStart", .kind = kTextBox, .at = {2400, 960, 1080, 315}, .number = OptionNumber("The starting month")},
    {.name = "lblMonth", .kind = kLabel, .caption = "Number of months", .at = {120, 1350, 2160, 255}},
    {.name = "txtMonth", .kind = kTextBox, .at = {2400, 1320, 1080, 315}, .number = OptionNumber("The number of months")},
    InGroup("fraMissing"),
    {.name = "lblMissing", .kind = kLabel, .caption = "Missing coded as", .at = {120, 270, 2160, 255}},
    {.name = "txtMissing", .kind = kTextBox, .at = {2400, 240, 1095, 315}, .number = OptionNumber("The missing value code")},
    {.name = "lblTrace", .kind = kLabel, .caption = "Trace coded as", .at = {120, 630, 2160, 255}},
    {.name = "txtTrace", .kind = kTextBox, .at = {2400, 600, 1095, 315}, .number = OptionNumber("The trace code")},
    InGroup("fraInto"),
    {.name = "lblInto", .kind = kLabel, .caption = "Save into", .at = {120, 270, 1080, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {1260, 240, 2340, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {780, 660, 420, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {1260, 660, 2340, 960}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false}},
    EndGroup(),

    {.name = "fraASCII", .kind = kFrame, .at = {120, 1200, 7815, 2640}, .visible = false},
    InGroup("fraASCII"),
    {.name = "fraDirectory", .kind = kFrame, .caption = "Macro directory", .at = {120, 240, 7575, 660}},
    {.name = "lblMacroName", .kind = kLabel, .caption = "Macro file name", .at = {120, 1110, 1800, 255}},
    {.name = "txtMacroName", .kind = kTextBox, .at = {1980, 1080, 4440, 315}},
    {.name = "cmdBrowseMacro", .kind = kCommandButton, .caption = "Browse...", .at = {6540, 1065, 1095, 345}},
    {.name = "lblOmit", .kind = kLabel, .caption = "Omit the first", .at = {120, 1650, 1800, 255}},
    {.name = "txtOmit", .kind = kTextBox, .at = {1980, 1620, 720, 315}, .value = "0",
     .number = MacroCount("The number of lines to omit")},
    {.name = "lblLines", .kind = kLabel, .caption = "lines of data", .at = {2820, 1650, 1800, 255}},
    {.name = "lblYearASCII", .kind = kLabel, .caption = "Number of years", .at = {120, 2130, 1800, 255}},
    {.name = "txtYearASCII", .kind = kTextBox, .at = {1980, 2100, 720, 315}, .value = "2",
     .number = MacroCount("The number of years")},
    InGroup("fraDirectory"),
    {.name = "optDirectory", .kind = kOptionButton, .index = 0, .caption = "Current", .at = {120, 270, 1560, 285}},
    {.name = "optDirectory", .kind = kOptionButton, .index = 1, .caption = "Local", .at = {1980, 270, 1560, 285}},
    {.name = "optDirectory", .kind = kOptionButton, .index = 2, .caption = "General", .at = {3840, 270, 1560, 285}},
    {.name = "optDirectory", .kind = kOptionButton, .index = 3, .caption = "Climatic", .at = {5700, 270, 1560, 285},
     .value = "1"},
    EndGroup(),
    {.name = "fraAsciiInto", .kind = kFrame, .at = {120, 3960, 7815, 720}, .visible = false},
    InGroup("fraAsciiInto"),
    {.name = "lblAsciiInto", .kind = kLabel, .caption = "Save into new worksheet starting at column",
     .at = {120, 300, 4800, 255}},
    {.name = "txtAsciiInto", .kind = kTextBox, .at = {5040, 270, 900, 315}, .value = "1", .number = ServerNumber()},
    EndGroup(),
};

// Left out are txtInto, lstInto and txtAsciiInto: they name columns, which mean something only in
// the worksheet they were picked for, while the rest describes files. One entry covers all buttons
// of a name, so "optType" brings back whichever of the two was ticked.
constexpr std::string_view kKept[] = {
    "chkOptions", "txtElement", "optType", "txtFrom", "txtYear", "txtStart", "txtMonth", "txtMissing", "txtTrace",
    "txtYearASCII", "txtOmit", "txtMacroName", "optDirectory", "txtImportFile", "optClicom", "optASCII", "chkLibrary",
};

// OkWhile governs OK alone, so Apply can be pressed with an empty file box and ClicomCommand has
// to refuse it. Apply is off for other ASCII data, which leaves OK as the way to run the macro.
// Each time optASCII becomes ticked, txtAsciiInto goes back to "1", replacing a column typed
// before switching away. Picking X2 and X3 in lstInto and pressing cmdInto writes "X2, X3" into
// txtInto.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    KeptForEveryWorksheet(),
    MessagesTitledWithProgram(),
    ShowWhile(Ticked("optClicom"), "fraClicom"),
    ShowWhile(Ticked("optASCII"), "fraASCII|fraAsciiInto"),
    ShowWhile(Ticked("chkOptions"), "optType|fraOptions|fraMissing|fraInto"),
    ShowWhile(When(ElementShown), "lblElement|txtElement"),
    ui::SetAsItComesToHold(Ticked("optASCII"), "txtAsciiInto", "1"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    OkWhile(When(FileGiven)),
    EnableWhile(Ticked("optClicom"), "cmdApply"),
};
// clang-format on

}  // namespace

// Being constinit, the form is ready before any code runs, so other files may refer to it during
// their own start-up. The height follows from the tallest frame: fraClicom ends at 1200 + 4080 =
// 5280, within 5400. cmdApply has no row in kControls; it comes with kWithApply, and the last rule
// depends on it.
constinit const DialogueForm kClicomForm = {.name = "dlg_Clicom",
                                            .caption = "Importing daily data",
                                            .size = {0, 0, 9720, 5400},
                                            .controls = kControls,
                                            .kept = kKept,
                                            .rules = kRules,
                                            .buttons = kWithApply,
                                            .build = ClicomCommand};

}  // namespace tolvar::dialogues::climatic
