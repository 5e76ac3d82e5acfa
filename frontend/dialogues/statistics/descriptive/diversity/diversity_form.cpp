/*
 * Describes the species diversity dialogue as constant tables of controls, kept values and rules,
 * which kDiversityForm gathers together with DiversityCommand as the builder of its command.
 * DiversityLayout folds the sample mode and the layout buttons into one number from 0 to 4. The
 * visibility rules here and the readiness, jack-knife and command functions all read that number,
 * which keeps what is shown in step with what is sent. Rules and command code find controls by
 * name and index, so renaming a row means changing those strings too.
 */
#include "frontend/dialogues/statistics/descriptive/diversity/diversity_form.h"

#include "frontend/dialogues/statistics/descriptive/diversity/diversity_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Shared by the cboData drop-down and the lstData picker, so both offer the same columns. Factor
// columns are among them, and empty columns are not.
constexpr ListFill kDataColumns = Columns{.withData = true, .select = -1, .addBlank = false};
// For the two save boxes, which offer empty columns. The fill selects nothing itself; the
// SaveStatistics rules below propose the column.
constexpr ListFill kEmptyColumns = Columns{.withData = false, .select = -1, .addBlank = false};
// Drop-down lists: the factor columns, then a blank item (a choice of none).
constexpr ListFill kFactors = Columns{.withData = true, .factor = true, .select = -1, .addBlank = true};

// cboData and txtData stand in the same place for different layouts, so they share one tip.
constexpr std::string_view kDataTip = "The data may be presence/absence or may be counts";

// One index's caption, Tag (kDiversityIndexTags) and tool tip: the check box of a single sample
// and the option button of multiple samples carry the same.
struct DiversityIndexText {
  std::string_view caption;
  std::string_view toolTip;
};
// The position is the link to the command: entry i labels ChkIndex i and OptIndex i, and
// DiversityCommand sends kDiversityIndexTags[i] for them. Shannon at 2 therefore sends ";SHA".
// Reordering one table without the other would send a different index from the one labelled, and a
// new entry also needs a tag and a row in both frames.
constexpr DiversityIndexText kIndices[] = {
    {"Richness", "The number of species (S) in the column"},
    {"Margalef", "Margalef's index is (S-1)/ln(N).  S is the number of species and N is the number of individuals."},
    {"Shannon", "With Pi=Ni/N, Shannon's index, H=Sum(Pi*ln(Pi)"},
    {"Shannon evenness", "Defined as E=H/ln(S), with S=number of species and H=Shannon's index."},
    {"Simpson",
     "Defined as D=sum(Ni*(Ni-1)/N*(N-1), where Ni are the number of individuals of the ith species.  Index = 1-D "},
    {"Simpson inverse", "Index =1/D, where D is defined in the Simpson's index"},
    {"Berger-Parker", "Defined as Nmax/N (i.e. Number of maximum species)/(total number of individuals)"},
};

