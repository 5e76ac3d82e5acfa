/*
 * Describes the random sample dialogue as constant tables: its controls, the values kept between
 * uses and the rules that show, caption, empty and propose entries. Two small functions turn the
 * chosen sample type and distribution into positions in their lists, and both the rules and the
 * command builder decide by those positions. The form at the end ties the tables to
 * GenRandomCommand. Controls are linked to the rules, the kept list and the command by their names
 * alone, as plain text.
 */
#include "frontend/dialogues/statistics/distributions/random/gen_random_form.h"

namespace tolvar::dialogues::statistics {

// The result is a position in the list that also fills cboSample, and it is compared with the kGen
// constants here and in GenRandomCommand, so the order of that list and the constants must change
// together. The frames fraDist and fraSample occupy the same place in the window; they never show
// together only because their rules name different sample types. A permutation is in neither rule,
// so it shows neither frame.
int GenSampleTypeOf(const ControlValues& v) { return ChoiceAmong(v, "cboSample", kGenSampleTypes); }
// The position is looked up in kGenDistributionEntries, but GenRandomCommand uses it as an index
// into kGenDistributions, so both must keep the same order. The rules below also name positions as
// bare numbers: 7 captions the two boxes "Number" and "Prob", while 6 captions the first "Prob"
// and hides the second. Inserting or moving a distribution therefore means renumbering those rules
// too. A negative result means that no entry matches, which the command refuses.
int GenDistributionOf(const ControlValues& v) { return ChoiceAmong(v, "cboDisType", kGenDistributionEntries); }

namespace {

// A drop-down list takes no typed text, so the user can only pick one of its items; the lookups by
// position above count on the text being one of them.
constexpr ui::ComboStyle kFixedList = ui::ComboStyle::DropDownList;
// Shared by the data column and the probabilities column. Leaving cboProbs empty is a valid
// choice: GenRandomCommand then fills a temporary column with ones, so that each row is equally
// likely to be drawn.
constexpr ListFill kColumnsInUse = Columns{.withData = true, .select = -1};

// The plot choices count for samples from a distribution only.
bool GenPlotShown(const ControlValues& v) {
  // Both tests are needed. Choosing another sample type hides the Plot box but does not untick it,
  // so with the tick alone the plot frame would stay on view for, say, a permutation.
  // GenRandomCommand keeps to the same condition, since it reads the tick only when sampling from
  // a distribution.
  return GenSampleTypeOf(v) == kGenFromDistribution && v.Ticked("chkPlot");
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Sampling", .at = {120, 120, 3960, 5760}},
    InGroup("fraData"),
    {.name = "Label1", .kind = kLabel, .caption = "Sample type", .at = {120, 300, 3720, 255}},
    {.name = "cboSample", .kind = kComboBox, .at = {120, 555, 3720, 315}, .value = "Probability distribution",
     .items = kGenSampleTypes, .comboStyle = kFixedList},
    {.name = "lblSampleSize", .kind = kLabel, .caption = "Sample size", .at = {120, 1035, 2280, 255}},
    {.name = "txtSampleSize", .kind = kTextBox, .at = {2520, 1005, 1320, 315}, .number = OwnNumberRule()},
    {.name = "lblNoOfSamples", .kind = kLabel, .caption = "Number of samples", .at = {120, 1455, 2280, 255}},
    {.name = "txtNoOfSamples", .kind = kTextBox, .at = {2520, 1425, 1320, 315}, .number = ReadNumber("The number of samples")},
    {.name = "Label3", .kind = kLabel, .caption = "Save samples in", .at = {120, 1875, 3720, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 2130, 3405, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {3525, 2130, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {120, 2445, 3720, 2400}, .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "Label2", .kind = kLabel, .caption = "Seed", .at = {120, 5070, 2280, 255}},
    {.name = "txtSeed", .kind = kTextBox, .at = {2520, 5040, 1320, 315}, .number = ServerNumber()},
    EndGroup(),

    {.name = "fraDist", .kind = kFrame, .caption = "Probability distribution", .at = {4200, 120, 4080, 2520}},
    InGroup("fraDist"),
    {.name = "lblRegType", .kind = kLabel, .caption = "Distribution type", .at = {120, 300, 3840, 255}},
    {.name = "cboDisType", .kind = kComboBox, .at = {120, 555, 3840, 315}, .value = "Normal",
     .items = kGenDistributionEntries, .comboStyle = kFixedList},
    {.name = "Label4", .kind = kLabel, .caption = "Distribution parameters", .at = {120, 1035, 3840, 255}},
    {.name = "lblParam1", .kind = kLabel, .caption = "Param 1", .at = {360, 1395, 1920, 255}},
    {.name = "txtParam1", .kind = kTextBox, .at = {2400, 1365, 1560, 315}, .number = ServerNumber()},
    {.name = "lblParam2", .kind = kLabel, .caption = "Param 2", .at = {360, 1800, 1920, 255}},
    {.name = "txtParam2", .kind = kTextBox, .at = {2400, 1770, 1560, 315}, .number = ServerNumber()},
    // No distribution has a third parameter.
    {.name = "lblParam3", .kind = kLabel, .caption = "Param 3", .at = {360, 2205, 1920, 255}, .visible = false},
    {.name = "txtParam3", .kind = kTextBox, .at = {2400, 2175, 1560, 315}, .visible = false, .number = ServerNumber()},
    EndGroup(),

    {.name = "fraSample", .kind = kFrame, .caption = "Sample from data column", .at = {4200, 120, 4080, 2520}, .visible = false},
    InGroup("fraSample"),
    {.name = "cboData", .kind = kComboBox, .at = {120, 420, 3840, 315}, .comboStyle = kFixedList, .fill = kColumnsInUse},
    {.name = "lblProbs", .kind = kLabel, .caption = "Probabilities in", .at = {120, 975, 3840, 255}},
    {.name = "cboProbs", .kind = kComboBox, .at = {120, 1230, 3840, 315}, .comboStyle = kFixedList, .fill = kColumnsInUse},
    EndGroup(),

    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot", .at = {4320, 2835, 1800, 285}, .value = "0"},
    {.name = "fraPlot", .kind = kFrame, .at = {4200, 3240, 4080, 2640}, .visible = false},
    InGroup("fraPlot"),
    {.name = "OptPlot", .kind = kOptionButton, .index = 0, .caption = "Data", .at = {120, 300, 2100, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 1, .caption = "Summary", .at = {120, 675, 2100, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 2, .caption = "Confidence limits", .at = {120, 1050, 2100, 285},
     .value = "1", .toolTip = "This is currently just for samples from a Normal distribution"},
    {.name = "fraPlotData", .kind = kFrame, .at = {2280, 180, 1740, 1080}, .visible = false},
    {.name = "FraPlotSummary", .kind = kFrame, .at = {2280, 180, 1740, 1440}, .visible = false},
    EndGroup(),
    {.name = "Optseries", .kind = kOptionButton, .index = 0, .caption = "By observation", .at = {120, 240, 1560, 285},
     .in = "fraPlotData", .value = "1"},
    {.name = "Optseries", .kind = kOptionButton, .index = 1, .caption = "By sample", .at = {120, 615, 1560, 285},
     .in = "fraPlotData"},
    {.name = "chkPlotSummary", .kind = kCheckBox, .index = 0, .caption = "Mean", .at = {120, 240, 1560, 285},
     .in = "FraPlotSummary", .value = "0"},
    {.name = "chkPlotSummary", .kind = kCheckBox, .index = 1, .caption = "Median", .at = {120, 615, 1560, 285},
     .in = "FraPlotSummary", .value = "0"},
    {.name = "chkPlotSummary", .kind = kCheckBox, .index = 2, .caption = "St.Dev", .at = {120, 990, 1560, 285},
     .in = "FraPlotSummary", .value = "0"},
};

// Saved in this order, each raising its rules: the distribution comes back before its
// parameters, which its choice empties. The into columns are proposed afresh by the number of
// samples.
constexpr std::string_view kKept[] = {
    "txtSampleSize", "cboDisType", "txtParam1", "txtParam2", "txtParam3", "txtSeed", "txtNoOfSamples",
    "cboData", "cboSample", "cboProbs", "chkPlot", "OptPlot", "Optseries", "chkPlotSummary",
};

// The sample types and the distributions as visibility tables; the captions of the parameters
// are kGenDistributions' labels.
constexpr FormRule kRules[] = {
    ShowWhile(InLayouts<GenSampleTypeOf, Layouts({kGenFromDistribution})>(), "fraDist|chkPlot"),
    ShowWhile(InLayouts<GenSampleTypeOf, Layouts({kGenWithoutReplacement, kGenWithReplacement})>(), "fraSample"),
    ShowWhile(InLayouts<GenSampleTypeOf, Layouts({kGenWithReplacement})>(), "lblProbs|cboProbs"),

    ShowWhile(InLayouts<GenDistributionOf, Layouts({0, 3, 4, 5, 7, 9})>(), "lblParam2|txtParam2"),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({0, 1, 4, 8})>(), "lblParam1", "Mean"),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({2, 6})>(), "lblParam1", "Prob"),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({3})>(), "lblParam1", "Mode"),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({5})>(), "lblParam1", "a"),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({7})>(), "lblParam1", "Number"),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({9})>(), "lblParam1", "Autoregr."),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({0, 9})>(), "lblParam2", "St. dev."),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({3})>(), "lblParam2", "Scale"),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({4})>(), "lblParam2", "Shape"),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({5})>(), "lblParam2", "b"),
    CaptionWhile(InLayouts<GenDistributionOf, Layouts({7})>(), "lblParam2", "Prob"),
    ClearOnClick("cboDisType", "txtParam1|txtParam2|txtParam3"),

    ShowWhile(When(GenPlotShown), "fraPlot"),
    // Confidence limits only for normal samples; chosen before, it stays chosen (and plots nothing).
    EnableWhile(InLayouts<GenDistributionOf, Layouts({kGenNormal})>(), "OptPlot2"),
    ShowWhileChosen("OptPlot", 0, "fraPlotData"),
    ShowWhileChosen("OptPlot", 1, "FraPlotSummary"),

    ProposeFreeColumnsFor("txtInto", "txtNoOfSamples"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    EmptyWhenUnlisted("txtInto", "lstInto"),
    OkWhileFilled("txtSampleSize|txtInto"),
};
// clang-format on

}  // namespace

// Being constinit, the form is set up at compile time and can be used by other static objects
// whatever their order of initialisation. When renaming a control, also search for names put
// together from parts: GenRandomCommand builds "txtParam1" to "txtParam3" from a number, and the
// rules write the third OptPlot button as "OptPlot2". The number of samples is not read by the
// command at all; it only serves to propose columns for txtInto, and it is the text of txtInto
// that goes into GEN.
constinit const DialogueForm kGenRandomForm = {.name = "dlg_GenRandom",
                                               .caption = "Generate Random Samples",
                                               .helpContextId = 8716978,
                                               .size = {0, 0, 9960, 6240},
                                               .controls = kControls,
                                               .kept = kKept,
                                               .rules = kRules,
                                               .build = GenRandomCommand};

}  // namespace tolvar::dialogues::statistics
