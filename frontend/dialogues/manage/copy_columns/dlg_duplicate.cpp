/*
 * Lays out a form for copying columns and keeps its controls in step with three choices: the kind
 * of data, the worksheet it comes from, and whether a whole worksheet is taken. WireControls ties
 * events to handlers that refill lists, show or hide controls and propose free targets.
 * UpdateOkButton derives the state of OK from the current texts and ticks. On OK, CarryOut may
 * first put a question to the user, then passes control to Dialogue::CarryOut.
 */
#include <QString>

#include "frontend/dialogues/manage/copy_columns/dlg_duplicate.h"

#include "frontend/dialogues/manage/copy_columns/copy_columns_command.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/conventions/ascii_case.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Type of data", .at = {120, 120, 2400, 900}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Columns (X)", .at = {120, 270, 2100, 255}, .in = "fraType", .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Labels (L)", .at = {120, 570, 2100, 255}, .in = "fraType"},
    {.name = "Frame1", .kind = kFrame, .caption = "Copy columns from", .at = {2640, 120, 2520, 900}},
    {.name = "optCurrent", .kind = kOptionButton, .caption = "Current worksheet", .at = {120, 270, 2280, 255}, .in = "Frame1", .value = "1"},
    {.name = "optAnother", .kind = kOptionButton, .caption = "Another worksheet", .at = {120, 570, 2280, 255}, .in = "Frame1"},
    {.name = "lblFileName", .kind = kLabel, .caption = "Worksheet name", .at = {120, 1200, 1440, 255}, .visible = false},
    {.name = "txtFileName", .kind = kTextBox, .at = {1560, 1170, 2400, 315}, .visible = false},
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

constexpr std::string_view kKept[] = {"optType", "txtData", "chkTranspose", "optCurrent", "optAnother", "txtFileName", "chkWhole"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;
constexpr std::string_view kOtherDataTip = "When copying from another worksheet, you need to know what to copy over.";
constexpr std::string_view kWorksheetFilter = "Worksheets (*.wor)|*.wor|Backups (*.bak)|*.bak";
// A letter's position here is passed to FreeElementList as the element kind, so the order matters:
// for "x5" the x is upper-cased, found at position 3, and 3 is the kind.
constexpr std::string_view kKindLetters = "SLKXV";

}  // namespace

constinit const DialogueForm dlg_Duplicate::kForm = {
    "dlg_Duplicate", "Duplicate (copy/paste) columns", kHelpContents, {0, 0, 6720, 4980}, kControls, kKept};

