#pragma once
// A dialogue's form as a table: its caption, help topic, size, every control with its kind,
// caption, place and initial state, and the names of the controls whose values OK keeps. The
// frame builds the form from it at each load; the saved state, the test bench and the golden
// tests read the same names, so a control's name is written once in the form.
//
//   constexpr ControlRow kControls[] = {
//       {.name = "txtData", .kind = kTextBox, .at = {120, 420, 5700, 315}},
//       {.name = "chkRows", .kind = kCheckBox, .caption = "Display specified rows ", .at = {120, 3060, 2400, 315}},
//       {.name = "fraOptions", .kind = kFrame, .caption = "Options", .at = {120, 3840, 4200, 2160}, .visible = false},
//       {.name = "chkLabels", .kind = kCheckBox, .caption = "Labels", .at = {120, 240, 2400, 285}, .in = "fraOptions"},
//       {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Columns", .at = {...}, .value = "1"},
//   };
//   constexpr std::string_view kKept[] = {"txtData", "chkRows", "chkLabels", "optType"};
//   constinit const DialogueForm dlg_Example::kForm = {"dlg_Example", "Example", 0, {0, 0, 7200, 4800}, kControls, kKept};
//
// Rows come in the order of creation (the order of the Tab key); a container comes before what
// it holds. Values are written as control values write them (control_values.h): a text, "1" for
// a ticked box or a chosen option, a list's item text.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/control_values.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues {

// Twips within the container.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

inline constexpr ui::ControlKind kTextBox = ui::ControlKind::TextBox;
inline constexpr ui::ControlKind kLabel = ui::ControlKind::Label;
inline constexpr ui::ControlKind kFrame = ui::ControlKind::Frame;
inline constexpr ui::ControlKind kCommandButton = ui::ControlKind::CommandButton;
inline constexpr ui::ControlKind kCheckBox = ui::ControlKind::CheckBox;
inline constexpr ui::ControlKind kOptionButton = ui::ControlKind::OptionButton;
inline constexpr ui::ControlKind kComboBox = ui::ControlKind::ComboBox;
inline constexpr ui::ControlKind kListBox = ui::ControlKind::ListBox;
inline constexpr ui::ControlKind kUpDown = ui::ControlKind::UpDown;
inline constexpr ui::ControlKind kTabContainer = ui::ControlKind::TabContainer;

struct ControlRow {
  std::string_view name;
  ui::ControlKind kind;
  int index = kNotInArray;        // a member of a control array
  std::string_view caption = {};  // tab containers: the page captions, "&Regress|&Plot"
  Bounds at = {};
  std::string_view in = {};       // the frame or tab container that holds it; "" for the form
  int inIndex = kNotInArray;      // the member of a control array of frames that holds it
  int page = 0;                   // the page, when `in` is a tab container
  std::string_view value = {};    // the initial value; check boxes, options, spinners: "0" when empty
  bool visible = true;
  bool enabled = true;
  std::string_view items = {};    // the fixed items of a list or combo box, "Mean|Median"
  ui::MultiSelect select = ui::MultiSelect::None;            // list boxes
  ui::ComboStyle comboStyle = ui::ComboStyle::DropDownCombo;  // combo boxes
  std::string_view toolTip = {};
};

struct DialogueForm {
  std::string_view name;  // "dlg_Display"
  std::string_view caption;
  std::int32_t helpContextId = 0;
  Bounds size = {};       // the form's outer size (left and top are 0)
  std::span<const ControlRow> controls;
  // The controls whose values OK saves and Reset restores, in the order of restoring (a restored
  // value raises the control's handler, so order matters); an array's name stands for all its
  // members in the order of their indexes.
  std::span<const std::string_view> kept;
};

// The rows of `name`: the control, or the members of the array in the order of their indexes.
std::vector<const ControlRow*> RowsNamed(const DialogueForm& form, std::string_view name);

// The kept controls' values as the form starts, before any saved value comes back: what golden
// tests start from.
ControlValues DesignValues(const DialogueForm& form);

// Throws std::logic_error naming the fault: a name given twice, a container that is not a
// frame or tab container or comes after what it holds, a kept name the table lacks or gives
// twice, a kept control that keeps no value.
void CheckDialogueForm(const DialogueForm& form);

// Whether a control of this kind keeps a value (control_state.h).
bool KeepsValue(ui::ControlKind kind);

}  // namespace tolvar::dialogues
