/*
 * Keeps the factor dialogue in step with the column chosen in cboData. A change of column runs
 * ColumnChanged, which reads the column's type and label column, proposes a number of levels and
 * settles which options can be chosen; OptionChanged then prepares the boxes of the chosen option.
 * The column's number, type and label column are held in members that the later handlers read, so
 * ColumnChanged must set them first. CarryOut sends the command, brings the dialogue up to date
 * with the worksheet and remembers what Apply sent.
 */
#include "frontend/dialogues/manage/factor/dlg_factor.h"

#include <algorithm>
#include <cmath>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

// These numbers are the indices of the optLevels rows in the form's table and are repeated in the
// command builder; all three places must agree.
constexpr int kOptionCount = 5;
constexpr int kExistingLabels = 1;
constexpr int kNewLabels = 2;
constexpr int kLabelsFromData = 4;
constexpr int kUndoFactor = 3;

}  // namespace

// Both column boxes answer Change as well as Click, so a handler may run more than once for one
// choice. ColumnChanged and FillLabelList rebuild their results from the worksheet each time,
// which makes a repeat harmless to the values shown.
void dlg_Factor::WireControls() {
  OnChange("cboData", [this] { ColumnChanged(); });
  OnClick("cboData", [this] { ColumnChanged(); });
  OnClick("optLevels", [this](int option) { OptionChanged(option); });
  OnChange("cboExisting", [this] { FillLabelList(); });
  OnClick("cboExisting", [this] { FillLabelList(); });
  OnClick("cmdMove", [this](int direction) { MoveLabel(direction); });
}

// A tick left standing would make FactorCommand add a RECode block for labels nobody moved.
void dlg_Factor::AfterReset() { SetMoved(false); }

// The mark lives in a hidden check box rather than a member because the form's rules and
// FactorCommand see only control values.
void dlg_Factor::SetMoved(bool moved) { Named<ui::CheckBox>("chkMoved").SetValue(moved ? 1 : 0); }

void dlg_Factor::AfterLoad() {
  applied_.clear();
  // ColumnChanged returns early while no column is chosen, so without label columns these options
  // have to be disabled here first.
  if (WsGetElementCapacity(Worksheet(), kLabelColumns) == 0)
    for (const int option : {kExistingLabels, kNewLabels, kLabelsFromData}) NamedControl("optLevels", option).SetEnabled(false);
  ColumnChanged();
}

namespace {

// Items that name an element (a drop-down list ends with an empty one).
bool HasElements(const ui::ComboBox& combo) {
  for (int i = 0; i < combo.ListCount(); ++i)
    if (!combo.List(i).empty()) return true;
  return false;
}

// Removes spaces only, at both ends; a text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole number of levels typed ("," or "." as the decimal separator), within what a label
// column can hold.
std::int32_t LevelCount(const std::string& typed) {
  constexpr double kMostLevels = 32767;
  // Clamped before the cast, since converting a double outside the range of int32_t is undefined.
  // "2.6" gives 3, "-2" gives 0, "40000" gives 32767, and a text that is no number gives 0 and so
  // no labels.
  const double value = std::nearbyint(conv::ParseNumber(typed).value_or(0));
  return static_cast<std::int32_t>(std::clamp(value, 0.0, kMostLevels));
}

}  // namespace

