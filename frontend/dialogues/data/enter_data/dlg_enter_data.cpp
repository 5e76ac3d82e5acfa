#include "frontend/dialogues/data/enter_data/dlg_enter_data.h"

#include <vector>

#include "frontend/dialogues/data/enter_data/enter_data_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ui::ComboStyle;

constexpr std::string_view kLabelsTip = "Enter a set of labels, up to 8 characters per label, separated by spaces";
constexpr std::string_view kFormulaTip = "Enter numbers, and/or X's or K's that are to become the data";
constexpr std::string_view kTipExponent = "to enter data in scientific mode, e.g. 1.5E2 is 150";
constexpr std::string_view kTipOpen = "Usually used to enter regularly spaced data, e.g. 2(1]3) gives 1 1 2 2 3 3";
constexpr std::string_view kTipClose = "Usually used when entereing regularly spaced data, e.g. (1]3)2 gives 1 2 3 1 2 3";
constexpr std::string_view kTipTo = "Gives the \"to\" in regularly spaced data, e.g. (1]4) gives 1 2 3 4";
constexpr std::string_view kTipStep =
    "To give the \"step length\" when entering regularly spaced data. (2]8!2) would enter 2 4 6 8";
constexpr std::string_view kTipInteger = "%1 to %9 are system integers, normally set up with a CALC command. ";
constexpr std::string_view kTipParameter =
    "%p1 to %p9 are parameters that can contain strings. See Manage => Macros for more details. You shouldn't need "
    "tooltips if you are using parameters!";
constexpr std::string_view kTipSeparator = "Successive numbers, etc can be separated by ' or by a space";
constexpr std::string_view kTipBlank = "Use in calculations that refer to the row number";

