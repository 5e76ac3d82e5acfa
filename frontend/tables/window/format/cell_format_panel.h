#pragma once
// What the two cell format dialogues of the table window share ("Formatting of table cells",
// dlg_TableFormatCell for a table with an engine and dlg_TableFormatCellNoBackend for a table
// read from a file): the frame "Cell formatting" (font styles, colours, alignment, text style,
// flooding), the buttons, and the one-cell sample that previews it, as a block of rows and rules
// that both tables join; the check of the flood bounds and the values kept between openings.
// Each dialogue is one object for the whole run; the table window sets `Caller` and shows it
// modally, and OK and Cancel unload it.
//
// The colour buttons keep the grid's colour numbers; 0 stands for "none" (the grid's own
// colour), as the sample and the stored formats use it.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "frontend/tables/window/format/cell_format_rules.h"
#include "frontend/tables/window/format/format_dialogues.h"
#include "platform/grid/grid_types.h"
#include "platform/ui/forms/table_form.h"

namespace tolvar::tables::window {

class frmTable;
struct TableWindowContext;

inline constexpr std::string_view kCellFormatCaption = "Formatting of table cells";
inline constexpr int kNarrowCellFormatWidth = 4900;  // twips; with the condition frame 7000
inline constexpr int kWideCellFormatWidth = 7000;

// The panel: the frame "Cell formatting", the buttons and the frame "Sample".
// clang-format off
inline constexpr ui::ControlRow kCellFormatPanel[] = {
    {.name = "fraFormat", .kind = ui::kFrame, .caption = "Cell formatting", .at = {120, 120, 3240, 3960}},
    ui::InGroup("fraFormat"),
    {.name = "chkBold", .kind = ui::kCheckBox, .caption = "Bold", .at = {120, 300, 1440, 285}},
    {.name = "chkItalic", .kind = ui::kCheckBox, .caption = "Italic", .at = {1680, 300, 1440, 285}},
    {.name = "chkUnderline", .kind = ui::kCheckBox, .caption = "Underline", .at = {120, 600, 1440, 285}},
    {.name = "chkStrikeout", .kind = ui::kCheckBox, .caption = "Strikeout", .at = {1680, 600, 1440, 285}},
    {.name = "cmdChangeBackColour", .kind = ui::kCommandButton, .caption = "Background colour", .at = {120, 960, 1800, 375}, .choosesColour = true},
    {.name = "cmdChangeTextColour", .kind = ui::kCommandButton, .caption = "Text colour", .at = {1980, 960, 1140, 375}, .choosesColour = true},
    {.name = "lblAlignment", .kind = ui::kLabel, .caption = "Alignment", .at = {120, 1500, 1000, 255}},
    {.name = "CboAlignment", .kind = ui::kComboBox, .at = {1140, 1440, 1980, 315}, .items = kAlignmentList, .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "lblStyle", .kind = ui::kLabel, .caption = "Text Style", .at = {120, 1920, 1000, 255}},
    {.name = "cboStyle", .kind = ui::kComboBox, .at = {1140, 1860, 1980, 315}, .items = kTextStyleList, .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "chkFlood", .kind = ui::kCheckBox, .caption = "Flood", .at = {120, 2310, 1440, 285}},
    {.name = "fraFlood", .kind = ui::kFrame, .at = {120, 2640, 3000, 1200}, .visible = false},
    ui::InGroup("fraFlood"),
    {.name = "cmdChangeFloodColour", .kind = ui::kCommandButton, .caption = "Flood colour", .at = {120, 150, 1380, 375}, .choosesColour = true},
    {.name = "chkReverseFlood", .kind = ui::kCheckBox, .caption = "Reverse", .at = {1680, 195, 1200, 285},
     .toolTip = "If checked, then the flooding is from right to left"},
    {.name = "lblFrom", .kind = ui::kLabel, .caption = "From", .at = {120, 720, 540, 255}},
    {.name = "txtFloodMin", .kind = ui::kTextBox, .at = {660, 660, 780, 315}, .value = "0",
     .toolTip = "Minimum value. Any values less than this are not flooded", .number = ui::OwnNumberRule()},
    {.name = "lblTo", .kind = ui::kLabel, .caption = "To", .at = {1680, 720, 360, 255}},
    {.name = "txtFloodMax", .kind = ui::kTextBox, .at = {2040, 660, 780, 315}, .value = "100",
     .toolTip = "Any values greater than this are fully flooded", .number = ui::OwnNumberRule()},
    ui::EndGroup(),
    {.name = "cmdApply", .kind = ui::kCommandButton, .caption = "Apply", .at = {3480, 180, 1260, 375}},
    {.name = "cmdOK", .kind = ui::kCommandButton, .caption = "&OK", .at = {3480, 660, 1260, 375}},
    {.name = "cmdCancel", .kind = ui::kCommandButton, .caption = "&Cancel", .at = {3480, 1140, 1260, 375}},
    {.name = "cmdHelp", .kind = ui::kCommandButton, .caption = "&Help", .at = {3480, 1620, 1260, 375}},
    {.name = "FraSample", .kind = ui::kFrame, .caption = "Sample", .at = {3480, 2100, 1260, 1380}},
    ui::InGroup("FraSample"),
    {.name = "fg", .kind = ui::kGrid, .at = {120, 300, 1020, 435}, .grid = SampleCell(960, 375)},
    {.name = "cmdResetFormats", .kind = ui::kCommandButton, .caption = "Reset", .at = {120, 870, 1020, 375},
     .toolTip = "Return to the default formats"},
    ui::EndGroup(),
};
inline constexpr ui::FormRule kCellFormatPanelRules[] = {
    ui::ShowWhileTicked("chkFlood", "fraFlood"),
};
// What both keep, before their own: the region, then the flood bounds.
inline constexpr std::string_view kCellFormatPanelKept[] = {"optMode", "txtFloodMax", "txtFloodMin"};
// clang-format on
// Reset (cmdResetFormats) gives the table its default formats: it is no standard Reset.
inline constexpr ui::StandardButtons kCellFormatButtons = {
    .ok = "cmdOK", .cancel = "cmdCancel", .help = "cmdHelp", .reset = {}, .apply = "cmdApply"};

class CellFormatDialogue : public ui::TableForm {
 public:
  frmTable* Caller = nullptr;

