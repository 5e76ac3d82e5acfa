/*
 * Describes the dialogue as constant tables: its controls, the boxes whose state is kept, and the
 * rules that tie controls together, all gathered in kNewClimaticForm with the function that builds
 * the command. The tables and the builder meet only through the control names, which are plain
 * strings, so a renamed control must be renamed in each of them. The three code boxes share one
 * name and are told apart by their index, 0 to 2, which is also the order in which their codes are
 * sent.
 */
#include "frontend/dialogues/climatic/new_climatic/new_climatic_form.h"

namespace tolvar::dialogues::climatic {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblWsName", .kind = kLabel, .caption = "Worksheet name", .at = {120, 120, 3600, 255}},
    {.name = "txtWsName", .kind = kTextBox, .at = {120, 375, 3720, 315}},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3960, 360, 1080, 345}},
    {.name = "chkLike", .kind = kCheckBox, .caption = "Like existing worksheet", .at = {120, 840, 3600, 285}},
    {.name = "txtLike", .kind = kTextBox, .at = {120, 1170, 3720, 315}, .visible = false},
    {.name = "cmdLikeBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3960, 1155, 1080, 345},
     .visible = false},
    {.name = "chkOptions", .kind = kCheckBox, .caption = "Other options", .at = {120, 1620, 3600, 285}},
    {.name = "fraOptions", .kind = kFrame, .at = {120, 1950, 4920, 1380}, .visible = false},
    InGroup("fraOptions"),
    {.name = "lblTitle", .kind = kLabel, .caption = "Title", .at = {120, 300, 720, 255}},
    {.name = "txtTitle", .kind = kTextBox, .at = {840, 270, 3960, 315}},
    {.name = "chkMemory", .kind = kCheckBox, .caption = "Access worksheet directly from disc", .at = {120, 690, 4680, 285}},
    {.name = "chkOnly", .kind = kCheckBox, .caption = "Use only specified sizes", .at = {120, 1020, 4680, 285}},
    EndGroup(),
    {.name = "cmdResize", .kind = kCommandButton, .caption = "Specify sizes...", .at = {120, 3450, 1800, 375}},
    {.name = "chkMissing", .kind = kCheckBox, .caption = "Change missing values", .at = {120, 3960, 3600, 285}},
    {.name = "fraMissing", .kind = kFrame, .caption = "Missing value codes", .at = {120, 4290, 4920, 1380},
     .visible = false},
    InGroup("fraMissing"),
    {.name = "lblMissing", .kind = kLabel, .index = 0, .caption = "0. Missing", .at = {120, 330, 2160, 255}},
    {.name = "txtMissing", .kind = kTextBox, .index = 0, .at = {2400, 300, 1320, 315}, .number = ServerNumber()},
    {.name = "lblMissing", .kind = kLabel, .index = 1, .caption = "1.  Trace", .at = {120, 690, 2160, 255}},
    {.name = "txtMissing", .kind = kTextBox, .index = 1, .at = {2400, 660, 1320, 315}, .number = ServerNumber()},
    {.name = "lblMissing", .kind = kLabel, .index = 2, .caption = "2. February 29th", .at = {120, 1050, 2160, 255}},
    {.name = "txtMissing", .kind = kTextBox, .index = 2, .at = {2400, 1020, 1320, 315}, .number = ServerNumber()},
    EndGroup(),
    {.name = "chkDisplay", .kind = kCheckBox, .caption = "Display as spreadsheet", .at = {120, 5790, 3600, 285},
     .value = "1"},
};

// The texts and chkOnly are left out on purpose of this list: after an OK the next opening shows
// them unticked or empty, while these five come back as they were left.
constexpr std::string_view kKept[] = {"chkDisplay", "chkOptions", "chkLike", "chkMemory", "chkMissing"};

// Each Browse starts where it last chose a worksheet; a cancel leaves the name as it was. The
// model worksheet must exist; the new one may replace a file, once asked.
constexpr FileBrowse kNewWorksheetBrowse = {.title = "New Worksheet",
                                            .filter = "Worksheets (*.wor)|*.wor",
                                            .extension = ".wor",
                                            .flags = kBrowseOverwritePrompt | kBrowseHideReadOnly};
// There is no overwrite prompt here because the command only reads the model worksheet. The title
// is shown with "Open " before it, as "Open Worksheet".
constexpr FileBrowse kModelWorksheetBrowse = {.title = "Worksheet",
                                              .filter = "Worksheets (*.wor)|*.wor",
                                              .extension = ".wor",
                                              .flags = kBrowseMustExist | kBrowseHideReadOnly};

// Hiding a control does not clear it. The builder therefore tests chkLike and chkOptions itself
// before it uses what they reveal, but reads the code boxes even while chkMissing hides them. A
// "|" parts the names when one check box shows several controls.
constexpr FormRule kRules[] = {
    OpensWithoutWorksheet(),
    EchoesNoCaption(),
    MessagesTitledWithProgram(),
    OkWhileFilled("txtWsName"),
    BrowseFileInto("txtWsName", "cmdBrowse", kNewWorksheetBrowse),
    BrowseFileInto("txtLike", "cmdLikeBrowse", kModelWorksheetBrowse),
    ShowWhileTicked("chkLike", "txtLike|cmdLikeBrowse"),
    ShowWhileTicked("chkOptions", "fraOptions"),
    ShowWhileTicked("chkMissing", "fraMissing"),
};
// clang-format on

}  // namespace

// constinit makes the compiler set the form up before any code runs, so a static object elsewhere
// can refer to it without depending on initialisation order. The builder named here adds no size
// options; a dialogue that has requested sizes must call NewClimaticCommand with them. The OK
// button is not among the controls above, although the rules and the tests count on it.
constinit const DialogueForm kNewClimaticForm = {.name = "dlg_NewClimatic",
                                                 .caption = "New Worksheet for daily data",
                                                 .size = {0, 0, 6720, 6360},
                                                 .controls = kControls,
                                                 .kept = kKept,
                                                 .rules = kRules,
                                                 .build = NewClimaticCommandOfDefaultSizes};

}  // namespace tolvar::dialogues::climatic