// The four entry frames lie on top of each other; only the chosen type's shows. txtFormula
// is the edit field of its history list, whose arrow sits at its right end.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Type of data", .at = {120, 120, 2160, 1800}},
    {.name = "Opttype", .kind = kOptionButton, .index = 0, .caption = "Strings (S)", .at = {120, 300, 1920, 285}, .in = "fraType"},
    {.name = "Opttype", .kind = kOptionButton, .index = 1, .caption = "Labels (L)", .at = {120, 660, 1920, 285}, .in = "fraType"},
    {.name = "Opttype", .kind = kOptionButton, .index = 2, .caption = "Constants (K)", .at = {120, 1020, 1920, 285}, .in = "fraType"},
    {.name = "Opttype", .kind = kOptionButton, .index = 3, .caption = "Columns (X)", .at = {120, 1380, 1920, 285}, .in = "fraType", .value = "1"},

    {.name = "fraTypes", .kind = kFrame, .index = 0, .caption = "Strings or Texts (S)", .at = {2400, 120, 6000, 4080}, .visible = false},
    {.name = "lblValues", .kind = kLabel, .index = 0, .caption = "Values", .at = {120, 300, 3000, 255}, .in = "fraTypes", .inIndex = 0},
    {.name = "lblInto", .kind = kLabel, .index = 0, .caption = "Into", .at = {3960, 300, 1500, 255}, .in = "fraTypes", .inIndex = 0},
    {.name = "txtS", .kind = kTextBox, .index = 0, .at = {120, 570, 3720, 315}, .in = "fraTypes", .inIndex = 0},
    {.name = "cboS", .kind = kComboBox, .index = 0, .at = {3960, 570, 1500, 315}, .in = "fraTypes", .inIndex = 0},
    {.name = "txtS", .kind = kTextBox, .index = 1, .at = {120, 1050, 3720, 315}, .in = "fraTypes", .inIndex = 0},
    {.name = "cboS", .kind = kComboBox, .index = 1, .at = {3960, 1050, 1500, 315}, .in = "fraTypes", .inIndex = 0},
    {.name = "txtS", .kind = kTextBox, .index = 2, .at = {120, 1530, 3720, 315}, .in = "fraTypes", .inIndex = 0},
    {.name = "cboS", .kind = kComboBox, .index = 2, .at = {3960, 1530, 1500, 315}, .in = "fraTypes", .inIndex = 0},

    {.name = "fraTypes", .kind = kFrame, .index = 1, .caption = "Labels (L)", .at = {2400, 120, 6000, 4080}, .visible = false},
    {.name = "lblValues", .kind = kLabel, .index = 1, .caption = "Values", .at = {120, 300, 3000, 255}, .in = "fraTypes", .inIndex = 1},
    {.name = "lblInto", .kind = kLabel, .index = 1, .caption = "Into", .at = {3960, 300, 1500, 255}, .in = "fraTypes", .inIndex = 1},
    {.name = "txtL", .kind = kTextBox, .index = 0, .at = {120, 570, 3720, 315}, .in = "fraTypes", .inIndex = 1, .toolTip = kLabelsTip},
    {.name = "cboL", .kind = kComboBox, .index = 0, .at = {3960, 570, 1500, 315}, .in = "fraTypes", .inIndex = 1},
    {.name = "txtL", .kind = kTextBox, .index = 1, .at = {120, 1050, 3720, 315}, .in = "fraTypes", .inIndex = 1},
    {.name = "cboL", .kind = kComboBox, .index = 1, .at = {3960, 1050, 1500, 315}, .in = "fraTypes", .inIndex = 1},
    {.name = "txtL", .kind = kTextBox, .index = 2, .at = {120, 1530, 3720, 315}, .in = "fraTypes", .inIndex = 1},
    {.name = "cboL", .kind = kComboBox, .index = 2, .at = {3960, 1530, 1500, 315}, .in = "fraTypes", .inIndex = 1},

    {.name = "fraTypes", .kind = kFrame, .index = 2, .caption = "Constants (K)", .at = {2400, 120, 6000, 4080}, .visible = false},
    {.name = "lblValues", .kind = kLabel, .index = 2, .caption = "Values", .at = {120, 300, 3000, 255}, .in = "fraTypes", .inIndex = 2},
    {.name = "lblInto", .kind = kLabel, .index = 2, .caption = "Into", .at = {3960, 300, 1500, 255}, .in = "fraTypes", .inIndex = 2},
    {.name = "txtK", .kind = kTextBox, .index = 0, .at = {120, 570, 3720, 315}, .in = "fraTypes", .inIndex = 2},
    {.name = "cboK", .kind = kComboBox, .index = 0, .at = {3960, 570, 1500, 315}, .in = "fraTypes", .inIndex = 2},
    {.name = "txtK", .kind = kTextBox, .index = 1, .at = {120, 1050, 3720, 315}, .in = "fraTypes", .inIndex = 2},
    {.name = "cboK", .kind = kComboBox, .index = 1, .at = {3960, 1050, 1500, 315}, .in = "fraTypes", .inIndex = 2},
    {.name = "txtK", .kind = kTextBox, .index = 2, .at = {120, 1530, 3720, 315}, .in = "fraTypes", .inIndex = 2},
    {.name = "cboK", .kind = kComboBox, .index = 2, .at = {3960, 1530, 1500, 315}, .in = "fraTypes", .inIndex = 2},

    {.name = "fraTypes", .kind = kFrame, .index = 3, .caption = "Column (X)", .at = {2400, 120, 6000, 4080}},
    {.name = "lblValues", .kind = kLabel, .index = 3, .caption = "Values", .at = {120, 300, 3000, 255}, .in = "fraTypes", .inIndex = 3},
    {.name = "lblInto", .kind = kLabel, .index = 3, .caption = "Into", .at = {3960, 300, 1500, 255}, .in = "fraTypes", .inIndex = 3},
    {.name = "cboFormula", .kind = kComboBox, .at = {3525, 570, 315, 315}, .in = "fraTypes", .inIndex = 3, .comboStyle = ComboStyle::DropDownList},
    {.name = "txtFormula", .kind = kTextBox, .at = {120, 570, 3405, 315}, .in = "fraTypes", .inIndex = 3, .toolTip = kFormulaTip},
    {.name = "cboInto", .kind = kComboBox, .at = {3960, 570, 1500, 315}, .in = "fraTypes", .inIndex = 3},
    {.name = "lblDataAvailable", .kind = kLabel, .caption = "X's Available", .at = {120, 1080, 1500, 255}, .in = "fraTypes", .inIndex = 3},
    {.name = "lstDataAvailable", .kind = kListBox, .at = {120, 1335, 1500, 2520}, .in = "fraTypes", .inIndex = 3},
    {.name = "lblKavailable", .kind = kLabel, .caption = "K's Available", .at = {1740, 1080, 1500, 255}, .in = "fraTypes", .inIndex = 3},
    {.name = "lstKavailable", .kind = kListBox, .at = {1740, 1335, 1500, 2520}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 0, .caption = "0", .at = {3420, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 1, .caption = "1", .at = {3420, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 2, .caption = "2", .at = {3900, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 3, .caption = "3", .at = {4380, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 4, .caption = "4", .at = {3420, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 5, .caption = "5", .at = {3900, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 6, .caption = "6", .at = {4380, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 7, .caption = "7", .at = {3420, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 8, .caption = "8", .at = {3900, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 9, .caption = "9", .at = {4380, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 10, .caption = "E", .at = {4380, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipExponent},
    {.name = "cmddigit", .kind = kCommandButton, .index = 11, .caption = ".", .at = {3900, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3},
    {.name = "cmddigit", .kind = kCommandButton, .index = 12, .caption = "(", .at = {4860, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipOpen},
    {.name = "cmddigit", .kind = kCommandButton, .index = 13, .caption = ")", .at = {5340, 1335, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipClose},
    {.name = "cmddigit", .kind = kCommandButton, .index = 14, .caption = "]", .at = {4860, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipTo},
    {.name = "cmddigit", .kind = kCommandButton, .index = 15, .caption = "!", .at = {5340, 1815, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipStep},
    {.name = "cmddigit", .kind = kCommandButton, .index = 16, .caption = "%", .at = {4860, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipInteger},
    {.name = "cmddigit", .kind = kCommandButton, .index = 17, .caption = "%p", .at = {5340, 2295, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipParameter},
    {.name = "cmddigit", .kind = kCommandButton, .index = 18, .caption = ",", .at = {4860, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipSeparator},
    {.name = "cmddigit", .kind = kCommandButton, .index = 19, .caption = " ", .at = {5340, 2775, 435, 435}, .in = "fraTypes", .inIndex = 3, .toolTip = kTipBlank},
};
// clang-format on

constexpr std::string_view kKept[] = {"Opttype"};

constexpr int kTypeCount = 4;
// The Into boxes of the strings, label and constant rows, by element kind.
constexpr std::string_view kRowTargets[] = {"cboS", "cboL", "cboK"};

// The dialogue has no help topic of its own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_EnterData::kForm = {
    "dlg_EnterData", "Enter data", kHelpContents, {0, 0, 9960, 4800}, kControls, kKept};

void dlg_EnterData::WireControls() {
  OnClick("Opttype", [this](int) { ShowChosenFrame(); });
  OnClick("cmddigit", [this](int index) {
    InsertIntoFormula(Named<ui::CommandButton>("cmddigit", index).Caption());
    NamedControl("txtFormula").SetFocus();
  });
  for (const std::string_view name : {"lstDataAvailable", "lstKavailable"}) {
    auto* list = &Named<ui::ListBox>(name);
    OnClick(name, [this, list] {
      if (list->ListIndex() >= 0) InsertIntoFormula(ElementFromListItem(list->Text()) + ",");
    });
  }
  OnClick("cboFormula", [this] { Named<ui::TextBox>("txtFormula").SetText(Named<ui::ComboBox>("cboFormula").Text()); });
}

void dlg_EnterData::FillLists() {
  for (int kind = kStrings; kind <= kConstants; ++kind)
    for (int row = 0; row < kEntryRows; ++row) {
      auto& into = Named<ui::ComboBox>(kRowTargets[kind], row);
      into.Clear();
      // The three rows propose the first, second and third free element.
      FillElementList(into, Worksheet(), kind, {.withData = false}, {.selectIndex = row});
    }
  auto& columns = Named<ui::ListBox>("lstDataAvailable");
  columns.Clear();
  FillElementList(columns, Worksheet(), kColumns, {.withData = true});
  auto& constants = Named<ui::ListBox>("lstKavailable");
  constants.Clear();
  FillElementList(constants, Worksheet(), kConstants, {.withData = true});
  auto& into = Named<ui::ComboBox>("cboInto");
  into.Clear();
  FillElementList(into, Worksheet(), kColumns, {.withData = false}, {.selectIndex = 0});

  auto& history = Named<ui::ComboBox>("cboFormula");
  history.Clear();
  std::vector<std::string> entries;
  for (const std::string& entry : history_)
    if (!entry.empty()) entries.push_back(entry);
  FillListControl(history, entries, -1, false);
}

void dlg_EnterData::AfterReset() {
  for (int kind = 0; kind < kTypeCount; ++kind)
    if (WsGetElementCapacity(Worksheet(), kind) == 0) NamedControl("Opttype", kind).SetEnabled(false);
  ShowChosenFrame();
}

void dlg_EnterData::AfterLoad() { Named<ui::TextBox>("txtFormula").SetSelStart(0); }

void dlg_EnterData::ShowChosenFrame() {
  for (int kind = 0; kind < kTypeCount; ++kind) NamedControl("fraTypes", kind).SetVisible(Ticked("Opttype", kind));
}

void dlg_EnterData::InsertIntoFormula(const std::string& text) { Named<ui::TextBox>("txtFormula").SetSelText(text); }

bool dlg_EnterData::CarryOut() {
  const ControlValues values = CurrentValues();
  if (!Dialogue::CarryOut()) return false;
  if (EntersColumn(values)) {
    for (int i = kHistoryLength - 1; i > 0; --i) history_[i] = history_[i - 1];
    history_[0] = values.Text("txtFormula");
  }
  return true;
}

CommandOutcome dlg_EnterData::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return EnterDataCommand(values);
}

}  // namespace tolvar::dialogues::data