  // The sample cell's look and text, and the colour a colour button holds (0: none).
  const grid::CellStyle& SampleStyle() const;
  std::string SampleText() const;
  std::uint32_t SampleColour(grid::CellProperty property) const;
  // The chosen region (the index of the chosen optMode).
  int Region() const;

 protected:
  CellFormatDialogue(const ui::FormLayout& form, TableWindowContext& context);

  // The dialogue's own parts of the shared handlers.
  virtual void optMode_Click(int index) = 0;
  virtual bool ApplyToTable() = 0;  // false when nothing was applied (the user was told why)
  virtual void cmdResetFormats_Click() = 0;

  // ---- TableForm ----
  bool CarryOut(Trigger /*trigger*/) override { return ApplyToTable(); }
  void WireControls() override;
  void ShowHelp() override;
  std::optional<std::uint32_t> ChooseColour(std::uint32_t current) override;
  std::optional<std::string> StateOwner() const override;

  // The sample follows the controls.
  void RefreshSample();
  void SetSampleColour(grid::CellProperty property, std::uint32_t colour);
  // A new random sample value between the flood bounds, then the sample again.
  void NewSampleValue();
  // Bold, Italic, Underline, Strikeout and Flood cleared, no colours, "General", "Flat",
  // Priority "0" (when there is one), a new sample value.
  void ResetSampleControls();
  void SetTextStyleValue(int value);  // a value the list does not offer leaves it
  void SetAlignmentPosition(int position);
  // The flood bounds as the From and To boxes hold them; nothing, said once, when they fail.
  std::optional<FloodBounds> CheckedFloodBounds();

  TableWindowContext& context_;

 private:
  std::optional<FloodBounds> TypedFloodBounds() const;
  void ValidateFloodBound(bool& cancel);

  std::minstd_rand random_{20261214};
};

}  // namespace tolvar::tables::window
