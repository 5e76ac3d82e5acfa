/*
 * Describes a dialogue wholly as data: a table of controls, a list of values to keep, a table of
 * rules, and three functions the rules call to fill the lists and propose targets. Choosing a kind
 * of column refills both lists and clears the texts. A change to the data text or to the transpose
 * tick then derives a new target text. kCopyColumnsForm ties the tables together and names
 * CopyColumnsCommand as the function that turns the values into a command.
 */
#include "frontend/dialogues/manage/duplicate_columns/copy_columns_form.h"

#include "frontend/dialogues/manage/duplicate_columns/copy_columns_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/conventions/ascii_case.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// Shown while the other worksheet is the source. The data list is hidden then, because it can only
// list elements of the worksheet that is open.
constexpr std::string_view kOtherDataTip = "When copying from another worksheet, you need to know what to copy over.";
// The position of a letter here is used as the number of its element kind (S is 0, X is 3), so the
// order must stay in step with the kind constants.
constexpr std::string_view kCopyKindLetters = "SLKXV";

// Anything but a tick on the second option counts as columns, so there is no "no kind" case for
// the callers to handle.
int CopyKindChosen(const ControlValues& values) { return values.Ticked("optType", 1) ? kLabelColumns : kColumns; }
// The lists follow the kind of column chosen: its elements that hold data, and its free ones
// followed by those of the other kind.
std::optional<ListOffer> CopyDataCandidates(const CommandInputs& in) {
  return ListOffer{.items = CollectElementNames(in.worksheet, CopyKindChosen(in.values), {.withData = true}), .select = -1};
}
std::optional<ListOffer> CopyTargetCandidates(const CommandInputs& in) {
  const int kind = CopyKindChosen(in.values);
  // Locked elements are left out because these are to be written to. With labels chosen and X4 to
  // X14 free, the list runs L1, L2, X4, X5 and so on.
  std::vector<std::string> items = CollectElementNames(in.worksheet, kind, {.withData = false, .locked = false});
  for (std::string& other : CollectElementNames(in.worksheet, kind == kColumns ? kLabelColumns : kColumns,
                                                {.withData = false, .locked = false}))
    items.push_back(std::move(other));
  return ListOffer{.items = std::move(items), .select = -1};
}
// As many free elements as the data needs, of the kind of its first reference; a text that starts
// with anything else (a name in apostrophes) leaves the targets as they are.
std::optional<std::string> CopyTargets(const CommandInputs& in) {
  const std::string& data = in.values.Text("txtData");
  const std::size_t first = data.find_first_not_of(' ');
  // Blank text takes kind 0 instead of failing the search, so the derivation still runs and an
  // emptied data box empties the targets too. Lower case is accepted: "x1" finds X at 3.
  const std::size_t kind = first == std::string::npos ? 0 : kCopyKindLetters.find(conv::AsciiUpper(data[first]));
  if (kind == std::string_view::npos) return std::nullopt;
  // The kind is 0 to 4 here, so the cast loses nothing. Data X1-X3 with X4 onwards free gives
  // "X4-X6"; X2 with 5 values, transposed, needs five and gives "X4-X8".
  return FreeElementList(in.worksheet, static_cast<int>(kind), NeededTargets(in.values, in.worksheet));
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Type of data", .at = {120, 120, 2400, 900}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Columns (X)", .at = {120, 270, 2100, 255}, .in = "fraType", .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Labels (L)", .at = {120, 570, 2100, 255}, .in = "fraType"},
    {.name = "Frame1", .kind = kFrame, .caption = "Copy columns from", .at = {2640, 120, 2520, 900}},
    {.name = "optCurrent", .kind = kOptionButton, .caption = "Current worksheet", .at = {120, 270, 2280, 255}, .in = "Frame1", .value = "1"},
    {.name = "optAnother", .kind = kOptionButton, .caption = "Another worksheet", .at = {120, 570, 2280, 255}, .in = "Frame1"},
    {.name = "lblFileName", .kind = kLabel, .caption = "Worksheet name", .at = {120, 1200, 1560, 255}, .visible = false},
    {.name = "txtFileName", .kind = kTextBox, .at = {1740, 1170, 2220, 315}, .visible = false},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {4080, 1170, 1080, 315}, .visible = false},
    {.name = "chkWhole", .kind = kCheckBox, .caption = "Copy whole worksheet", .at = {120, 1560, 3000, 285}, .visible = false,
     .toolTip = "This is only allowed into an empty worksheet"},
    {.name = "lblData", .kind = kLabel, .caption = "Available data", .at = {120, 1920, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 2175, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 2175, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 2490, 2400, 1620}, .select = MultiSelect::Extended},
    {.name = "lblInto", .kind = kLabel, .caption = "Paste into", .at = {2760, 1920, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 2175, 2085, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 2175, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 2490, 2400, 1620}, .select = MultiSelect::Extended},
    {.name = "chkTranspose", .kind = kCheckBox, .caption = "Transpose", .at = {120, 4260, 1800, 285},
     .toolTip = "Makes the columns into rows"},
};