void dlg_Factor::ColumnChanged() {
  const std::string data = Trimmed(Named<ui::ComboBox>("cboData").Text());
  dataColumnNumber_ = ElementNumber(data);
  dataColumnType_ = WsGetElementType(Worksheet(), kColumns, dataColumnNumber_);
  // With no column the captions and options stay as they were.
  if (dataColumnNumber_ == 0) return;

  auto& levels = Named<ui::TextBox>("txtLevels");
  auto option = [this](int index) -> ui::OptionButton& { return Named<ui::OptionButton>("optLevels", index); };
  option(0).SetCaption("Number of levels");
  SuggestLevels();
  levels.SetVisible(true);
  auto& frame = Named<ui::Frame>("fraOptions");
  if (dataColumnType_ != "F") {
    frame.SetCaption("Make variable into a factor");
    option(kUndoFactor).SetVisible(false);
    option(kLabelsFromData).SetVisible(true);
    // Option 3 is hidden for a column that is no factor, so a choice left on it moves to option 0;
    // the other branch does the same for option 4.
    if (option(kUndoFactor).Value()) option(0).SetValue(true);
    labelColumnNumber_ = 0;
  } else {
    frame.SetCaption("Change an existing factor");
    option(kUndoFactor).SetVisible(true);
    option(kLabelsFromData).SetVisible(false);
    if (option(kLabelsFromData).Value()) option(0).SetValue(true);
    labelColumnNumber_ = WsGetElementLabel(Worksheet(), kColumns, dataColumnNumber_);
    if (labelColumnNumber_ != 0) {
      option(0).SetCaption("Detach label column");
      levels.SetVisible(false);
      // When the option is already chosen, its handler is called directly so that the list shows
      // the labels of the column just chosen. labelColumnNumber_ has to be set by now, because the
      // handler looks it up.
      if (option(kExistingLabels).Value()) OptionChanged(kExistingLabels);
      else option(kExistingLabels).SetValue(true);
    }
  }

  // The label columns as the table's rules offered them for this column.
  const auto& existing = Named<ui::ComboBox>("cboExisting");
  const auto& fresh = Named<ui::ComboBox>("cboNew");
  // Without a proposed level count the first three options are disabled; generating labels from
  // the data needs only a free label column.
  const bool counted = !levels.Text().empty();
  option(0).SetEnabled(counted);
  option(kExistingLabels).SetEnabled(counted && HasElements(existing));
  option(kNewLabels).SetEnabled(counted && HasElements(fresh));
  option(kLabelsFromData).SetEnabled(HasElements(fresh));
  // Moves the choice off a disabled option to the first one that is both enabled and visible. For
  // a column of text with a free label column, 0, 1 and 2 are disabled and 3 is hidden, so 4 is
  // chosen. If none qualifies, nothing stays chosen.
  for (int i = 0; i < kOptionCount; ++i) {
    if (!option(i).Value() || option(i).Enabled()) continue;
    option(i).SetValue(false);
    for (int other = 0; other < kOptionCount; ++other)
      if (option(other).Enabled() && option(other).Visible()) {
        option(other).SetValue(true);
        break;
      }
    break;
  }
}

void dlg_Factor::SuggestLevels() {
  auto& levels = Named<ui::TextBox>("txtLevels");
  if (dataColumnType_ == "F") {
    // A factor has one degree of freedom fewer than it has levels: 2 gives "3".
    levels.SetText(std::to_string(WsGetElementDf(Worksheet(), kColumns, dataColumnNumber_) + 1));
    return;
  }
  const std::optional<std::int32_t> count = SuggestedLevelCount(Worksheet(), dataColumnNumber_);
  levels.SetText(count ? std::to_string(*count) : std::string());
}

// Any change of option drops the mark for moved labels; choosing option 1 again refills the list
// in worksheet order, which agrees with the cleared mark.
void dlg_Factor::OptionChanged(int option) {
  NamedControl("txtLevels").SetVisible(false);
  SetMoved(false);
  switch (option) {
    case 0:
      SuggestLevels();
      NamedControl("txtLevels").SetVisible(true);
      break;
    case kExistingLabels: {
      auto& existing = Named<ui::ComboBox>("cboExisting");
      const int index = labelColumnNumber_ != 0 ? FindListIndexOfElement(GetListItems(existing), labelColumnNumber_) : -1;
      existing.SetListIndex(index);
      FillLabelList();
      break;
    }
    case kNewLabels: {
      auto& fresh = Named<ui::ComboBox>("cboNew");
      NamedControl("optLevels", kNewLabels).SetEnabled(HasElements(fresh));
      // A factor that has labels starts from those, ready for editing. Otherwise the count in
      // txtLevels decides: "3" gives Level1 to Level3.
      const std::string labels =
          dataColumnType_ == "F" && labelColumnNumber_ != 0
              ? WsGetLabelValues(Worksheet(), labelColumnNumber_)
              : NumberedLevelLabels(LevelCount(Named<ui::TextBox>("txtLevels").Text()));
      Named<ui::TextBox>("txtLabelData").SetText(labels);
      break;
    }
    default: break;
  }
}

