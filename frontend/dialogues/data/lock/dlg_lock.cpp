#include "frontend/dialogues/data/lock/dlg_lock.h"

#include "frontend/dialogues/data/lock/lock_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "optLock", .kind = kOptionButton, .caption = "Lock", .at = {120, 150, 1200, 285}, .value = "1"},
    {.name = "optUnlock", .kind = kOptionButton, .caption = "Unlock", .at = {1440, 150, 1200, 285}},
    {.name = "chkReserve", .kind = kCheckBox, .caption = "Reserve free columns", .at = {120, 510, 2700, 285},
     .toolTip = "Used so Tolvar leaves these columns when prompting on the next ones to use"},
    {.name = "Label3", .kind = kLabel, .caption = "Data columns", .at = {120, 900, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 1170, 2385, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2505, 1170, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 1485, 2700, 2115}, .select = MultiSelect::Extended},
};

constexpr std::string_view kKept[] = {"optLock", "optUnlock", "chkReserve"};
// clang-format on

// The dialogue has no help topic of its own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Lock::kForm = {
    "dlg_Lock", "Lock/Unlock Columns", kHelpContents, {0, 0, 4440, 3840}, kControls, kKept};

void dlg_Lock::WireControls() {
  PickInto("txtData", "lstData", "cmdData");
  OkWhileFilled({"txtData"});
  for (const std::string_view name : {"optLock", "optUnlock", "chkReserve"})
    OnClick(name, [this] { ListCandidateColumns(); });
}

void dlg_Lock::AfterLoad() {
  PlaceListUnderTextBox(Named<ui::ListBox>("lstData"), Named<ui::TextBox>("txtData"), &Named<ui::CommandButton>("cmdData"));
  ListCandidateColumns();
}

// Lock offers the unlocked columns, Unlock the locked ones; those that hold data, or with the
// reserve box the empty ones. The typed columns go.
void dlg_Lock::ListCandidateColumns() {
  Named<ui::TextBox>("txtData").SetText("");
  auto& list = Named<ui::ListBox>("lstData");
  list.Clear();
  FillElementList(list, Worksheet(), kColumns, {.withData = !Ticked("chkReserve"), .locked = Ticked("optUnlock")});
}

CommandOutcome dlg_Lock::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return LockCommand(values);
}

}  // namespace tolvar::dialogues::data
