/*
 * Describes the site dialogue as data: a table of controls, the names whose entries are kept
 * between openings, the rules that show controls and enable OK, and the function that builds the
 * command. The tables refer to controls by name, and by index where several share one, so a
 * renamed control must be changed in kControls, kKept, kRules and SiteFactsGiven alike. Entries
 * are only tested for presence while the user types; number and range refusals come from
 * SiteEvapCommand when OK is pressed, and leave the dialogue open.
 */
#include "frontend/dialogues/climatic/site_evap/site_evap_form.h"

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic {
namespace {

using ui::ComboStyle;

// OK waits for altitude, degrees of latitude, albedo, a and b, blanks not counting.
bool SiteFactsGiven(const ControlValues& v) {
  // The indexes 0 and 1 pick the two txtangstrom boxes, a and b. The minutes of latitude are left
  // out on purpose of the rule, since blank minutes are accepted: 7 degrees with blank minutes
  // gives latitude 7. Albedo, a and b start filled with 0.23, 0.25 and 0.5, so with the starting
  // values OK waits just for altitude and degrees.
  for (const std::string& text : {v.Text("TxtAltitude"), v.Text("TxtLatDegrees"), v.Text("cboAlbedo"),
                                  v.Text("txtangstrom", 0), v.Text("txtangstrom", 1)})
    if (conv::TrimBlanks(text).empty()) return false;
  // Presence is enough here: "abc" as the altitude enables OK and is then refused with a message
  // when the command is built.
  return true;
}

// The five values repeat the items of cboAlbedo in the same order, so a change to one list needs
// the same change in the other. The runs of blanks space the entries out in the multi-line label.
constexpr std::string_view kAlbedoTable =
    "0.25  grass      0.23 vegetation 0.20 maize      0.18 forest     0.05 water";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblAltitude", .kind = kLabel, .index = 0, .caption = "Altitude", .at = {120, 180, 1140, 255}},
    {.name = "TxtAltitude", .kind = kTextBox, .at = {1320, 150, 960, 315}, .number = OwnNumberRule()},
    {.name = "lblAltitude", .kind = kLabel, .index = 1, .caption = "metres", .at = {2340, 180, 960, 255}},
    {.name = "LblLat", .kind = kLabel, .index = 0, .caption = "Latitude ", .at = {120, 600, 1140, 255}},
    {.name = "TxtLatDegrees", .kind = kTextBox, .at = {1320, 570, 960, 315}, .number = OwnNumberRule()},
    {.name = "LblLat", .kind = kLabel, .index = 1, .caption = " degrees", .at = {2340, 600, 960, 255}},
    {.name = "txtLatMinutes", .kind = kTextBox, .at = {3360, 570, 720, 315}, .number = OwnNumberRule()},
    {.name = "LblLat", .kind = kLabel, .index = 2, .caption = " minutes", .at = {4140, 600, 960, 255}},
    {.name = "OptLat", .kind = kOptionButton, .index = 0, .caption = "North", .at = {5280, 420, 1200, 285}, .value = "1"},
    {.name = "OptLat", .kind = kOptionButton, .index = 1, .caption = "South", .at = {5280, 720, 1200, 285}},

    {.name = "FraAlbedo", .kind = kFrame, .caption = "Reflectance", .at = {120, 1140, 3120, 1980}},
    {.name = "FraAngstrom", .kind = kFrame, .caption = "Angstrom formula", .at = {3360, 1140, 3120, 1980}},
    InGroup("FraAlbedo"),
    {.name = "Label2", .kind = kLabel, .caption = "Albedo", .at = {120, 360, 840, 255}},
    {.name = "cboAlbedo", .kind = kComboBox, .at = {1020, 330, 960, 315}, .value = "0.23",
     .items = "0.25|0.23|0.20|0.18|0.05", .number = OwnNumberRule()},
    {.name = "ChkAlbedo", .kind = kCheckBox, .caption = "Information", .at = {120, 780, 1440, 285}},
    {.name = "LblAlbedo", .kind = kLabel, .caption = kAlbedoTable, .at = {120, 1140, 2880, 720}, .visible = false,
     .multiLine = true},
    InGroup("FraAngstrom"),
    {.name = "Label3", .kind = kLabel, .caption = "R(s) = (a + b*n/N)* R(a) ", .at = {120, 360, 2880, 255}},
    {.name = "lblAngstrom", .kind = kLabel, .index = 0, .caption = "a=", .at = {120, 810, 420, 255}},
    {.name = "txtangstrom", .kind = kTextBox, .index = 0, .at = {540, 780, 840, 315}, .value = "0.25",
     .number = OwnNumberRule()},
    {.name = "lblAngstrom", .kind = kLabel, .index = 1, .caption = "b=", .at = {1560, 810, 420, 255}},
    {.name = "txtangstrom", .kind = kTextBox, .index = 1, .at = {1980, 780, 840, 315}, .value = "0.5",
     .number = OwnNumberRule()},
    EndGroup(),

    {.name = "FraDay", .kind = kFrame, .caption = "Day numbers", .at = {120, 3240, 6360, 3240}},
    InGroup("FraDay"),
    {.name = "Optday", .kind = kOptionButton, .index = 3, .caption = "Monthly", .at = {120, 300, 2400, 285}},
    {.name = "Optday", .kind = kOptionButton, .index = 2, .caption = "Decadal", .at = {120, 600, 2400, 285}},
    {.name = "Optday", .kind = kOptionButton, .index = 1, .caption = "Daily", .at = {120, 900, 2400, 285}, .value = "1"},
    {.name = "Optday", .kind = kOptionButton, .index = 0, .caption = "Specified in column", .at = {120, 1200, 2400, 285}},
    {.name = "TxtMonths", .kind = kTextBox, .at = {2640, 570, 600, 315}, .value = "12", .visible = false,
     .number = OwnNumberRule()},
    {.name = "UpDownMonth", .kind = kUpDown, .at = {3240, 570, 255, 315}, .visible = false, .range = {1, 12},
     .buddy = "TxtMonths"},
    {.name = "lblMonth", .kind = kLabel, .caption = "months from", .at = {3540, 600, 1320, 255}, .visible = false},
    {.name = "cboMonth", .kind = kComboBox, .at = {4920, 570, 1380, 315}, .value = "January", .visible = false,
     .items = kMonthItems, .comboStyle = ComboStyle::DropDownList, .toolTip = " Select the starting month "},
    {.name = "cboDay", .kind = kComboBox, .at = {2640, 1170, 2400, 315}, .visible = false,
     .fill = Columns{.withData = true, .variate = true}},
    {.name = "FraChange", .kind = kFrame, .at = {120, 1560, 6120, 1560}},
    InGroup("FraChange"),
    {.name = "OptChange", .kind = kOptionButton, .index = 1, .caption = "Change name", .at = {120, 240, 1680, 285},
     .value = "1"},
    {.name = "OptChange", .kind = kOptionButton, .index = 0, .caption = "CopyColumn", .at = {1920, 240, 1680, 285}},
    {.name = "LblChange", .kind = kLabel, .at = {120, 570, 5880, 900}, .visible = false, .multiLine = true},
    EndGroup(),
};

// Put back in this order; the day options show their boxes by the rules.
constexpr std::string_view kKept[] = {
    "TxtAltitude", "TxtLatDegrees", "txtLatMinutes", "OptLat", "Optday", "cboDay", "cboMonth", "TxtMonths",
    "ChkAlbedo", "cboAlbedo", "txtangstrom",
};

// The Optday indexes are 0 for a column, 1 daily, 2 decadal and 3 monthly, so the last two rules
// never show their controls together: ticking Decadal shows the month boxes and hides cboDay and
// FraChange. A new day option must be added to one of these lists to bring up its boxes. These
// rules govern the frame FraChange but not the OptChange buttons or LblChange inside it, whose
// display also depends on the column chosen.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    OkWhile(When(SiteFactsGiven)),
    ShowWhileTicked("ChkAlbedo", "LblAlbedo"),
    ShowWhile(Chosen("Optday", {1, 2, 3}), "lblMonth|cboMonth|TxtMonths|UpDownMonth"),
    ShowWhileChosen("Optday", 0, "cboDay|FraChange"),
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would be local to this source. constinit makes the compiler reject any table entry that
// needs run-time initialisation, so the form can be read during the start-up of other sources.
// OptChange is absent from kKept, so each opening starts again from "Change name".
constinit const DialogueForm kSiteEvapForm = {.name = "dlg_SiteEvap",
                                              .caption = "Site Information for calculation of evaporation",
                                              .size = {0, 0, 8400, 6780},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = SiteEvapCommand};

}  // namespace tolvar::dialogues::climatic