// Rows are 285 high and 330 apart. Index 6 starts at 270 + 330 * 6 = 2250 and ends at 2535, inside
// the frame's height of 2640; an eighth row would end at 2865 and need a taller frame.
constexpr ControlRow IndexBox(int i) {
  return {.name = "ChkIndex", .kind = kCheckBox, .index = i, .caption = kIndices[i].caption,
          .at = {120, 270 + 330 * i, 2160, 285}, .value = "0", .toolTip = kIndices[i].toolTip};
}
// Uses the same places as IndexBox, because the two frames lie on top of each other and one shows
// at a time. The first option starts chosen, so multiple samples have an index from the outset,
// while the check boxes all start clear. Option 4 has its caption written here, so a change to
// that caption in kIndices reaches the check box alone.
constexpr ControlRow IndexOption(int i) {
  return {.name = "OptIndex", .kind = kOptionButton, .index = i, .caption = i == 4 ? "Simpson " : kIndices[i].caption,
          .at = {120, 270 + 330 * i, 2160, 285}, .value = i == 0 ? "1" : "0", .toolTip = kIndices[i].toolTip};
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "OptSamples", .kind = kOptionButton, .index = 0, .caption = "Single sample", .at = {120, 120, 2400, 285}, .value = "1"},
    {.name = "OptSamples", .kind = kOptionButton, .index = 1, .caption = "Multiple samples", .at = {120, 435, 2400, 285}},

    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 840, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1095, 2400, 315}, .toolTip = kDataTip, .fill = kDataColumns},
    {.name = "txtData", .kind = kTextBox, .at = {120, 1095, 2085, 315}, .visible = false, .toolTip = kDataTip},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 1095, 315, 315}, .visible = false},
    {.name = "lstData", .kind = kListBox, .at = {120, 1410, 2400, 1950}, .visible = false,
     .select = ui::MultiSelect::Extended, .fill = kDataColumns},
    {.name = "lblFactor", .kind = kLabel, .caption = "Samples", .at = {120, 1560, 2400, 255}, .visible = false},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1815, 2400, 315}, .visible = false,
     .comboStyle = ui::ComboStyle::DropDownList, .fill = kFactors},
    {.name = "lblFactor2", .kind = kLabel, .caption = "Species", .at = {120, 2280, 2400, 255}, .visible = false},
    {.name = "cboFactor2", .kind = kComboBox, .at = {120, 2535, 2400, 315}, .visible = false,
     .comboStyle = ui::ComboStyle::DropDownList, .fill = kFactors},

    {.name = "FraIndex", .kind = kFrame, .caption = "Indices", .at = {2760, 120, 2400, 2640}},
    InGroup("FraIndex"),
    IndexBox(0), IndexBox(1), IndexBox(2), IndexBox(3), IndexBox(4), IndexBox(5), IndexBox(6),
    EndGroup(),
    {.name = "FraIndices", .kind = kFrame, .caption = "Indices", .at = {2760, 120, 2400, 2640}, .visible = false},
    InGroup("FraIndices"),
    IndexOption(0), IndexOption(1), IndexOption(2), IndexOption(3), IndexOption(4), IndexOption(5), IndexOption(6),
    EndGroup(),

    {.name = "FraLayout", .kind = kFrame, .caption = "Columns are", .at = {5400, 120, 2400, 2640}, .visible = false},
    InGroup("FraLayout"),
    {.name = "OptLayout", .kind = kOptionButton, .index = 0, .caption = "Samples", .at = {120, 300, 2160, 285}, .value = "1",
     .toolTip = "One-way layout.  Each column is a sample, but the rows do not need to match."},
    {.name = "Label1", .kind = kLabel, .caption = "(e.g. quadrats)", .at = {420, 585, 1860, 255}},
    {.name = "OptLayout", .kind = kOptionButton, .index = 1, .caption = "Samples", .at = {120, 975, 2160, 285},
     .toolTip = "Each column is a sample (e.g. a quadrat) and each row is a species."},
    {.name = "Label2", .kind = kLabel, .caption = "(Species in rows)", .at = {420, 1260, 1860, 255}},
    {.name = "OptLayout", .kind = kOptionButton, .index = 2, .caption = "Species", .at = {120, 1650, 2160, 285},
     .toolTip = "Each column is a species and each sample (e.g. quadrat) is a row"},
    {.name = "OptLayout", .kind = kOptionButton, .index = 3, .caption = "Stacked", .at = {120, 2055, 2160, 285},
     .toolTip = "The counts are in a single column, indexed by factor columns for the samples and species.  Zeros may be omitted."},
    EndGroup(),

    {.name = "ChkDisplay", .kind = kCheckBox, .caption = "Display results for each sample", .at = {120, 3480, 3600, 285},
     .value = "1", .visible = false},
    {.name = "ChkJackknife", .kind = kCheckBox, .index = 0, .caption = "Jack-knife", .at = {120, 4020, 1800, 285},
     .value = "0", .enabled = false,
     .toolTip = "A method of getting a more unbiased estimate of the diversity, with an approximate standard error."},
    {.name = "FraJackknife", .kind = kFrame, .at = {2040, 3840, 6360, 615}, .visible = false},
    InGroup("FraJackknife"),
    {.name = "lblConfidence", .kind = kLabel, .caption = "Confidence Level:", .at = {120, 210, 1680, 255}},
    {.name = "cboConfidence", .kind = kComboBox, .at = {1830, 180, 840, 315}, .value = "95", .items = "99.9|99|95|90|80",
     .number = ReadNumber("The confidence level").WithSuffix("%").AsTyped()},
    {.name = "lblPercent", .kind = kLabel, .caption = "%", .at = {2700, 210, 240, 255}},
    {.name = "ChkJackknife", .kind = kCheckBox, .index = 1, .caption = "Save estimates", .at = {3060, 195, 1860, 285}, .value = "0"},
    {.name = "cboJackknife", .kind = kComboBox, .at = {4980, 180, 1260, 315}, .visible = false,
     .toolTip = "Saves the \"pseudo-values\".  The average of these values is the jack-knife estimate", .fill = kEmptyColumns},
    EndGroup(),

    {.name = "chkSave", .kind = kCheckBox, .caption = "Save indices", .at = {120, 4620, 1800, 285}, .value = "0"},
    {.name = "cboInto", .kind = kComboBox, .at = {2040, 4605, 1500, 315}, .visible = false, .fill = kEmptyColumns},
};

