#pragma once
// A form as a table: its caption, help topic, size, every control with its kind, caption, place
// and initial state, the names of the controls whose values OK keeps, its rules
// (form_rules.h), its standard buttons and what OK builds. The form is built from it at each
// load (platform/ui/forms/table_form.h); the saved state, the test driver and the golden tests
// read the same names, so a control's name is written once, in its row.
//
//   constexpr ControlRow kControls[] = {
//       {.name = "txtData", .kind = kTextBox, .at = {120, 420, 5700, 315}},
//       {.name = "lstData", .kind = kListBox, .at = {120, 780, 3000, 1800}, .fill = Columns{.withData = true}},
//       {.name = "chkRows", .kind = kCheckBox, .caption = "Display specified rows ", .at = {120, 3060, 2400, 315}},
//       {.name = "fraOptions", .kind = kFrame, .caption = "Options", .at = {120, 3840, 4200, 2160}, .visible = false},
//       {.name = "chkLabels", .kind = kCheckBox, .caption = "Labels", .at = {120, 240, 2400, 285}, .in = "fraOptions"},
//       {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Columns", .at = {...}, .value = "1"},
//       {.name = "updSize", .kind = kUpDown, .at = {...}, .range = {1, 72}, .buddy = "txtSize"},
//       {.name = "tabMain", .kind = kTabContainer, .caption = "&Regress|&Plot", .at = {...}},
//       InGroup("tabMain", 0),      // the rows below, up to the next group, are on page 0
//       {...},
//       InGroup("tabMain", 1),
//       {...},
//       EndGroup(),
//   };
//   constexpr std::string_view kKept[] = {"txtData", "chkRows", "chkLabels", "optType"};
//   constinit const DialogueForm dlg_Example::kForm = {.name = "dlg_Example", .caption = "Example",
//       .size = {0, 0, 7200, 4800}, .controls = kControls, .kept = kKept, .rules = kRules, .build = ExampleCommand};
//
// Rows come in the order of creation (the order of the Tab key); a container comes before what
// it holds. Values are written as control values write them (control_values.h): a text, "1" for
// a ticked box or a chosen option, a list's item text.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/forms/control_kinds.h"
#include "platform/forms/control_values.h"
#include "platform/forms/form_rules.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::ui {

// Twips within the container.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// How a control follows a form whose size the user changes (rows of the form itself; a
// control in a frame or tab page stays as it is). The table's place is the place at the form's
// table size; the control keeps its distances to the edges named.
enum class Anchor : std::uint8_t {
  None,         // top and left: stays where it is
  Fill,         // all four edges: grows and shrinks with the form
  Bottom,       // bottom and left: moves down and up with the form's bottom edge
  BottomRight,  // bottom and right: moves with the form's bottom right corner
};

// A spinner's or slider's range and steps (a range of 0 to 0 is not set).
struct Range {
  int min = 0;
  int max = 0;
  int smallChange = 0;  // sliders, and a spinner's step; 0: the control's own
  int largeChange = 0;
};

// What fills a list or combo box at each opening. The form's owner gives it its meaning (the
// dialogues: the current worksheet's elements of one kind that pass tests, see
// frontend/dialogues/support/frame/list_fills.h); source 0 fills nothing.
struct ListFill {
  std::uint8_t source = 0;
  std::uint8_t require = 0;  // properties, as the owner numbers them, that every item has
  std::uint8_t refuse = 0;   // and that no item has
  std::int8_t select = kKeepChoice;  // the item chosen after filling (-1: none); a list box: also selected
  bool addBlank = true;              // a drop-down list gets an empty item after the items
  static constexpr std::int8_t kKeepChoice = -2;  // the item matching the text it had before
};

// How a grid column's cells place their text (the grid's own: numbers right, text left).
enum class ColumnAlign : std::uint8_t { General, Left, Centre, Right };

