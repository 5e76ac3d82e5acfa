#include "frontend/dialogues/climatic/extremes/extremes_form.h"

#include <string>

#include "frontend/dialogues/climatic/common/number_marks.h"
#include "frontend/dialogues/support/model/typed_entries.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {

namespace {

using ui::MultiSelect;

// A count of days as its box holds it: more than one once the number rounds (halves to the
// even neighbour) to 2 or more, that is from 1.5 up; a number beyond every range counts as more.
bool SeveralIn(const ControlValues& v, std::string_view box) {
  const std::optional<double> value = TypedNumberValue(v.Text(box));
  return !value || *value >= 1.5;
}
// A box of a count of days that holds no count above 1 reads "1"; an emptied box stays empty
// while the user types the new count (the command reads it as 1), and a text that is no number
// stays as typed for OK to refuse.
std::optional<std::string> AtLeastOneIn(const ControlValues& v, std::string_view box) {
  if (SeveralIn(v, box) || conv::TrimBlanks(v.Text(box)).empty() || !conv::ParseNumber(v.Text(box)))
    return std::nullopt;
  return std::string("1");
}
bool SeveralDays(const ControlValues& v) { return SeveralIn(v, "txtNoOfDays"); }
bool SeveralGapDays(const ControlValues& v) { return SeveralIn(v, "txtGap"); }
std::optional<std::string> AtLeastOneDay(const ControlValues& v) { return AtLeastOneIn(v, "txtNoOfDays"); }
std::optional<std::string> AtLeastOneGapDay(const ControlValues& v) { return AtLeastOneIn(v, "txtGap"); }

// OK needs the data and the column of the days, blanks aside.
bool DataAndDaysGiven(const ControlValues& v) {
  return !conv::TrimBlanks(v.Text("txtData")).empty() && !conv::TrimBlanks(v.Text("cboInto")).empty();
}

constexpr ListFill kFreeColumns = Columns{.withData = false, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 2940, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {3120, 120, 375, 315}},
    {.name = "lblData", .kind = kLabel, .caption = "Available data", .at = {120, 540, 2940, 255}},
    {.name = "lstData", .kind = kListBox, .at = {120, 795, 2940, 2160}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},