void dlg_Factor::FillLabelList() {
  auto& list = Named<ui::ListBox>("lstLabels");
  list.Clear();
  const std::string existing = Named<ui::ComboBox>("cboExisting").Text();
  if (existing.empty()) return;
  const std::string values = WsGetLabelValues(Worksheet(), ElementNumber(existing));
  // Positions count from 1. NextToken moves the position on, and the loop ends at an empty label
  // or once the position is 0 or past the text.
  std::int32_t position = 1;
  for (std::int32_t item = 0; position > 0 && position <= static_cast<std::int32_t>(values.size()); ++item) {
    const std::string label = NextToken(values, position, "\r\n");
    if (label.empty()) break;
    list.AddItem(label);
    // The original place, from 0, travels with the label; FactorCommand compares it with the final
    // place to find what moved.
    list.SetItemData(list.NewIndex(), item);
  }
}

// Directions 0 to 3 are top, up, down and bottom. Nothing happens without a selected label or when
// it is already at the end it would move towards.
void dlg_Factor::MoveLabel(int direction) {
  auto& list = Named<ui::ListBox>("lstLabels");
  const int from = list.ListIndex();
  const int last = list.ListCount() - 1;
  if (from < 0 || (direction <= 1 && from == 0) || (direction >= 2 && from == last)) return;
  const int to = direction == 0 ? 0 : direction == 1 ? from - 1 : direction == 2 ? from + 1 : last;
  const std::string text = list.List(from);
  const std::int32_t data = list.ItemData(from);
  // The target index fits the list after the removal: moving B down in A B C D leaves A C D, and
  // inserting at 2 gives A C B D. For the bottom, the old last index is then the end of the
  // shorter list.
  list.RemoveItem(from);
  list.AddItem(text, to);
  list.SetItemData(to, data);
  list.SetListIndex(to);
  // Must come before the click below, because FactorCopyLabelColumns offers its list only while
  // chkMoved is ticked.
  SetMoved(true);
  // The copy's lists are offered afresh as for a tick of the box (the table's rules).
  NamedControl("chkCopy").RaiseClick();
}

bool dlg_Factor::CarryOut(Trigger trigger) {
  const bool ok = trigger == Trigger::kOk;
  const CommandOutcome outcome = BuildOutcome();
  // OK after Apply, when the focus went elsewhere in between (a click on the label list): what
  // Apply sent, or what the dialogue proposed right after it, is not sent again; only a change is.
  if (ok && !outcome.Refused() && std::ranges::find(applied_, outcome.text) != applied_.end()) return true;
  // For the two refusals named by OkClosesAfter, OK returns true although nothing was sent; Apply
  // returns false after any failed send.
  if (!Send(outcome)) return ok && OkClosesAfter(outcome);
  // The worksheet as the command left it: the label list in its new order, nothing moved. The
  // data column's Change offers its label columns afresh (the table's rules), then ColumnChanged.
  SetMoved(false);
  NamedControl("cboData").RaiseChange();
  applied_.clear();
  if (ok) return true;
  applied_.push_back(outcome.text);
  // The refreshed dialogue may propose another command. After labels typed for L2 were attached to
  // X3, it chooses the existing label column, which gives "FAC X3 L2"; without this entry OK would
  // send that too.
  if (const CommandOutcome next = BuildOutcome(); !next.Refused()) applied_.push_back(next.text);
  return true;
}

}  // namespace tolvar::dialogues::manage
