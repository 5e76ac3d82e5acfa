#include "frontend/dialogues/data/lock/lock_form.h"

#include "frontend/dialogues/data/lock/lock_command.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// Lock offers the unlocked columns, Unlock the locked ones: those that hold data, or with the
// reserve box the empty ones.
std::optional<ListOffer> LockCandidates(const CommandInputs& in) {
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = !in.values.Ticked("chkReserve"),
                                                                          .locked = in.values.Ticked("optUnlock")}),
                   .select = -1};
}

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

constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    // Every click of the choice or the box lists the candidates afresh and empties the columns typed.
    ClearOnClick("optLock", "txtData"),
    ClearOnClick("optUnlock", "txtData"),
    ClearOnClick("chkReserve", "txtData"),
    RefillFromProgram<LockCandidates>("lstData", "optLock|optUnlock|chkReserve"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kLockForm = {.name = "dlg_Lock", .caption = "Lock/Unlock Columns", .size = {0, 0, 4440, 3840},
                                          .controls = kControls, .kept = kKept, .rules = kRules, .build = LockCommand};

}  // namespace tolvar::dialogues::data