    {.name = "fraType", .kind = kFrame, .caption = "Measurement", .at = {3720, 60, 4200, 1020}},
    InGroup("fraType"),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Maximum", .at = {120, 300, 1500, 285}, .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Minimum", .at = {120, 630, 1500, 285}},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Values over threshold", .at = {1740, 300, 2340, 285}},
    {.name = "optType", .kind = kOptionButton, .index = 3, .caption = "Peaks over threshold", .at = {1740, 630, 2340, 285}},
    EndGroup(),
    {.name = "lblEarly", .kind = kLabel, .caption = "Start day", .at = {3720, 1230, 1080, 255}},
    {.name = "txtEarly", .kind = kTextBox, .at = {4860, 1200, 1200, 315}, .number = ServerNumber()},
    {.name = "cmdCalendar", .kind = kCommandButton, .caption = "Calendar", .at = {6180, 1200, 1095, 315}},
    {.name = "lblLate", .kind = kLabel, .caption = "End day", .at = {3720, 1620, 1080, 255}},
    {.name = "txtLate", .kind = kTextBox, .at = {4860, 1590, 1200, 315}, .number = ServerNumber()},
    {.name = "cmdCalendar2", .kind = kCommandButton, .caption = "Calendar", .at = {6180, 1590, 1095, 315}},
    {.name = "lblRange", .kind = kLabel, .caption = "Only include values between", .at = {3720, 2010, 4200, 255}},
    {.name = "txtMinRange", .kind = kTextBox, .at = {3720, 2280, 1200, 315}, .number = ReadNumber("The lowest value to include")},
    {.name = "lblAnd", .kind = kLabel, .caption = "and", .at = {5040, 2310, 420, 255}},
    {.name = "txtMaxrange", .kind = kTextBox, .at = {5520, 2280, 1200, 315}, .number = ReadNumber("The highest value to include")},
    {.name = "lblTotal", .kind = kLabel, .caption = "over", .at = {3720, 2730, 480, 255}},
    {.name = "txtNoOfDays", .kind = kTextBox, .at = {4260, 2700, 600, 315}, .value = "1", .number = ReadCount("The number of days")},
    {.name = "updNoOfDays", .kind = kUpDown, .at = {4860, 2700, 255, 315}, .range = {1, 366}, .buddy = "txtNoOfDays"},
    {.name = "lblDays", .kind = kLabel, .caption = "day", .at = {5160, 2730, 480, 255}},
    {.name = "optSummed", .kind = kOptionButton, .caption = "summed", .at = {5640, 2715, 1290, 285}, .value = "1"},
    {.name = "optAveraged", .kind = kOptionButton, .caption = "averaged", .at = {6960, 2715, 1380, 285}},

    {.name = "lblThreshold", .kind = kLabel, .caption = "Threshold value", .at = {120, 3150, 2700, 255}, .visible = false},
    {.name = "txtThreshold", .kind = kTextBox, .at = {2880, 3120, 1080, 315}, .visible = false,
     .number = ReadNumber("The threshold value").When(Chosen("optType", {2, 3}))},
    {.name = "lblGap", .kind = kLabel, .caption = "Separate periods by at least", .at = {120, 3540, 2700, 255}, .visible = false},
    {.name = "txtGap", .kind = kTextBox, .at = {2880, 3510, 600, 315}, .value = "1", .visible = false,
     .number = ReadNumber("The separation of periods").AsTyped().When(Chosen("optType", {2, 3}))},
    {.name = "updGap", .kind = kUpDown, .at = {3480, 3510, 255, 315}, .visible = false, .range = {1, 366}, .buddy = "txtGap"},
    {.name = "lblGap2", .kind = kLabel, .caption = "day", .at = {3840, 3540, 600, 255}, .visible = false},

    {.name = "lblInto", .kind = kLabel, .caption = "Save days into", .at = {120, 3990, 2700, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {2880, 3960, 1560, 315}, .fill = Columns{.withData = false, .select = 0}},
    {.name = "chkQuantity", .kind = kCheckBox, .caption = "Save quantities into", .at = {120, 4380, 2700, 285}},
    {.name = "cboQuantity", .kind = kComboBox, .at = {2880, 4365, 1560, 315}, .visible = false, .fill = kFreeColumns},
    {.name = "chkYear", .kind = kCheckBox, .caption = "Save year into", .at = {120, 4785, 2700, 285}},
    {.name = "cboYear", .kind = kComboBox, .at = {2880, 4770, 1560, 315}, .visible = false, .fill = kFreeColumns},
    {.name = "lblYearLabel", .kind = kLabel, .caption = "with label", .at = {4560, 4800, 1020, 255}, .visible = false},
    {.name = "cboYearLabel", .kind = kComboBox, .at = {5640, 4770, 1560, 315}, .visible = false,
     .fill = LabelColumns{.withData = false, .select = -1}},
    {.name = "chkGroup", .kind = kCheckBox, .caption = "Save period number into", .at = {120, 5190, 2700, 285}, .visible = false},
    {.name = "cboGroup", .kind = kComboBox, .at = {2880, 5175, 1560, 315}, .visible = false, .fill = kFreeColumns},

    {.name = "chkPlotDay", .kind = kCheckBox, .caption = "Plot quantity  by day", .at = {120, 5640, 2400, 285}},
    {.name = "chkPlotYear", .kind = kCheckBox, .caption = "Plot quantity  by year", .at = {2640, 5640, 2400, 285}},
    {.name = "chkPlotCumulative", .kind = kCheckBox, .caption = "Cumulative plot", .at = {5160, 5640, 2160, 285}},

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 6090, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 6120, 6600, 315}},
    {.name = "lblPreview", .kind = kLabel, .caption = "Earlier", .at = {120, 6570, 1095, 255}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 6540, 6600, 315}},
};

// Restored in this order; the column boxes are proposed afresh by their restored check boxes.
constexpr std::string_view kKept[] = {
    "txtNoOfDays", "txtMinRange", "txtMaxrange", "txtThreshold", "txtData", "txtEarly", "txtLate", "optType",
    "optSummed", "optAveraged", "chkQuantity", "chkYear", "chkGroup", "txtGap", "chkPlotDay", "chkPlotYear",
    "chkPlotCumulative",
};

constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    OkWhile(When(DataAndDaysGiven)),
    PickInto("txtData", "lstData", "cmdData"),
    PickDay("cmdCalendar", "txtEarly"),
    PickDay("cmdCalendar2", "txtLate"),
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    // A command starts at day 1 when no start day is given; the box shows it.
    BlankTakesAtOk("txtEarly", "1"),
    // The threshold and the periods belong to the two threshold kinds; period numbers to the values.
    ShowWhile(Chosen("optType", {2, 3}), "lblThreshold|txtThreshold|lblGap|txtGap|updGap|lblGap2"),
    ShowWhile(Chosen("optType", 2), "chkGroup"),
    UntickWhile(Not(Chosen("optType", 2)), "chkGroup"),
    // Each ticked save box proposes a free column that no other column box names.
    SaveStatistics("chkQuantity|chkYear|chkGroup", "cboQuantity|cboYear|cboGroup", "cboInto"),
    ShowWhileTicked("chkYear", "lblYearLabel|cboYearLabel"),
    // A count of days below 2 reads "1", and its label says "day" or "days".
    DeriveOnChange("txtNoOfDays", "txtNoOfDays", AtLeastOneDay),
    CaptionWhile(When(SeveralDays), "lblDays", "days"),
    DeriveOnChange("txtGap", "txtGap", AtLeastOneGapDay),
    CaptionWhile(When(SeveralGapDays), "lblGap2", "days"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kExtremesForm = {.name = "dlg_Extremes",
                                              .caption = "Climatic Extremes",
                                              .size = {0, 0, 9900, 7260},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = ExtremesCommand};

}  // namespace tolvar::dialogues::climatic
