/*
 * Describes the Penman dialogue as tables and gives the lookups that read them. The conversion
 * table ties an option to the column names it looks for and the line it produces; the dialogue
 * class, the command and the rules work from it through PenmanChosen, PenmanBoxesInUse and
 * PenmanReady. The tables meet only through control names and option numbers, so a new or
 * renumbered form has to be changed in the conversions, the controls and the rules together.
 */
#include "frontend/dialogues/climatic/penman/penman_form.h"

#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic {
namespace {

// clang-format off
constexpr PenmanConversion kConversions[] = {
    {kPenmanRadiation, 0, {"suh"}, "suh", "suh"},
    {kPenmanRadiation, 1, {"cal"}, {}, {}, "'mjo={0}/23.9"},
    {kPenmanRadiation, 2, {"mjo"}, "mjo", "mjo"},
    {kPenmanWind, 0, {"kdy"}, {}, {}, "'msc={0}*0.011574"},
    {kPenmanWind, 1, {"mdy"}, {}, {}, "'msc={0}*0.018627"},
    {kPenmanWind, 2, {"msc"}, "msc", "msc"},
    {kPenmanTemperature, 0, {"tmax", "tmin"}, {}, {}, "'tmean=({0} + {1})/2"},
    {kPenmanTemperature, 1, {"tmean"}, "Tmean", "tmean"},
    {kPenmanHumidity, 0, {"RHmax", "RHmin"}, {}, {}, "'ed'=0.611*exp(17.27*'Tmean/('Tmean+237.3))*({0}+{1})/200"},
    {kPenmanHumidity, 1, {"RHmean"}, {}, {}, "'ed'=0.611*exp(17.27*'Tmean/('Tmean+237.3))*{0}/100"},
    // Each wet bulb temperature with the dry bulb one of its kind; 'const(6) is the site's
    // psychrometric constant.
    {kPenmanHumidity, 2, {"Wmax", "Wmin", "Dmax", "Dmin"}, {}, {},
     "'ed'=0.611*exp(17.27*{0}/({0}+237.3))-'const(6)*({2}-{0})\n"
     "'ed'=('ed+0.611*exp(17.27*{1}/({1}+237.3))-'const(6)*({3}-{1}))/2"},
    {kPenmanHumidity, 3, {"Wmean", "Dmean"}, {}, {}, "'ed'=0.611*exp(17.27*{0}/({0}+237.3))-'const(6)*({1}-{0})"},
    {kPenmanHumidity, 4, {"ed"}, "ed", "ed"},
    {kPenmanHumidity, 5, {"Dmn"}, {}, {}, "'ed'=0.611*exp(17.27*{0}/({0}+237.3))"},
};

// This and kBoxes are indexed by PenmanQuantity and must keep the order of the enum.
constexpr std::string_view kOptionArrays[] = {"OptRad", "OptWind", "OptTemp", "OptHum"};
// Names without an index; PenmanBoxKey adds one for the temperature and humidity boxes.
constexpr std::string_view kBoxes[] = {"cboRad", "cboWind", "cboTemp", "cboHum"};

// One filter serves all eight combo boxes, so each lists the same columns whichever form is
// chosen.
constexpr Columns kDataColumns{.withData = true, .variate = true};

// The index of an option button is the option number in kConversions, not its place on the screen:
// "MJ/m2" stands first but is option 2. The buttons that start with value "1" are the forms that
// need no conversion, and each of these uses one box, which is why the second temperature box and
// the last three humidity boxes start hidden. Positions inside a group count from its frame.
constexpr ControlRow kControls[] = {
    {.name = "FraRad", .kind = kFrame, .caption = "Radiation", .at = {120, 120, 3120, 1560}},
    InGroup("FraRad"),
    {.name = "OptRad", .kind = kOptionButton, .index = 2, .caption = "MJ/m2", .at = {120, 270, 1500, 285}, .value = "1"},
    {.name = "OptRad", .kind = kOptionButton, .index = 1, .caption = "cal/cm2", .at = {120, 555, 1500, 285}},
    {.name = "OptRad", .kind = kOptionButton, .index = 0, .caption = "sun hours", .at = {120, 840, 1500, 285}},
    {.name = "cboRad", .kind = kComboBox, .at = {120, 1140, 2880, 315}, .fill = kDataColumns},
    EndGroup(),

    {.name = "FraWind", .kind = kFrame, .caption = "Wind speeds", .at = {3360, 120, 3600, 1560}},
    InGroup("FraWind"),
    {.name = "OptWind", .kind = kOptionButton, .index = 2, .caption = "Metres/sec", .at = {120, 270, 1500, 285}, .value = "1"},
    {.name = "OptWind", .kind = kOptionButton, .index = 1, .caption = "Miles/day", .at = {120, 555, 1500, 285}},
    {.name = "OptWind", .kind = kOptionButton, .index = 0, .caption = "Km/day", .at = {120, 840, 1500, 285}},
    {.name = "cboWind", .kind = kComboBox, .at = {120, 1140, 3360, 315}, .fill = kDataColumns},
    EndGroup(),

    {.name = "FraTemp", .kind = kFrame, .caption = "Temperatures", .at = {120, 1800, 3120, 1620}},
    InGroup("FraTemp"),
    {.name = "OptTemp", .kind = kOptionButton, .index = 1, .caption = "Mean", .at = {120, 270, 1320, 285}, .value = "1"},
    {.name = "OptTemp", .kind = kOptionButton, .index = 0, .caption = "Max-min", .at = {1560, 270, 1440, 285}},
    {.name = "lblTemp", .kind = kLabel, .index = 0, .caption = "Mean", .at = {120, 720, 780, 255}},
    {.name = "cboTemp", .kind = kComboBox, .index = 0, .at = {960, 690, 2040, 315}, .fill = kDataColumns},
    {.name = "lblTemp", .kind = kLabel, .index = 1, .caption = "Min", .at = {120, 1140, 780, 255}, .visible = false},
    {.name = "cboTemp", .kind = kComboBox, .index = 1, .at = {960, 1110, 2040, 315}, .visible = false, .fill = kDataColumns},
    EndGroup(),

    {.name = "FraHumidity", .kind = kFrame, .caption = "Humidity", .at = {3360, 1800, 3600, 3480}},
    InGroup("FraHumidity"),
    {.name = "Label1", .kind = kLabel, .caption = "Relative Humidity", .at = {120, 270, 3360, 255}},
    {.name = "OptHum", .kind = kOptionButton, .index = 0, .caption = "RHmax-min", .at = {120, 525, 1440, 285}},
    {.name = "OptHum", .kind = kOptionButton, .index = 1, .caption = "RHmean", .at = {2040, 525, 1440, 285}},
    {.name = "Label2", .kind = kLabel, .caption = "Wet-dry bulb", .at = {120, 855, 3360, 255}},
    {.name = "OptHum", .kind = kOptionButton, .index = 2, .caption = "Max-Min", .at = {120, 1110, 1440, 285}},
    {.name = "OptHum", .kind = kOptionButton, .index = 3, .caption = "Mean", .at = {2040, 1110, 1440, 285}},
    {.name = "OptHum", .kind = kOptionButton, .index = 4, .caption = "Vapour pressure", .at = {120, 1425, 1920, 285}, .value = "1"},
    {.name = "OptHum", .kind = kOptionButton, .index = 5, .caption = "Dew point", .at = {2040, 1425, 1440, 285}},
    {.name = "lblHum", .kind = kLabel, .index = 0, .at = {120, 1860, 1320, 255}},
    {.name = "cboHum", .kind = kComboBox, .index = 0, .at = {1440, 1830, 2040, 315}, .fill = kDataColumns},
    {.name = "lblHum", .kind = kLabel, .index = 1, .at = {120, 2250, 1320, 255}, .visible = false},
    {.name = "cboHum", .kind = kComboBox, .index = 1, .at = {1440, 2220, 2040, 315}, .visible = false, .fill = kDataColumns},
    {.name = "lblHum", .kind = kLabel, .index = 2, .at = {120, 2640, 1320, 255}, .visible = false},
    {.name = "cboHum", .kind = kComboBox, .index = 2, .at = {1440, 2610, 2040, 315}, .visible = false, .fill = kDataColumns},
    {.name = "lblHum", .kind = kLabel, .index = 3, .at = {120, 3030, 1320, 255}, .visible = false},
    {.name = "cboHum", .kind = kComboBox, .index = 3, .at = {1440, 3000, 2040, 315}, .visible = false, .fill = kDataColumns},
    EndGroup(),

    {.name = "FraChange", .kind = kFrame, .caption = "Names", .at = {120, 3540, 3120, 1920}},
    InGroup("FraChange"),
    {.name = "OptChange", .kind = kOptionButton, .index = 1, .caption = "Change names", .at = {120, 270, 1920, 285}, .value = "1"},
    {.name = "OptChange", .kind = kOptionButton, .index = 0, .caption = "Copy Columns", .at = {120, 555, 1920, 285}},
    {.name = "LblChange", .kind = kLabel,
     .caption = "Penman assumes the names  suh or mjo, msc, tmean and ed. Change existing names or copy to new columns.",
     .at = {120, 900, 2880, 960}, .multiLine = true},
    EndGroup(),

    {.name = "chkPenman", .kind = kCheckBox, .caption = "Run Penman-Monteith", .at = {240, 5580, 2640, 285}},
    {.name = "ChkPenGraph", .kind = kCheckBox, .caption = "include graph", .at = {3480, 5580, 1800, 285}, .visible = false},
};

// OK saves and Reset restores, in this order: the options first, so that the boxes they fill
// come back as saved.
constexpr std::string_view kKept[] = {"OptRad", "OptWind", "OptTemp", "OptHum", "cboRad", "cboWind",
                                      "cboTemp", "cboHum", "chkPenman", "ChkPenGraph"};

// The boxes shown must match the names each form looks for: humidity options 0 and 3 use two
// boxes, option 2 uses four and the rest one. If a box in use stayed hidden, PenmanReady would
// wait for text the user cannot enter and OK would stay disabled. The captions follow the order of
// the names as well: for option 2 the wet bulb boxes are 0 and 1 and the dry bulb ones 2 and 3, as
// the calculation subtracts {0} from {2} and {1} from {3}. The Names test lists the first box of
// each quantity, the ones PenmanRenameNeeded reads.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    OkWhile(When(PenmanReady)),
    EnableWhile(When(PenmanReady), "chkPenman"),
    ShowWhileTicked("chkPenman", "ChkPenGraph"),
    ShowWhile(ui::HostTest(kPenmanNamesToChange, "cboRad|cboWind|cboTemp0|cboHum0"), "FraChange"),
    ShowWhile(Chosen("OptTemp", 0), "lblTemp1|cboTemp1"),
    CaptionWhile(Chosen("OptTemp", 0), "lblTemp0", "Max"),
    ShowWhile(Chosen("OptHum", {0, 2, 3}), "lblHum1|cboHum1"),
    ShowWhile(Chosen("OptHum", 2), "lblHum2|cboHum2|lblHum3|cboHum3"),
    CaptionWhile(Chosen("OptHum", 0), "lblHum0", "RH Maximum"),
    CaptionWhile(Chosen("OptHum", 0), "lblHum1", "RH Minimum"),
    CaptionWhile(Chosen("OptHum", 1), "lblHum0", "RH Mean"),
    CaptionWhile(Chosen("OptHum", 2), "lblHum0", "Wet bulb Max"),
    CaptionWhile(Chosen("OptHum", 2), "lblHum1", "Wet bulb Min"),
    CaptionWhile(Chosen("OptHum", 2), "lblHum2", "Dry bulb Max"),
    CaptionWhile(Chosen("OptHum", 2), "lblHum3", "Dry bulb Min"),
    CaptionWhile(Chosen("OptHum", 3), "lblHum0", "Wet bulb Mean"),
    CaptionWhile(Chosen("OptHum", 3), "lblHum1", "Dry bulb Mean"),
};
// clang-format on

}  // namespace