// One column of a grid as the table designs it; a cell of a column with a pick list is edited by
// choosing from it. A pick list "a|b|c" offers its items as they read; "#1;Normal|#2;Dashed"
// keeps the number before ";" in the cell and shows the name after it.
struct GridColumn {
  std::string_view heading = {};   // the text of the column's top row
  std::int32_t width = 0;          // twips; 0: the grid's `colWidth` or its own
  std::string_view pickList = {};  // what its cells are chosen from
  std::string_view format = {};    // its number format ("###.#"); "": the grid's `colFormat`
  ColumnAlign align = ColumnAlign::General;
};

// A grid's design counts, and how its cells look.
struct GridShape {
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  std::int32_t fixedRows = 0;
  std::int32_t fixedCols = 0;
  bool preview = false;             // only shows (a sample): nothing is selected or highlighted
  std::string_view colFormat = {};  // every column's number format, "###.#"
  std::int32_t colWidth = 0;        // twips, every column; 0: the grid's own
  std::int32_t rowHeight = 0;       // twips, every row; 0: the grid's own
  // The columns from the first, one by one (the rest as the settings above say); with `cols` 0
  // the grid has as many columns as these.
  std::span<const GridColumn> columns = {};
};

inline constexpr ControlKind kTextBox = ControlKind::TextBox;
inline constexpr ControlKind kLabel = ControlKind::Label;
inline constexpr ControlKind kFrame = ControlKind::Frame;
inline constexpr ControlKind kCommandButton = ControlKind::CommandButton;
inline constexpr ControlKind kCheckBox = ControlKind::CheckBox;
inline constexpr ControlKind kOptionButton = ControlKind::OptionButton;
inline constexpr ControlKind kComboBox = ControlKind::ComboBox;
inline constexpr ControlKind kListBox = ControlKind::ListBox;
inline constexpr ControlKind kUpDown = ControlKind::UpDown;
inline constexpr ControlKind kSlider = ControlKind::Slider;
inline constexpr ControlKind kDatePicker = ControlKind::DatePicker;
inline constexpr ControlKind kTabContainer = ControlKind::TabContainer;
inline constexpr ControlKind kListView = ControlKind::ListView;
inline constexpr ControlKind kGrid = ControlKind::Grid;

struct ControlRow {
  std::string_view name;          // "" only for a group (InGroup, EndGroup)
  ControlKind kind = ControlKind::Label;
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
  MultiSelect select = MultiSelect::None;            // list boxes
  ComboStyle comboStyle = ComboStyle::DropDownCombo;  // combo boxes
  std::string_view toolTip = {};
  int maxLength = 0;              // single-line text boxes: the most characters it takes (0: no limit)
  Range range = {};               // spinners and sliders
  std::string_view buddy = {};    // spinners: the text box that shows the value (a member: its key)
  ListFill fill = {};             // lists and combo boxes
  bool multiLine = false;         // text boxes; labels wrap their words
  bool readOnly = false;          // text boxes: shown, selectable, not typed into
  bool password = false;          // text boxes: what is typed shows as dots
  bool vertical = false;          // sliders
  GridShape grid = {};            // grids
  bool cellValues = false;        // grids and lists: their cells or items join the values (control_values.h)
  bool choosesColour = false;     // command buttons: a click chooses a colour, the button's value (table_form.h)
  bool showsColour = false;       // colour buttons: the button shows its colour as a swatch
  bool saysRefusals = false;      // labels: the form's refusal line (TableForm::SayRefusal), empty at each opening
  Anchor anchor = Anchor::None;   // how it follows the form's size
  // Labels: the box (its key) that the caption's run of blanks holds, "(s=      )" round a box
  // that shows s; the form sets the label round the box, whatever the font.
  std::string_view brackets = {};
  NumberBox number = {};          // text and combo boxes that hold a number: what reads it (number_boxes.h)
};

// The rows after it that name no container of their own go into `in` (its page `page`, or its
// member `inIndex` of an array of frames), up to the next group.
constexpr ControlRow InGroup(std::string_view in, int page = 0, int inIndex = kNotInArray) {
  return {.name = {}, .in = in, .inIndex = inIndex, .page = page};
}
// The rows after it go on the form again.
constexpr ControlRow EndGroup() { return {.name = {}}; }