void dlg_Duplicate::WireControls() {
  // OK starts disabled; UpdateOkButton enables it once both texts are filled or the whole
  // worksheet is ticked.
  cmdOkay->SetEnabled(false);
  PickInto("txtData", "lstData", "cmdData");
  PickInto("txtInto", "lstInto", "cmdInto");
  OnClick("optType", [this](int index) { KindChosen(index); });
  OnClick("optCurrent", [this] { SourceChosen(); });
  OnClick("optAnother", [this] { SourceChosen(); });
  OnClick("chkWhole", [this] { WholeChanged(); });
  OnChange("txtData", [this] { DataChanged(); });
  OnChange("txtInto", [this] { UpdateOkButton(); });
  // The tick changes how many targets are needed, so they are proposed anew: X1 holding 5 values
  // needs 1 target when copied and 5 when transposed.
  OnClick("chkTranspose", [this] { DataChanged(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

// The lists follow the kind chosen; Reset may choose the other one again.
void dlg_Duplicate::FillLists() { KindChosen(Ticked("optType", 1) ? 1 : 0); }

// Rebuilds both lists for the kind and empties both texts, so that no reference of the former kind
// stays behind. An index other than 1 means data columns.
void dlg_Duplicate::KindChosen(int index) {
  const int kind = index == 1 ? kLabelColumns : kColumns;
  auto& transpose = Named<ui::CheckBox>("chkTranspose");
  // The tick is cleared as well as the box disabled, because the user could not remove it from a
  // disabled box.
  if (kind == kLabelColumns) transpose.SetValue(0);
  transpose.SetEnabled(kind == kColumns);
  auto& data = Named<ui::ListBox>("lstData");
  auto& into = Named<ui::ListBox>("lstInto");
  // Cleared once, before the fills: lstInto is filled twice below, and the second fill has to add
  // to the first.
  data.Clear();
  into.Clear();
  Named<ui::TextBox>("txtData").SetText("");
  Named<ui::TextBox>("txtInto").SetText("");
  FillElementList(data, Worksheet(), kind, {.withData = true});
  // Free elements of the kind, then those of the other kind.
  FillElementList(into, Worksheet(), kind, {.withData = false, .locked = false});
  FillElementList(into, Worksheet(), kind == kColumns ? kLabelColumns : kColumns, {.withData = false, .locked = false});
}

// The kind frame and the data list describe the current worksheet, so they are hidden when the
// columns come from another file and have to be typed. The data text is dropped on each call,
// since it was meant for the former source.
void dlg_Duplicate::SourceChosen() {
  const bool another = Ticked("optAnother");
  for (const std::string_view name : {"cmdData", "lstData", "fraType"}) NamedControl(name).SetVisible(!another);
  for (const std::string_view name : {"lblFileName", "txtFileName", "cmdBrowse", "chkWhole"})
    NamedControl(name).SetVisible(another);
  // A tick left on the hidden box would keep OK enabled through UpdateOkButton even with both
  // texts empty.
  if (!another) Named<ui::CheckBox>("chkWhole").SetValue(0);
  auto& data = Named<ui::TextBox>("txtData");
  data.SetText("");
  data.SetToolTipText(another ? std::string(kOtherDataTip) : std::string());
}

// A whole worksheet takes neither column references nor targets, so their controls disappear.
// lstData and cmdData need no entry here: SourceChosen has already hidden them when chkWhole is on
// view.
void dlg_Duplicate::WholeChanged() {
  UpdateOkButton();
  const bool whole = Ticked("chkWhole");
  for (const std::string_view name : {"chkTranspose", "lblData", "txtData", "lstInto", "txtInto", "cmdInto", "lblInto"})
    NamedControl(name).SetVisible(!whole);
}

void dlg_Duplicate::UpdateOkButton() {
  cmdOkay->SetEnabled((!Named<ui::TextBox>("txtData").Text().empty() && !Named<ui::TextBox>("txtInto").Text().empty()) ||
                      Ticked("chkWhole"));
}

// Proposes targets again whenever the data text or the transpose tick changes, replacing what
// txtInto held. With "X1-X3" and no transposing, 3 targets are needed, so three free elements of
// the kind of X are requested.
void dlg_Duplicate::DataChanged() {
  UpdateOkButton();
  const ControlValues values = CurrentValues();
  const std::int32_t needed = NeededTargets(values, Worksheet());
  // The kind of the first reference; a text that starts with anything else (a name in
  // apostrophes) leaves the targets as they are.
  const std::string data = values.Text("txtData");
  const std::size_t first = data.find_first_not_of(' ');
  // An empty or blank text gets kind 0 without a lookup, because there is no character at `first`
  // to read.
  const std::size_t kind = first == std::string::npos ? 0 : kKindLetters.find(conv::AsciiUpper(data[first]));
  if (kind == std::string_view::npos) return;
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), static_cast<int>(kind), needed));
}

void dlg_Duplicate::Browse() {
  const std::string chosen = Services().program.Choosers().ChooseFile(
      ui::FileMode::Open, ui::kFileMustExist | ui::kFileHideReadOnly, browseFolder_, ".wor", std::string(kWorksheetFilter),
      1, "Worksheet", kHelpContents);
  // An empty result leaves the file name and the remembered folder as they were.
  if (chosen.empty()) return;
  auto& file = Named<ui::TextBox>("txtFileName");
  file.SetText(chosen);
  // The caret goes to the end of the name. Its position is counted in QString's UTF-16 units, not
  // in the bytes of the std::string: an "é" takes two bytes in UTF-8 but one unit.
  file.SetSelStart(static_cast<int>(QString::fromStdString(chosen).size()));
  // The trailing slash is kept: "/data/rain.wor" leaves "/data/" as the folder where the next
  // Browse starts.
  if (const std::size_t slash = chosen.find_last_of('/'); slash != std::string::npos)
    browseFolder_ = chosen.substr(0, slash + 1);
}

bool dlg_Duplicate::CarryOut() {
  const ControlValues values = CurrentValues();
  // The command is built here just to learn whether it is refused. A refused one skips the
  // question and goes on to Dialogue::CarryOut, so the user is not asked to confirm a copy that
  // cannot be sent.
  if (!BuildCommand(values, Worksheet()).Refused() && CopiesIntoAFilledWorksheet(values, Worksheet()) &&
      ShowMessage(Services().prompts, std::string(kReceiverNotEmptyMessage), 1, Caption()) != ui::Reply::Ok)
    return false;
  return Dialogue::CarryOut();
}

CommandOutcome dlg_Duplicate::BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const {
  // The typed name is converted to the server's form only when another worksheet is the source;
  // otherwise an empty ServerFile goes along and a name left in the hidden box has no effect.
  const ServerFile file = values.Ticked("optAnother")
                              ? ServerFileOf(values.Text("txtFileName"),
                                             [this](const std::string& path) { return Services().program.ServerPathName(path); })
                              : ServerFile{};
  return CopyColumnsCommand(values, worksheet, file);
}

}  // namespace tolvar::dialogues::manage