// Some rows in numbers: 478 cal/cm2 divided by 23.9 is 20 MJ/m2, and 432 km/day times 0.011574 is
// 5 m/s. For humidity, 0.611*exp(17.27*T/(T+237.3)) is the saturation vapour pressure in kPa,
// about 2.34 at 20 degrees; RHmax 90 and RHmin 50 give 140/200 = 0.7 of it, the 200 both averaging
// and turning percent into a fraction. The wet and dry bulb maximum-minimum row has two lines
// whose order matters, since the second averages its own value with the 'ed the first has stored.
std::span<const PenmanConversion> PenmanConversions() { return kConversions; }

std::string_view PenmanOptionArray(PenmanQuantity quantity) { return kOptionArrays[quantity]; }

std::string_view PenmanBoxName(PenmanQuantity quantity) { return kBoxes[quantity]; }

// The box number is ignored for radiation and wind, whose forms each use one box.
int PenmanBoxIndex(PenmanQuantity quantity, int box) {
  return quantity == kPenmanRadiation || quantity == kPenmanWind ? kNotInArray : box;
}

// These keys read the values and take the focus after a refusal, and kRules writes the same form
// by hand, as in "cboTemp1".
std::string PenmanBoxKey(PenmanQuantity quantity, int box) {
  return ControlKey(kBoxes[quantity], PenmanBoxIndex(quantity, box));
}

