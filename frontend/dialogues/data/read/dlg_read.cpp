#include "frontend/dialogues/data/read/dlg_read.h"

#include "frontend/dialogues/data/read/read_command.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// The option check boxes sit in a column beside the target columns; each one's frame appears
// to its right, level with the box, so the five frames read as the rows of a table of options.
// Inside the frames the typed lists and the combo boxes of columns line up in two columns.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblImportFile", .kind = kLabel, .caption = "Import file:", .at = {120, 180, 1080, 255}},
    {.name = "txtImportFile", .kind = kTextBox, .at = {1260, 150, 8280, 315}},
    {.name = "cmdBrowseImport", .kind = kCommandButton, .caption = "Browse...", .at = {9660, 150, 1200, 315}},

    {.name = "OptType", .kind = kOptionButton, .index = 0, .caption = "Data Columns (one case per line)",
     .at = {120, 630, 3840, 285}, .value = "1",
     .toolTip = "This is for data in parallel. Here the rows are the cases or records. The columns are the variables or fields."},
    {.name = "OptType", .kind = kOptionButton, .index = 1, .caption = "Single column", .at = {120, 930, 3840, 285},
     .toolTip = "This option permits multiple values per line"},
    {.name = "LblNumber", .kind = kLabel, .caption = "Number of fields (columns) to import", .at = {120, 1320, 3840, 255}},
    {.name = "txtColumns", .kind = kTextBox, .at = {120, 1590, 720, 315}, .value = "5"},
    {.name = "UpDown2", .kind = kUpDown, .at = {840, 1590, 255, 315}},
    {.name = "lblResults", .kind = kLabel, .caption = "Into", .at = {120, 2040, 3840, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 2295, 3525, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {3645, 2295, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {120, 2610, 3840, 3230}, .select = MultiSelect::Extended},

    {.name = "ChkOmit", .kind = kCheckBox, .caption = "Omit lines", .at = {4140, 660, 1980, 285}},
    {.name = "FraOmit", .kind = kFrame, .caption = "Option to omit lines at top of file", .at = {6180, 540, 4680, 930}, .visible = false},
    {.name = "LblOmit", .kind = kLabel, .caption = "Number               or to text", .at = {120, 270, 4440, 255}, .in = "FraOmit"},
    {.name = "TxtOmit", .kind = kTextBox, .index = 0, .at = {120, 540, 735, 285}, .in = "FraOmit", .value = "0"},
    {.name = "UpDown3", .kind = kUpDown, .at = {855, 540, 240, 285}, .in = "FraOmit"},
    {.name = "TxtOmit", .kind = kTextBox, .index = 1, .at = {1710, 540, 2850, 285}, .in = "FraOmit"},

    {.name = "chkLines", .kind = kCheckBox, .caption = "Lines/rows", .at = {4140, 1680, 1980, 285}},
    {.name = "FraLines", .kind = kFrame, .caption = "Option to read a subset of lines/rows", .at = {6180, 1560, 4680, 660}, .visible = false},
    {.name = "lblLines", .kind = kLabel, .caption = "Number of lines", .at = {120, 300, 1560, 255}, .in = "FraLines"},
    {.name = "txtLines", .kind = kTextBox, .at = {1740, 270, 900, 285}, .in = "FraLines", .value = "1"},
    {.name = "UpDown1", .kind = kUpDown, .at = {2640, 270, 240, 285}, .in = "FraLines"},

    {.name = "ChkFields", .kind = kCheckBox, .caption = "Selected columns", .at = {4140, 2400, 1980, 285}},
    {.name = "FraFields", .kind = kFrame, .caption = "Option to specify which columns or fields to import", .at = {6180, 2340, 4680, 660}, .visible = false},
    {.name = "LblFields", .kind = kLabel, .caption = "Given in", .at = {120, 300, 1560, 255}, .in = "FraFields"},
    {.name = "txtFields", .kind = kTextBox, .at = {1740, 270, 1080, 285}, .in = "FraFields"},
    {.name = "lblOr", .kind = kLabel, .index = 4, .caption = "or", .at = {2880, 300, 240, 255}, .in = "FraFields"},
    {.name = "CboFields", .kind = kComboBox, .at = {3180, 255, 1380, 315}, .in = "FraFields"},

    {.name = "ChkFixed", .kind = kCheckBox, .caption = "Fixed format", .at = {4140, 3330, 1980, 285}},
    {.name = "FraFixed", .kind = kFrame, .at = {6180, 3060, 4680, 1020}, .visible = false},
    {.name = "LblStart", .kind = kLabel, .caption = "Starting position", .at = {120, 300, 1560, 255}, .in = "FraFixed"},
    {.name = "TxtStarts", .kind = kTextBox, .at = {1740, 270, 1080, 285}, .in = "FraFixed"},
    {.name = "lblOr", .kind = kLabel, .index = 0, .caption = "or", .at = {2880, 300, 240, 255}, .in = "FraFixed"},
    {.name = "cboStarts", .kind = kComboBox, .at = {3180, 255, 1380, 315}, .in = "FraFixed"},
    {.name = "Label1", .kind = kLabel, .caption = "Lengths", .at = {120, 660, 1560, 255}, .in = "FraFixed"},
    {.name = "TxtLengths", .kind = kTextBox, .at = {1740, 630, 1080, 285}, .in = "FraFixed"},
    {.name = "lblOr", .kind = kLabel, .index = 1, .caption = "or", .at = {2880, 660, 240, 255}, .in = "FraFixed"},
    {.name = "CboLengths", .kind = kComboBox, .at = {3180, 615, 1380, 315}, .in = "FraFixed"},

    {.name = "ChkRecode", .kind = kCheckBox, .caption = "Recode", .at = {4140, 4410, 1980, 285}},
    {.name = "FraRecode", .kind = kFrame, .at = {6180, 4140, 4680, 1700}, .visible = false},
    {.name = "LblTexts", .kind = kLabel, .caption = "Texts", .at = {120, 300, 1560, 255}, .in = "FraRecode"},
    {.name = "txtTexts", .kind = kTextBox, .at = {1740, 270, 1080, 285}, .in = "FraRecode"},
    {.name = "lblOr", .kind = kLabel, .index = 2, .caption = "or", .at = {2880, 300, 240, 255}, .in = "FraRecode"},
    {.name = "CboTexts", .kind = kComboBox, .at = {3180, 255, 1380, 315}, .in = "FraRecode",
     .toolTip = "Short texts (8 characters or less) that are in a label column"},
    {.name = "ChkKeepLabel", .kind = kCheckBox, .caption = "Keep label column", .at = {1740, 630, 2820, 285}, .in = "FraRecode", .visible = false},
    {.name = "OptRecode", .kind = kOptionButton, .index = 0, .caption = "Into 1,2,3,...", .at = {120, 960, 1560, 285}, .in = "FraRecode", .value = "1"},
    {.name = "OptRecode", .kind = kOptionButton, .index = 1, .caption = "Specified", .at = {1740, 960, 1500, 285}, .in = "FraRecode"},
    {.name = "LblInto", .kind = kLabel, .caption = "Into", .at = {120, 1350, 1560, 255}, .in = "FraRecode", .visible = false},
    {.name = "txtNumbers", .kind = kTextBox, .at = {1740, 1320, 1080, 285}, .in = "FraRecode", .visible = false},
    {.name = "lblOr", .kind = kLabel, .index = 3, .caption = "or", .at = {2880, 1350, 240, 255}, .in = "FraRecode", .visible = false},
    {.name = "cboNumbers", .kind = kComboBox, .at = {3180, 1305, 1380, 315}, .in = "FraRecode", .visible = false,
     .toolTip = "The texts wil be coded into the values given in this column"},
};

constexpr std::string_view kKept[] = {
    "txtImportFile", "txtColumns", "ChkOmit", "ChkFields", "chkLines", "ChkFixed", "ChkRecode", "TxtOmit",
    "txtLines", "CboFields", "txtFields", "cboStarts", "CboLengths", "TxtStarts", "TxtLengths", "CboTexts",
    "cboNumbers", "txtTexts", "txtNumbers", "OptRecode", "ChkKeepLabel", "OptType",
};
// clang-format on

// The dialogue has no help topic of its own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;

// Browse: the read-only box hidden, the file must exist, and a flag of the platform's box that
// the windows' code passes as well.
constexpr std::uint32_t kBrowseFlags = ui::kFileHideReadOnly | ui::kFileMustExist | 0x40000;
constexpr std::string_view kBrowseFilter =
    "All Files (*.*)|*.*|Data files (*.dat)|*.dat|Comma separated files (*.csv)|*.csv|"
    "Output files (*.out)|*.out|Rich Text Format (*.rtf)|*.rtf|Text files (*.txt)|*.txt|Macro files (*.tlv)|*.tlv";
constexpr std::string_view kBrowseTitle = "Select ASCII File for Import";

// The option boxes that only data columns offer.
constexpr std::string_view kColumnOptions[] = {"chkLines", "ChkFields", "ChkFixed", "ChkRecode"};

bool HoldsText(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

}  // namespace

constinit const DialogueForm dlg_Read::kForm = {
    "dlg_Read", "Import data from an ASCII file into the current worksheet", kHelpContents, {0, 0, 12300, 6000},
    kControls, kKept};

void dlg_Read::WireControls() {
  ShowWhileTicked("ChkOmit", {"FraOmit"});
  ShowWhileTicked("chkLines", {"FraLines"});
  ShowWhileTicked("ChkFields", {"FraFields"});
  ShowWhileTicked("ChkFixed", {"FraFixed"});
  ShowWhileTicked("ChkRecode", {"FraRecode"});
  ExcludeEachOther("ChkFields", "ChkFixed");
  PickInto("txtInto", "lstInto", "cmdInto");

  OnClick("OptType", [this](int index) { optType_Click(index); });
  OnChange("txtColumns", [this] { txtColumns_Change(); });
  OnChange("txtInto", [this] { UpdateOkButton(); });
  OnChange("txtImportFile", [this] { UpdateOkButton(); });
  OnClick("cmdBrowseImport", [this] { cmdBrowseImport_Click(); });
  OnClick("OptRecode", [this](int) {
    SetControlsVisible(Ticked("OptRecode", 1), {&NamedControl("LblInto"), &NamedControl("cboNumbers"),
                                                &NamedControl("lblOr", 3), &NamedControl("txtNumbers")});
  });
  OnChange("txtTexts", [this] {
    NamedControl("ChkKeepLabel").SetVisible(HoldsText(Named<ui::TextBox>("txtTexts").Text()));
  });

  // The spinners' ranges; each shows its value in the text box beside it.
  const auto spinner = [this](std::string_view name, ui::TextBox& buddy, int min, int max, int value) {
    auto& arrows = Named<ui::UpDown>(name);
    arrows.SetMin(min);
    arrows.SetMax(max);
    arrows.SetValue(value);
    arrows.SetBuddy(&buddy);
  };
  spinner("UpDown2", Named<ui::TextBox>("txtColumns"), 1, 127, 5);
  spinner("UpDown3", Named<ui::TextBox>("TxtOmit", 0), 0, 1000, 0);
  spinner("UpDown1", Named<ui::TextBox>("txtLines"), 1, 10000, 1);
}

void dlg_Read::FillLists() {
  FillElementList(Named<ui::ListBox>("lstInto"), Worksheet(), kColumns, {.withData = false});
  for (const char* combo : {"CboFields", "cboStarts", "CboLengths", "cboNumbers"})
    FillElementList(Named<ui::ComboBox>(combo), Worksheet(), kColumns, {.withData = true});
  FillElementList(Named<ui::ComboBox>("CboTexts"), Worksheet(), kLabelColumns, {.withData = true});
}

// The target columns are not kept: the number of fields proposes fresh ones at every opening.
void dlg_Read::AfterReset() { txtColumns_Change(); }

void dlg_Read::AfterLoad() {
  PlaceListUnderTextBox(Named<ui::ListBox>("lstInto"), Named<ui::TextBox>("txtInto"), &Named<ui::CommandButton>("cmdInto"));
  UpdateOkButton();
}

void dlg_Read::optType_Click(int index) {
  const bool singleColumn = index == 1;
  auto& columns = Named<ui::TextBox>("txtColumns");
  if (singleColumn) columns.SetText("1");
  columns.SetLocked(singleColumn);
  columns.SetEnabled(!singleColumn);
  for (const std::string_view name : kColumnOptions) {
    auto& box = Named<ui::CheckBox>(name);
    if (singleColumn) box.SetValue(0);
    box.SetEnabled(!singleColumn);
  }
  NamedControl("UpDown2").SetEnabled(!singleColumn);
}

void dlg_Read::txtColumns_Change() {
  Named<ui::TextBox>("txtInto").SetText(ProposedTargetColumns(Worksheet(), Named<ui::TextBox>("txtColumns").Text()));
  UpdateOkButton();
}

void dlg_Read::cmdBrowseImport_Click() {
  const std::string chosen = Services().program.Choosers().ChooseFile(
      ui::FileMode::Open, kBrowseFlags, lastImportFolder_, "*", std::string(kBrowseFilter), 1, std::string(kBrowseTitle), 0);
  // A cancelled box empties the field, and OK waits for a file.
  Named<ui::TextBox>("txtImportFile").SetText(chosen);
  if (const std::string folder = FolderOfPath(chosen); !folder.empty()) lastImportFolder_ = folder;
}

void dlg_Read::UpdateOkButton() {
  cmdOkay->SetEnabled(HoldsText(Named<ui::TextBox>("txtImportFile").Text()) &&
                      HoldsText(Named<ui::TextBox>("txtInto").Text()));
}

CommandOutcome dlg_Read::BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const {
  const ServerFile file = ServerFileOf(values.Text("txtImportFile"),
                                       [this](const std::string& path) { return Services().program.ServerPathName(path); });
  return ReadCommand(values, worksheet, file);
}

}  // namespace tolvar::dialogues::data