// One table of several blocks (of rows, rules or kept names), in their order: a block that forms
// share is declared once and joined into each of their tables.
//   constexpr auto kControls = Joined(kSharedPanel, kOwnRows);
template <class T, std::size_t... N>
constexpr std::array<T, (N + ...)> Joined(const T (&... blocks)[N]) {
  std::array<T, (N + ...)> all{};
  auto at = all.begin();
  ((at = std::copy(std::begin(blocks), std::end(blocks), at)), ...);
  return all;
}

// The buttons the form adds by name and routes (OK, Cancel, Help, Reset, Apply); an empty name
// means the form has none. A row of that name places and labels the button; without one the
// form makes it, with its standard caption, in the column at the right edge, or with `rowTop` in
// one row at that top ending at the right edge: Help, Reset, Apply, Cancel and OK from the left,
// each 1100 by 360 twips and 1210 from the next (`.buttons = {.rowTop = 2850}`).
struct StandardButtons {
  std::string_view ok = "cmdOkay";
  std::string_view cancel = "cmdCancel";
  std::string_view help = "cmdHelp";
  std::string_view reset = "cmdReset";
  std::string_view apply = {};
  std::int32_t rowTop = 0;  // 0: the made buttons go in the column at the right edge
};
inline constexpr StandardButtons kWithApply = {.apply = "cmdApply"};

// The form's table without its builder.
struct FormLayout {
  std::string_view name = {};
  std::string_view caption = {};
  std::int32_t helpContextId = 0;  // 0: the help file's contents
  Bounds size = {};                // the form's outer size (left and top are 0)
  std::span<const ControlRow> controls = {};
  // The controls whose values OK saves and Reset restores, in the order of restoring (a restored
  // value raises the control's handler, so order matters); an array's name stands for all its
  // members in the order of their indexes, a member's key ("chkMethod2") for that member alone.
  // A grid whose cells join the values (`cellValues`) keeps its cells right of and below its
  // fixed ones; they come back into the rows it has then (put it after what builds its rows).
  std::span<const std::string_view> kept = {};
  std::span<const FormRule> rules = {};
  StandardButtons buttons = {};
};

// The table with what OK builds (the dialogues: a pure function from the form's values and the
// worksheet to a command, frontend/dialogues/support/frame/dialogue.h).
template <class Build = std::nullptr_t>
struct FormTable {
  std::string_view name = {};
  std::string_view caption = {};
  std::int32_t helpContextId = 0;
  Bounds size = {};
  std::span<const ControlRow> controls = {};
  std::span<const std::string_view> kept = {};
  std::span<const FormRule> rules = {};
  StandardButtons buttons = {};
  Build build = {};

  constexpr operator FormLayout() const { return {name, caption, helpContextId, size, controls, kept, rules, buttons}; }
};

// The control rows with every group resolved: each row names its own container; no group rows.
std::vector<ControlRow> PlacedRows(std::span<const ControlRow> rows);

// The rows of `name`: the control, or the members of the array in the order of their indexes,
// or the one member a key names ("chkMethod2": a form may keep an array's members in an order
// of its own).
std::vector<const ControlRow*> RowsNamed(const FormLayout& form, std::string_view name);

// The kept controls' values as the form starts, before any saved value comes back.
ControlValues DesignValues(const FormLayout& form);

// Every value the form holds as it starts (before lists are filled and saved values come back):
// each control that gives a value, and the items (or the empty grid) of the rows whose cells or
// items join the values. What golden tests start from.
ControlValues StartValues(const FormLayout& form);

// Whether `key` is one the form's values may hold: a control's that gives a value, or a cell,
// item or count of a row with `cellValues`.
bool IsFormValueKey(const FormLayout& form, std::string_view key);

// Throws std::logic_error naming the fault: a name given twice, a container that is not a
// frame or tab container or comes after what it holds, a kept name the table lacks or gives
// twice, a kept control that keeps no value, a rule or buddy naming no control (the standard
// buttons that `buttons` names count as controls).
void CheckFormTable(const FormLayout& form);

// Whether a control of this kind keeps a value (platform/ui/forms/control_state.h).
bool KeepsValue(ControlKind kind);
// Whether the row's control gives the form a value: one that keeps a value, or a colour button.
bool GivesValue(const ControlRow& row);

}  // namespace tolvar::ui
