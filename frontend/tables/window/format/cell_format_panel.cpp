/*
 * Keeps a one-cell grid in step with the controls of a formatting panel and checks the flood
 * bounds typed there. WireControls ties the controls to RefreshSample, which passes their current
 * values and the sample's text to SampleLook and puts the resulting style on the cell. The
 * sample's look and text are read back from the grid, and its colours from the buttons, so the
 * class holds no second copy that could drift. What a change does to the real table is left to the
 * derived dialogues.
 */
#include "frontend/tables/window/format/cell_format_panel.h"

#include "frontend/tables/window/frm_table.h"
#include "frontend/tables/window/table_windows.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/help.h"
#include "platform/ui/prompts.h"

namespace tolvar::tables::window {

using grid::CellProperty;

namespace {

constexpr std::int32_t kSampleRow = 0, kSampleCol = 0;

// A property without a button gives an empty name. Callers must test for that before they look the
// control up.
std::string_view ColourButton(CellProperty property) {
  switch (property) {
    case CellProperty::BackColor: return "cmdChangeBackColour";
    case CellProperty::ForeColor: return "cmdChangeTextColour";
    case CellProperty::FloodColor: return "cmdChangeFloodColour";
    default: return {};
  }
}

}  // namespace

CellFormatDialogue::CellFormatDialogue(const ui::FormLayout& form, TableWindowContext& context)
    : TableForm(form), context_(context) {}

// Reads the grid's cell, not the controls, so it gives the look as of the last RefreshSample.
const grid::CellStyle& CellFormatDialogue::SampleStyle() const {
  return Named<ui::FlexGrid>("fg").Model().Style(kSampleRow, kSampleCol);
}

std::string CellFormatDialogue::SampleText() const {
  return Named<ui::FlexGrid>("fg").Model().TextMatrix(kSampleRow, kSampleCol);
}

std::uint32_t CellFormatDialogue::SampleColour(CellProperty property) const {
  const std::string_view button = ColourButton(property);
  return button.empty() ? 0 : Colour(button);
}

// The first chosen option wins. With none chosen the result is 0, which a caller can't tell from
// the option whose index is 0.
int CellFormatDialogue::Region() const {
  for (const ui::Control* option : NamedControls("optMode"))
    if (static_cast<const ui::OptionButton*>(option)->Value()) return option->Index();
  return 0;
}

void CellFormatDialogue::WireControls() {
  // The sample follows every control of the panel.
  for (const char* control : {"chkBold", "chkItalic", "chkUnderline", "chkStrikeout", "chkFlood", "chkReverseFlood",
                              "CboAlignment", "cboStyle"})
    OnClick(control, [this] { RefreshSample(); });
  for (const char* button : {"cmdChangeBackColour", "cmdChangeTextColour", "cmdChangeFloodColour"})
    OnChange(button, [this] { RefreshSample(); });
  // The bounds reach the sample through validation, not through a change handler, so a half-typed
  // number is not judged.
  for (const char* bound : {"txtFloodMin", "txtFloodMax"})
    Named<ui::TextBox>(bound).OnValidate = [this](bool& cancel) { ValidateFloodBound(cancel); };
  Named<ui::FlexGrid>("fg").OnMouseDown = [this](const ui::MouseArgs&) { NewSampleValue(); };
  OnClick("cmdResetFormats", [this] {
    cmdResetFormats_Click();
    NoteChange();  // the table has its default formats again: OK after an Apply formats it anew
  });
  OnClick("optMode", [this](int index) { optMode_Click(index); });
}

void CellFormatDialogue::ShowHelp() { context_.help.ShowContext(context_.helpFile, HelpContextID()); }

std::optional<std::uint32_t> CellFormatDialogue::ChooseColour(std::uint32_t current) {
  const std::optional<ui::Colour> chosen = context_.prompts.ChooseColour(ui::Colour::FromNumber(current));
  if (!chosen) return std::nullopt;  // Cancel keeps the colour as it was
  return chosen->ToNumber();
}

std::optional<std::string> CellFormatDialogue::StateOwner() const {
  return KeptFor(context_.worksheet.WorksheetName());
}

// A property without a button is ignored, the counterpart of SampleColour giving 0 for it.
void CellFormatDialogue::SetSampleColour(CellProperty property, std::uint32_t colour) {
  if (const std::string_view button = ColourButton(property); !button.empty()) SetColour(button, colour);
}

void CellFormatDialogue::RefreshSample() {
  // Handlers and setters may run before the form is loaded; the sample is left alone until then.
  if (!IsLoaded()) return;
  Named<ui::FlexGrid>("fg").Model().SetStyle(kSampleRow, kSampleCol, SampleLook(CurrentValues(), SampleText()));
}

// Bounds that can't be read fall back to 0 and 100 without a message. With bounds 20 and 60 and r
// = 0.25 the value is 20 + 0.25 * 40 = 30. The text must be set before RefreshSample, because the
// flood percentage is worked out from it.
void CellFormatDialogue::NewSampleValue() {
  // Between the bounds, so that the sample shows some flooding.
  const FloodBounds bounds = TypedFloodBounds().value_or(FloodBounds{});
  const double r = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
  Named<ui::FlexGrid>("fg").Model().SetTextMatrix(kSampleRow, kSampleCol,
                                                  conv::CStr(bounds.from + r * (bounds.to - bounds.from)));
  RefreshSample();
}

// Reverse and the two bounds keep their values, so the new sample value is drawn from the bounds
// still typed. It comes last so that the sample is styled from the cleared controls.
void CellFormatDialogue::ResetSampleControls() {
  for (const char* box : {"chkBold", "chkItalic", "chkUnderline", "chkStrikeout", "chkFlood"})
    Named<ui::CheckBox>(box).SetValue(0);
  for (const CellProperty property : {CellProperty::BackColor, CellProperty::ForeColor, CellProperty::FloodColor})
    SetSampleColour(property, 0);
  // Position 9 is "General", the last of the ten entries in kAlignmentList; reordering that list
  // means changing this number.
  Named<ui::ComboBox>("CboAlignment").SetListIndex(9);
  Named<ui::ComboBox>("cboStyle").SetListIndex(0);
  if (HasRow("TxtPriority")) Named<ui::TextBox>("TxtPriority").SetText("0");
  NewSampleValue();
}

void CellFormatDialogue::SetTextStyleValue(int value) {
  if (const std::optional<int> position = TextStylePosition(value))
    Named<ui::ComboBox>("cboStyle").SetListIndex(*position);
}

// A position outside the list, -1 included, leaves the present choice alone.
void CellFormatDialogue::SetAlignmentPosition(int position) {
  auto& alignment = Named<ui::ComboBox>("CboAlignment");
  if (position >= 0 && position < alignment.ListCount()) alignment.SetListIndex(position);
}

std::optional<FloodBounds> CellFormatDialogue::CheckedFloodBounds() {
  const std::optional<FloodBounds> bounds = TypedFloodBounds();
  if (!bounds) context_.prompts.MessageBox(std::string(kFloodBoundsMessage));
  return bounds;
}

// Reads without telling the user, so NewSampleValue can use it quietly; CheckedFloodBounds adds
// the message.
std::optional<FloodBounds> CellFormatDialogue::TypedFloodBounds() const {
  return ReadFloodBounds(Named<ui::TextBox>("txtFloodMin").Text(), Named<ui::TextBox>("txtFloodMax").Text());
}

// Either box is judged together with the other: with To at 100, a From of 100 is refused because
// From must be strictly lower. `cancel` is written only on failure.
void CellFormatDialogue::ValidateFloodBound(bool& cancel) {
  if (!CheckedFloodBounds()) {
    cancel = true;
    return;
  }
  RefreshSample();
}

}  // namespace tolvar::tables::window