// Restored in this order, each raising its rules as the user's change would: the data column
// refills the factor boxes before the factors come back. The save columns are proposed afresh.
constexpr std::string_view kKept[] = {
    "txtData", "OptSamples", "OptLayout", "cboData", "OptIndex", "ChkIndex", "ChkDisplay", "chkSave",
    "ChkJackknife", "cboFactor", "cboFactor2", "cboConfidence",
};

// The layout sets divide 0 to 4 without overlap wherever controls share a place: cboData against
// the picker, and FraIndex against FraIndices. A new layout must join one set of each pair.
// ChkJackknife0 is disabled rather than hidden, so it can stay ticked in a layout that does not
// use it; DiversityJackknifeInUse therefore tests the layout as well as the tick. Each
// SaveStatistics rule names the other's box so that the two proposals differ, for example X6 for
// the estimates and X7 for the indices.
constexpr FormRule kRules[] = {
    OkWhile(When(DiversityReady)),
    PickInto("txtData", "lstData", "cmdData"),
    RefillAfreshOfLength("cboFactor", "cboData", "cboData"),
    RefillAfreshOfLength("cboFactor2", "cboData", "cboData"),
    // The layouts' visibility table (4: a single sample).
    ShowWhile(InLayouts<DiversityLayout, Layouts({3, 4})>(), "cboData"),
    ShowWhile(InLayouts<DiversityLayout, Layouts({0, 1, 2})>(), "lstData|txtData|cmdData"),
    ShowWhile(InLayouts<DiversityLayout, Layouts({3})>(), "lblFactor|lblFactor2|cboFactor|cboFactor2"),
    ShowWhile(InLayouts<DiversityLayout, Layouts({4})>(), "FraIndex"),
    ShowWhile(InLayouts<DiversityLayout, Layouts({0, 1, 2, 3})>(), "FraIndices|FraLayout|ChkDisplay"),
    EnableWhile(InLayouts<DiversityLayout, Layouts({1, 2, 3})>(), "ChkJackknife0"),
    ShowWhile(When(DiversityJackknifeInUse), "FraJackknife"),
    SaveStatistics("chkSave", "cboInto", "cboJackknife"),
    SaveStatistics("ChkJackknife1", "cboJackknife", "cboInto"),
};
// clang-format on

}  // namespace

// Gives the same answer for the same values and changes nothing, so rules and command code can
// each call it afresh. With OptSamples 1 and OptLayout 2 ticked it returns 2.
int DiversityLayout(const ControlValues& values) {
  // The layout buttons keep their choice while hidden, so the sample mode has to be tested before
  // them. Without this a single sample would be taken for the layout last chosen.
  if (!values.Ticked("OptSamples", 1)) return kDiversitySingleSample;
  // kDiversitySingleSample also serves as the number of layout buttons, 0 to 3. A further layout
  // would take the value 4, so the single sample's number and the sets in kRules would have to
  // move with it.
  for (int layout = 0; layout < kDiversitySingleSample; ++layout)
    if (values.Ticked("OptLayout", layout)) return layout;
  // With no layout button ticked the first layout stands in, which sends ";ONEway" and allows no
  // jack-knife.
  return 0;
}

// constinit demands that the form be built at compile time, so start-up code in another source
// file cannot meet it half made; whatever the tables hold must stay constant. The height of 5160
// leaves room below the lowest control, cboInto, which ends at 4605 + 315 = 4920.
constinit const DialogueForm kDiversityForm = {.name = "dlg_Diversity",
                                               .caption = "Diversity Indices",
                                               .size = {0, 0, 10200, 5160},
                                               .controls = kControls,
                                               .kept = kKept,
                                               .rules = kRules,
                                               .buttons = kWithApply,
                                               .build = DiversityCommand};

}  // namespace tolvar::dialogues::statistics
