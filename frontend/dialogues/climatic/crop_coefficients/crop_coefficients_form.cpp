/*
 * Describes the crop coefficients dialogue as constant tables: its controls, the values kept
 * between openings and the rules for showing frames and enabling OK. kCropCoefficientsForm joins
 * them to CropCoefficientsCommand, which finds the controls by the names given here, so a renamed
 * control must be renamed there and in the dialogue class too. The two option buttons decide which
 * frame shows and which boxes OK needs.
 */
#include "frontend/dialogues/climatic/crop_coefficients/crop_coefficients_form.h"

#include "frontend/dialogues/climatic/common/number_marks.h"

namespace tolvar::dialogues::climatic {
namespace {

// The order matters: the command reads coefficients from column 1 and lengths from column 2, and
// CropStageRow holds its texts in the same order.
constexpr ui::GridColumn kStageColumns[] = {{.heading = "Stage"}, {.heading = "Coefficient"}, {.heading = "Length"}};

// OK needs the column to save into and, for values from columns, both columns (texts as they
// stand, blanks count).
bool ColumnsGiven(const ControlValues& v) {
  // Both kinds of values need this box, so it is tested first. Grid cells are not looked at: with
  // optTyped ticked, an empty coefficient still enables OK and the command then refuses it.
  if (v.Text("cboInto").empty()) return false;
  return v.Ticked("optTyped") || (!v.Text("cboValues").empty() && !v.Text("cboLengths").empty());
}

// With -1 nothing is preselected, so OK stays disabled until both columns are chosen.
constexpr ListFill kDataColumns = Columns{.withData = true, .select = -1};
// The command takes the rows less 2 as the number of stages, so an untouched grid counts as 48
// stages and the End row, 49 coefficients in all.
constexpr std::int32_t kStageGridRows = 50;       // the heading and 49 rows until a number of stages is given
// 3 x 1260 = 3780 of the grid's 4200, which leaves 420 for the scroll bar.
constexpr std::int32_t kStageColumnWidth = 1260;  // twips: the three fit beside the scroll bar

// The two frames of the values take the same place; one shows at a time.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Data", .at = {120, 120, 4440, 660}},
    InGroup("fraData"),
    {.name = "optColumns", .kind = kOptionButton, .caption = "In columns", .at = {120, 270, 1920, 285}, .value = "1"},
    {.name = "optTyped", .kind = kOptionButton, .caption = "To be typed", .at = {2280, 270, 1920, 285}},
    EndGroup(),

    {.name = "fraColumns", .kind = kFrame, .at = {120, 900, 4440, 1080}},
    InGroup("fraColumns"),
    {.name = "lblData", .kind = kLabel, .caption = "Coefficients", .at = {120, 210, 1500, 255}},
    {.name = "cboValues", .kind = kComboBox, .at = {1740, 180, 2520, 315}, .fill = kDataColumns},
    {.name = "lblLengths", .kind = kLabel, .caption = "Lengths", .at = {120, 630, 1500, 255}},
    {.name = "cboLengths", .kind = kComboBox, .at = {1740, 600, 2520, 315}, .fill = kDataColumns},
    EndGroup(),

    {.name = "fraTyped", .kind = kFrame, .at = {120, 900, 4440, 3300}, .visible = false},
    InGroup("fraTyped"),
    {.name = "Label1", .kind = kLabel, .caption = "Number of crop stages", .at = {120, 210, 2520, 255}},
    {.name = "txtStages", .kind = kTextBox, .at = {2760, 180, 720, 315},
     .number = ReadNumber("The number of crop stages", 0, kCropMaxStages).When(Ticked("optTyped"))},
    {.name = "fg", .kind = kGrid, .at = {120, 660, 4200, 2520},
     .grid = {.rows = kStageGridRows, .fixedRows = 1, .fixedCols = 1, .colWidth = kStageColumnWidth, .columns = kStageColumns},
     .cellValues = true},
    EndGroup(),

    {.name = "chkSmooth", .kind = kCheckBox, .caption = "Smooth coefficients over", .at = {120, 4350, 2640, 285}},
    {.name = "txtSmooth", .kind = kTextBox, .at = {2820, 4335, 720, 315},
     .number = ReadCount("The number of days to smooth over").When(Ticked("chkSmooth"))},
    {.name = "Label2", .kind = kLabel, .caption = "days", .at = {3660, 4365, 900, 255}},
    {.name = "lblInto", .kind = kLabel, .caption = "Save into", .at = {120, 4830, 1500, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {1860, 4800, 2520, 315},
     .fill = Columns{.withData = false, .locked = false, .select = 0}},
};

// The cells of fg are not kept: the next opening shows the kept number of stages as empty rows.
constexpr std::string_view kKept[] = {
    "cboValues", "cboLengths", "cboInto", "optColumns", "optTyped", "txtStages", "chkSmooth", "txtSmooth",
};

// The starting state agrees with these rules: optColumns begins ticked and fraTyped hidden.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    MessagesTitledWithProgram(),
    ShowWhile(Ticked("optColumns"), "fraColumns"),
    ShowWhile(Ticked("optTyped"), "fraTyped"),
    OkWhile(When(ColumnsGiven)),
};
// clang-format on

}  // namespace

constinit const DialogueForm kCropCoefficientsForm = {.name = "dlg_CropCoefficients",
                                                      .caption = "Crop Coefficients",
                                                      .size = {0, 0, 6360, 5400},
                                                      .controls = kControls,
                                                      .kept = kKept,
                                                      .rules = kRules,
                                                      .build = CropCoefficientsCommand};

}  // namespace tolvar::dialogues::climatic