// The first ticked option in table order wins. With none ticked the quantity's first row stands
// in, so temperature falls back on the maximum and minimum form with its two boxes. The reference
// points into the static table and outlives the values passed in.
const PenmanConversion& PenmanChosen(const ControlValues& v, PenmanQuantity quantity) {
  const PenmanConversion* first = nullptr;
  for (const PenmanConversion& form : kConversions) {
    if (form.quantity != quantity) continue;
    if (first == nullptr) first = &form;
    if (v.Ticked(kOptionArrays[quantity], form.option)) return form;
  }
  // Not null as long as each quantity has at least one row in kConversions; a new quantity needs
  // its rows before anything asks for its form.
  return *first;
}

// Counts up to the first empty name, so a row must fill its names from the front: {"tmax", "tmin"}
// gives 2, and a name after a gap would never get a box. The limit of 4 is the size of looksFor
// and ends the count for the row that fills it.
int PenmanBoxesInUse(const PenmanConversion& form) {
  int boxes = 0;
  while (boxes < 4 && !form.looksFor[boxes].empty()) ++boxes;
  return boxes;
}

// Tests only that there is text, not that it names a column; PenmanCommand checks that when OK is
// pressed.
bool PenmanReady(const ControlValues& v) {
  for (int q = 0; q < kPenmanQuantities; ++q) {
    const auto quantity = static_cast<PenmanQuantity>(q);
    // Boxes beyond the chosen form's count are not looked at, so text left in a hidden box neither
    // helps nor hinders.
    const int boxes = PenmanBoxesInUse(PenmanChosen(v, quantity));
    for (int box = 0; box < boxes; ++box)
      if (conv::TrimBlanks(v.Text(PenmanBoxKey(quantity, box))).empty()) return false;
  }
  return true;
}

// With constinit the compiler rejects a member that would need work at run time, so the form is
// complete before any dynamic initialisation in the program can use it.
constinit const DialogueForm kPenmanForm = {.name = "dlg_Penman_M",
                                            .caption = "Penman-Monteith Evapotranspiration",
                                            .size = {0, 0, 8640, 6240},
                                            .controls = kControls,
                                            .kept = kKept,
                                            .rules = kRules,
                                            .build = PenmanCommand};

}  // namespace tolvar::dialogues::climatic
