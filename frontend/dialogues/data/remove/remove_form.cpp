/*
 * Describes the dialogue as data: a table of controls, the settings kept between openings, and
 * rules that fill, show and enable the controls. Small functions over the control values serve
 * these rules as conditions and sources. Choosing a kind clears the typed text and refills the
 * list; picked elements go into txtData, which together with the matrix box decides whether OK is
 * enabled. RemoveCommand then reads the controls by the names and indexes given in the table, so
 * the two must change together.
 */
#include "frontend/dialogues/data/remove/remove_form.h"

#include "frontend/dialogues/data/remove/remove_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// Note for OptColumn 1, whose command, such as DELete 3 5 X1-X2, takes the rows out.
constexpr std::string_view kRowsMoveUp =
    "Unless these are the last rows containing data,  any data in the rows below are moved up.";
// Note for OptColumn 2: the same DELete with ";MISsing inserted " added, so rows further down keep
// their numbers.
constexpr std::string_view kMissingInserted =
    "Unless these are the last rows, missing values are inserted. Any data in the rows below are left unchanged.";

// Matches the first check in RemoveCommand, which refuses when there is neither text nor a ticked
// matrix box. Change both together, or OK is enabled for input that is then refused.
bool SomethingToRemove(const ControlValues& v) { return !v.Text("txtData").empty() || v.Ticked("chkvc"); }
// Rows of data columns, removed or made missing.
bool RowsChosen(const ControlValues& v) { return v.Ticked("optType", kColumns) && !v.Ticked("OptColumn", 0); }
// The one case in which RemoveCommand looks at chkLabel to add ";lab". It cannot hold together
// with RowsChosen, since the two need opposite states of OptColumn 0; that keeps fraRows and
// chkLabel from being shown on top of each other.
bool WholeColumnsChosen(const ControlValues& v) { return v.Ticked("optType", kColumns) && v.Ticked("OptColumn", 0); }

// The elements of the kind chosen that hold data.
std::optional<ListOffer> RemoveCandidates(const CommandInputs& in) {
  // Relies on the kinds being consecutive and equal to the indexes of optType: with Constants
  // ticked the loop stops at 2 and offers, say, K1 and K3.
  for (int kind = kStrings; kind <= kColumns; ++kind)
    if (in.values.Ticked("optType", kind))
      return ListOffer{.items = CollectElementNames(in.worksheet, kind, {.withData = true}), .select = -1};
  // Reached only when no kind is ticked; the result is still an offer, not an empty optional.
  return ListOffer{.select = -1};
}
// The matrix box can be ticked only while the worksheet holds a matrix: the box never shown
// that says so is ticked at opening.
std::string RemoveMatrixHeld(const CommandInputs& in) {
  // The count becomes the text of a check box, "1" for ticked, so that EnableWhileTicked can test
  // it through chkMatrixHeld.
  return WsGetElementsInUse(in.worksheet, kMatrix) >= 1 ? "1" : "";
}

// fraRows and chkLabel share their place: the mode shows one of them.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Type of data", .at = {120, 120, 1800, 1500}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Strings(S)", .at = {120, 270, 1560, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Labels(L)", .at = {120, 570, 1560, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Constants(K)", .at = {120, 870, 1560, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 3, .caption = "Columns(X)", .at = {120, 1170, 1560, 285}, .in = "fraType", .value = "1"},
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {2100, 150, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {2100, 420, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {4185, 420, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {2100, 735, 2400, 885}, .select = MultiSelect::Extended},

    {.name = "fraColumns", .kind = kFrame, .caption = "Remove", .at = {120, 1740, 4380, 1260}},
    {.name = "OptColumn", .kind = kOptionButton, .index = 0, .caption = "Columns", .at = {120, 270, 1200, 285}, .in = "fraColumns", .value = "1"},
    {.name = "OptColumn", .kind = kOptionButton, .index = 1, .caption = "Rows", .at = {120, 570, 1200, 285}, .in = "fraColumns"},
    {.name = "OptColumn", .kind = kOptionButton, .index = 2, .caption = "Data", .at = {120, 870, 1200, 285}, .in = "fraColumns"},
    {.name = "LblRows", .kind = kLabel, .at = {1380, 270, 2880, 900}, .in = "fraColumns", .visible = false, .multiLine = true},

    {.name = "fraRows", .kind = kFrame, .caption = "Remove rows of data", .at = {120, 3120, 4380, 690}, .visible = false},
    {.name = "lblrow1", .kind = kLabel, .index = 0, .caption = "From row", .at = {120, 300, 900, 255}, .in = "fraRows"},
    {.name = "txtrow", .kind = kTextBox, .index = 0, .at = {1080, 270, 1080, 285}, .in = "fraRows",
     .number = ReadNumber("The first row to remove").When(Chosen("OptColumn", {1, 2}))},
    {.name = "lblrow1", .kind = kLabel, .index = 1, .caption = "to", .at = {2340, 300, 300, 255}, .in = "fraRows"},
    {.name = "txtrow", .kind = kTextBox, .index = 1, .at = {2700, 270, 1080, 285}, .in = "fraRows",
     .number = ReadNumber("The last row to remove").When(Chosen("OptColumn", {1, 2}))},
    {.name = "chkLabel", .kind = kCheckBox, .caption = "Remove attached labels", .at = {240, 3180, 3000, 285}, .value = "1",
     .toolTip = "Automatically removes the labels that are connected to factor columns"},

    {.name = "fraVCmatrix", .kind = kFrame, .caption = "Variance-covariance matrix", .at = {120, 3930, 4380, 630}},
    {.name = "chkvc", .kind = kCheckBox, .caption = "Check to remove", .at = {120, 270, 3000, 285}, .in = "fraVCmatrix"},
    {.name = "chkMatrixHeld", .kind = kCheckBox, .at = {120, 4620, 3000, 285}, .visible = false},
};

// txtData and chkvc are not kept, so an opening starts with nothing to remove and OK disabled. The
// single name txtrow covers both row boxes.
constexpr std::string_view kKept[] = {"optType", "OptColumn", "txtrow", "chkLabel"};

// The mode stays ticked while fraColumns is hidden, so the rules for fraRows and chkLabel test the
// kind as well: with Rows ticked and Constants then chosen, OptColumn 1 still holds but fraRows
// must go.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhile(When(SomethingToRemove)),
    PickInto("txtData", "lstData", "cmdData"),
    ClearOnClick("optType", "txtData"),
    RefillFromProgram<RemoveCandidates>("lstData", "optType"),
    SetFromProgramAtOpening<RemoveMatrixHeld>(Condition{}, "chkMatrixHeld"),
    EnableWhileTicked("chkMatrixHeld", "chkvc"),
    ShowWhile(Chosen("optType", kColumns), "fraColumns"),
    ShowWhile(Not(Chosen("OptColumn", 0)), "LblRows"),
    CaptionWhile(Chosen("OptColumn", 1), "LblRows", kRowsMoveUp),
    CaptionWhile(Chosen("OptColumn", 2), "LblRows", kMissingInserted),
    ShowWhile(When(RowsChosen), "fraRows"),
    ShowWhile(When(WholeColumnsChosen), "chkLabel"),
};
// clang-format on

}  // namespace

// constinit demands initialisation at compile time, so dlg_Remove::kForm and other users in other
// source files do not depend on the order of static initialisation.
constinit const DialogueForm kRemoveForm = {.name = "dlg_Remove", .caption = "Remove", .size = {0, 0, 6060, 4800},
                                            .controls = kControls, .kept = kKept, .rules = kRules, .build = RemoveCommand};

}  // namespace tolvar::dialogues::data
