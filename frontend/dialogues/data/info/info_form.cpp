/*
 * Describes the Worksheet information dialogue as constant tables: the controls with their places,
 * the choices that are kept, and the rules that switch frames and captions. dlg_Info takes
 * kInfoForm as its form and finds the controls by name and index, so a renamed or renumbered row
 * must be changed there too. Boxes 0 to 4 of txtNumber, txtLength, txtUnused and txtInUse belong
 * to the general grid, while box 5 of each is shared by all the kind pages. FraGeneral and
 * FraSpecific have the same place, so only one of them may show at a time.
 */
#include "frontend/dialogues/data/info/info_form.h"

namespace tolvar::dialogues::data {
namespace {

// The general grid of text boxes, one row per kind, and the kind page's boxes at index 5; every
// box only shows. The last option of OptType shows the general page, the others a kind's page.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Show", .at = {120, 120, 1800, 2520}},
    {.name = "OptType", .kind = kOptionButton, .index = 0, .caption = "Strings (S)", .at = {100, 270, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 1, .caption = "Labels (L)", .at = {100, 630, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 2, .caption = "Constants (K)", .at = {100, 990, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 3, .caption = "Columns (X)", .at = {100, 1350, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 4, .caption = "SSP Matrix (V)", .at = {100, 1710, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 5, .caption = "General", .at = {100, 2070, 1680, 285}, .in = "fraType", .value = "1"},
    {.name = "fraDisplay", .kind = kFrame, .caption = "List", .at = {120, 2760, 1800, 1080}},
    {.name = "OptDisplay", .kind = kOptionButton, .index = 0, .caption = "Used", .at = {100, 270, 1680, 285}, .in = "fraDisplay", .value = "1"},
    {.name = "OptDisplay", .kind = kOptionButton, .index = 1, .caption = "Free", .at = {100, 630, 1680, 285}, .in = "fraDisplay"},
    {.name = "FraGeneral", .kind = kFrame, .at = {2040, 120, 6360, 4080}},
    {.name = "lblWsFilename", .kind = kLabel, .caption = "Worksheet filename", .at = {120, 270, 1860, 255}, .in = "FraGeneral"},
    {.name = "txtWsFilename", .kind = kTextBox, .at = {2040, 240, 4200, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "lblWsTitle", .kind = kLabel, .caption = "Title", .at = {120, 630, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtWsTitle", .kind = kTextBox, .at = {2040, 600, 4200, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "lblHeadNumber", .kind = kLabel, .caption = "Number", .at = {1680, 1050, 960, 255}, .in = "FraGeneral"},
    {.name = "lblHeadLength", .kind = kLabel, .caption = " Length", .at = {2760, 1050, 960, 255}, .in = "FraGeneral"},
    {.name = "lblHeadUnused", .kind = kLabel, .caption = " Unused", .at = {3840, 1050, 960, 255}, .in = "FraGeneral"},
    {.name = "lblHeadInUse", .kind = kLabel, .caption = "In Use", .at = {4920, 1050, 960, 255}, .in = "FraGeneral"},
    {.name = "lblKind", .kind = kLabel, .index = 0, .caption = "Strings", .at = {120, 1350, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 0, .at = {1680, 1320, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtLength", .kind = kTextBox, .index = 0, .at = {2760, 1320, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtUnused", .kind = kTextBox, .index = 0, .at = {3840, 1320, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtInUse", .kind = kTextBox, .index = 0, .at = {4920, 1320, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "lblKind", .kind = kLabel, .index = 1, .caption = "Labels", .at = {120, 1710, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 1, .at = {1680, 1680, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtLength", .kind = kTextBox, .index = 1, .at = {2760, 1680, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtUnused", .kind = kTextBox, .index = 1, .at = {3840, 1680, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtInUse", .kind = kTextBox, .index = 1, .at = {4920, 1680, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "lblKind", .kind = kLabel, .index = 2, .caption = "Constants", .at = {120, 2070, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 2, .at = {1680, 2040, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtLength", .kind = kTextBox, .index = 2, .at = {2760, 2040, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtUnused", .kind = kTextBox, .index = 2, .at = {3840, 2040, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtInUse", .kind = kTextBox, .index = 2, .at = {4920, 2040, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "lblKind", .kind = kLabel, .index = 3, .caption = "Columns", .at = {120, 2430, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 3, .at = {1680, 2400, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtLength", .kind = kTextBox, .index = 3, .at = {2760, 2400, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtUnused", .kind = kTextBox, .index = 3, .at = {3840, 2400, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtInUse", .kind = kTextBox, .index = 3, .at = {4920, 2400, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "lblKind", .kind = kLabel, .index = 4, .caption = "SSP matrix", .at = {120, 2790, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 4, .at = {1680, 2760, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtLength", .kind = kTextBox, .index = 4, .at = {2760, 2760, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtUnused", .kind = kTextBox, .index = 4, .at = {3840, 2760, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "txtInUse", .kind = kTextBox, .index = 4, .at = {4920, 2760, 960, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "lblMissing", .kind = kLabel, .caption = "Missing value codes", .at = {120, 3240, 3000, 255}, .in = "FraGeneral"},
    {.name = "lblM", .kind = kLabel, .index = 0, .caption = "M(0)", .at = {120, 3600, 480, 255}, .in = "FraGeneral"},
    {.name = "txtMissing", .kind = kTextBox, .index = 0, .at = {600, 3570, 1320, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "lblM", .kind = kLabel, .index = 1, .caption = "M(1)", .at = {2160, 3600, 480, 255}, .in = "FraGeneral"},
    {.name = "txtMissing", .kind = kTextBox, .index = 1, .at = {2640, 3570, 1320, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "lblM", .kind = kLabel, .index = 2, .caption = "M(2)", .at = {4200, 3600, 480, 255}, .in = "FraGeneral"},
    {.name = "txtMissing", .kind = kTextBox, .index = 2, .at = {4680, 3570, 1320, 285}, .in = "FraGeneral", .readOnly = true},
    {.name = "FraSpecific", .kind = kFrame, .at = {2040, 120, 6360, 4080}, .visible = false},
    {.name = "LblSpecific", .kind = kLabel, .at = {120, 240, 6000, 255}, .in = "FraSpecific"},
    {.name = "lblNumber", .kind = kLabel, .caption = "Number in worksheet", .at = {120, 630, 2040, 255}, .in = "FraSpecific"},
    {.name = "txtNumber", .kind = kTextBox, .index = 5, .at = {2400, 600, 1200, 285}, .in = "FraSpecific", .readOnly = true},
    {.name = "lblLength", .kind = kLabel, .caption = "Maximum Length", .at = {120, 990, 2040, 255}, .in = "FraSpecific"},
    {.name = "txtLength", .kind = kTextBox, .index = 5, .at = {2400, 960, 1200, 285}, .in = "FraSpecific", .readOnly = true},
    {.name = "lblInUse", .kind = kLabel, .caption = "Number in use", .at = {120, 1350, 2040, 255}, .in = "FraSpecific"},
    {.name = "txtInUse", .kind = kTextBox, .index = 5, .at = {2400, 1320, 1200, 285}, .in = "FraSpecific", .readOnly = true},
    {.name = "lblUnused", .kind = kLabel, .caption = "Number unused", .at = {120, 1710, 2040, 255}, .in = "FraSpecific"},
    {.name = "txtUnused", .kind = kTextBox, .index = 5, .at = {2400, 1680, 615, 285}, .in = "FraSpecific", .readOnly = true},
    {.name = "ListView1", .kind = kListView, .at = {120, 2100, 6120, 1860}, .in = "FraSpecific"},
};
// Only the two choices are kept, the page and "Used" or "Free". The text boxes need no keeping,
// because dlg_Info fills them from the worksheet. The "1" values in the table above tick "General"
// and "Used" as the starting choice.
constexpr std::string_view kKept[] = {"OptType", "OptDisplay"};
// The first two conditions are exact opposites, so one frame shows for any choice: option 5 shows
// FraGeneral, options 0 to 4 show FraSpecific. This agrees with the table, where "General" is
// ticked and FraSpecific starts hidden. Each kind has a title rule, but the box labels have rules
// only where a kind needs other words: lblLength is "Maximum width" for strings and "Maximum size"
// for the matrix, against "Maximum Length" in the table. Hiding the list, fraDisplay and single
// boxes is not done here, since it depends on the worksheet's contents; ShowMatrixPage and
// ShowKindPage do it.
constexpr FormRule kRules[] = {
    ShowWhileChosen("OptType", kGeneralPage, "FraGeneral"),
    ShowWhile(Not(Chosen("OptType", kGeneralPage)), "FraSpecific"),
    // The kind page's title and the captions of its boxes.
    CaptionWhile(Chosen("OptType", kStrings), "LblSpecific", "Details of texts/strings(S)"),
    CaptionWhile(Chosen("OptType", kLabelColumns), "LblSpecific", "Details of label columns(L)"),
    CaptionWhile(Chosen("OptType", kConstants), "LblSpecific", "Details of constants(K)"),
    CaptionWhile(Chosen("OptType", kColumns), "LblSpecific", "Details of columns(X)"),
    CaptionWhile(Chosen("OptType", kMatrix), "LblSpecific", "Sum of squares and products matrix(V)"),
    CaptionWhile(Chosen("OptType", kStrings), "lblLength", "Maximum width"),
    CaptionWhile(Chosen("OptType", kMatrix), "lblNumber", "Available in worksheet"),
    CaptionWhile(Chosen("OptType", kMatrix), "lblLength", "Maximum size"),
    CaptionWhile(Chosen("OptType", kMatrix), "lblInUse", "Current size"),
    CaptionWhile(Chosen("OptType", kMatrix), "lblUnused", "Columns"),
};
// clang-format on

}  // namespace

// OK and Help only (the frame's Cancel is there unseen, for Escape).
constinit const DialogueForm kInfoForm = {.name = "dlg_Info", .caption = "Current Worksheet Information",
                                          .size = {0, 0, 9960, 4560}, .controls = kControls, .kept = kKept,
                                          .rules = kRules, .buttons = {.reset = {}}};

}  // namespace tolvar::dialogues::data