// txtInto is not in the list, being a value that CopyTargets works out from txtData and the
// worksheet.
constexpr std::string_view kKept[] = {"optType", "txtData", "chkTranspose", "optCurrent", "optAnother", "txtFileName", "chkWhole"};

// Browse starts where it last chose a worksheet; a cancel leaves the name as it was.
constexpr FileBrowse kOtherWorksheetBrowse = {.title = "Worksheet",
                                              .filter = "Worksheets (*.wor)|*.wor|Backups (*.bak)|*.bak",
                                              .extension = ".wor",
                                              .flags = kBrowseMustExist | kBrowseHideReadOnly};

// Several rules work in pairs. chkWhole is hidden along with the file name, so it must also be
// unticked when optAnother goes off: a tick left behind would keep the data and target boxes
// hidden with no visible way to bring them back. In the same way chkTranspose is unticked as well
// as disabled, since CopyTargets would still count targets by a tick the user can no longer
// change.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhile(When(CopyColumnsReady)),
    BrowseFileInto("txtFileName", "cmdBrowse", kOtherWorksheetBrowse),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ShowWhileTicked("optAnother", "lblFileName|txtFileName|cmdBrowse|chkWhole"),
    ShowWhile(Not(Ticked("optAnother")), "cmdData|lstData|fraType"),
    ShowWhile(Not(Ticked("chkWhole")), "chkTranspose|lblData|txtData|lstInto|txtInto|cmdInto|lblInto"),
    // Label columns are not transposed.
    EnableWhile(Chosen("optType", 0), "chkTranspose"),
    UntickWhile(Not(Chosen("optType", 0)), "chkTranspose"),
    // Choosing the kind or the source empties the data.
    ClearOnClick("optType", "txtData|txtInto"),
    ClearOnClick("optCurrent", "txtData"),
    ClearOnClick("optAnother", "txtData"),
    UntickWhile(Not(Ticked("optAnother")), "chkWhole"),
    TipWhile(Ticked("optAnother"), "txtData", kOtherDataTip),
    RefillFromProgram<CopyDataCandidates>("lstData", "optType"),
    RefillFromProgram<CopyTargetCandidates>("lstInto", "optType"),
    DeriveFromProgram<CopyTargets>("txtInto", "txtData|chkTranspose"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject a form that would need initialising at run time, so it is
// complete before any static constructor could read it.
constinit const DialogueForm kCopyColumnsForm = {.name = "dlg_Duplicate", .caption = "Duplicate (copy/paste) columns",
                                                 .size = {0, 0, 6720, 4980}, .controls = kControls, .kept = kKept,
                                                 .rules = kRules, .build = CopyColumnsCommand};

}  // namespace tolvar::dialogues::manage
