#include "frontend/tables/window/format/cell_format_panel.h"

#include <algorithm>

#include "frontend/tables/window/format/format_dialogues.h"
#include "frontend/tables/window/frm_table.h"
#include "frontend/tables/window/table_windows.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/help.h"
#include "platform/ui/prompts.h"

namespace tolvar::tables::window {

using grid::CellProperty;

namespace {

constexpr std::int32_t kSampleRow = 0, kSampleCol = 0;

}  // namespace

CellFormatDialogue::CellFormatDialogue(std::string name, TableWindowContext& context)
    : Form(std::move(name)), context_(context) {}

const grid::CellStyle& CellFormatDialogue::SampleStyle() const { return fg->Model().Style(kSampleRow, kSampleCol); }

std::string CellFormatDialogue::SampleText() const { return fg->Model().TextMatrix(kSampleRow, kSampleCol); }

std::uint32_t CellFormatDialogue::SampleColour(CellProperty property) const {
  switch (property) {
    case CellProperty::BackColor: return backColour_;
    case CellProperty::ForeColor: return textColour_;
    case CellProperty::FloodColor: return floodColour_;
    default: return 0;
  }
}

int CellFormatDialogue::Region() const {
  for (std::size_t i = 0; i < optMode.size(); ++i)
    if (optMode[i]->Value()) return static_cast<int>(i);
  return 0;
}

void CellFormatDialogue::CreateControls() {
  SetCaption(std::string(kCellFormatCaption));
  CreateOwnControls();
}

ui::ComboBox& CellFormatDialogue::AddDropDownList(std::string name, ui::Container* in, Place at) {
  auto& list = Add<ui::ComboBox>(std::move(name), ui::kNoIndex, in);
  list.SetStyle(ui::ComboStyle::DropDownList);
  list.Move(at.left, at.top, at.width, at.height);
  return list;
}

ui::TextBox& CellFormatDialogue::AddTextBox(std::string name, std::string_view text, std::string_view tip,
                                            ui::Container* in, Place at) {
  auto& box = Add<ui::TextBox>(std::move(name), ui::kNoIndex, in);
  box.SetText(text);
  if (!tip.empty()) box.SetToolTipText(tip);
  box.Move(at.left, at.top, at.width, at.height);
  return box;
}

void CellFormatDialogue::CreatePanel(std::initializer_list<const char*> regions, int applyHeight) {
  fraFormat = &AddFrame("fraFormat", "Cell formatting", nullptr, {120, 120, 3240, 3960});
  chkBold = &AddCheckBox("chkBold", "Bold", fraFormat, {120, 300, 1440, 285});
  chkItalic = &AddCheckBox("chkItalic", "Italic", fraFormat, {1680, 300, 1440, 285});
  chkUnderline = &AddCheckBox("chkUnderline", "Underline", fraFormat, {120, 600, 1440, 285});
  chkStrikeout = &AddCheckBox("chkStrikeout", "Strikeout", fraFormat, {1680, 600, 1440, 285});
  cmdChangeBackColour = &AddButton("cmdChangeBackColour", "Background colour", fraFormat, {120, 960, 1800, 375});
  cmdChangeTextColour = &AddButton("cmdChangeTextColour", "Text colour", fraFormat, {1980, 960, 1140, 375});
  AddLabel("lblAlignment", "Alignment", fraFormat, {120, 1500, 1000, 255});
  CboAlignment = &AddDropDownList("CboAlignment", fraFormat, {1140, 1440, 1980, 315});
  for (std::size_t i = 0; i < kAlignmentItems.size(); ++i) {
    CboAlignment->AddItem(kAlignmentItems[i]);
    CboAlignment->SetItemData(CboAlignment->NewIndex(), static_cast<std::int32_t>(i));
  }
  AddLabel("lblStyle", "Text Style", fraFormat, {120, 1920, 1000, 255});
  cboStyle = &AddDropDownList("cboStyle", fraFormat, {1140, 1860, 1980, 315});
  for (std::size_t i = 0; i < kTextStyleItems.size(); ++i) {
    cboStyle->AddItem(kTextStyleItems[i]);
    cboStyle->SetItemData(cboStyle->NewIndex(), kTextStyleValues[i]);
  }
  chkFlood = &AddCheckBox("chkFlood", "Flood", fraFormat, {120, 2310, 1440, 285});
  fraFlood = &AddFrame("fraFlood", "", fraFormat, {120, 2640, 3000, 1200});
  fraFlood->SetVisible(false);
  cmdChangeFloodColour = &AddButton("cmdChangeFloodColour", "Flood colour", fraFlood, {120, 150, 1380, 375});
  chkReverseFlood = &AddCheckBox("chkReverseFlood", "Reverse", fraFlood, {1680, 195, 1200, 285});
  chkReverseFlood->SetToolTipText("If checked, then the flooding is from right to left");
  AddLabel("lblFrom", "From", fraFlood, {120, 720, 540, 255});
  txtFloodMin = &AddTextBox("txtFloodMin", "0", "Minimum value. Any values less than this are not flooded", fraFlood,
                            {660, 660, 780, 315});
  AddLabel("lblTo", "To", fraFlood, {1680, 720, 360, 255});
  txtFloodMax = &AddTextBox("txtFloodMax", "100", "Any values greater than this are fully flooded", fraFlood,
                            {2040, 660, 780, 315});

  cmdApply = &AddButton("cmdApply", "Apply", nullptr, {3480, 180, 1260, 375});
  cmdOK = &AddButton("cmdOK", "&OK", nullptr, {3480, 660, 1260, 375});
  cmdOK->SetDefault(true);
  cmdCancel = &AddButton("cmdCancel", "&Cancel", nullptr, {3480, 1140, 1260, 375});
  cmdCancel->SetCancel(true);
  cmdCancel->SetCausesValidation(false);
  cmdHelp = &AddButton("cmdHelp", "&Help", nullptr, {3480, 1620, 1260, 375});
  cmdHelp->SetCausesValidation(false);
  FraSample = &AddFrame("FraSample", "Sample", nullptr, {3480, 2100, 1260, 1380});
  fg = &Add<ui::FlexGrid>("fg", ui::kNoIndex, FraSample);
  fg->Move(120, 300, 1020, 435);
  cmdResetFormats = &AddButton("cmdResetFormats", "Reset", FraSample, {120, 870, 1020, 375});
  cmdResetFormats->SetToolTipText("Return to the default formats");

  fraApply = &AddFrame("fraApply", "Apply", nullptr, {120, 4200, 3240, applyHeight});
  optMode.clear();
  int index = 0;
  for (const char* caption : regions) {
    auto& option = Add<ui::OptionButton>("optMode", index, fraApply);
    option.SetCaption(caption);
    option.Move(120, 300 + 330 * index, 1440, 285);
    option.SetVisible(true);
    option.OnClick = [this, index] { optMode_Click(index); };
    optMode.push_back(&option);
    ++index;
  }
  optMode.front()->SetValue(true);

  grid::GridModel& sample = fg->Model();
  MakeSampleCell(sample);
  sample.SetColWidth(0, 960);
  sample.SetRowHeight(0, 375);

  for (ui::CheckBox* box : {chkBold, chkItalic, chkUnderline, chkStrikeout, chkReverseFlood})
    box->OnClick = [this] { RefreshSample(); };
  CboAlignment->OnClick = [this] { RefreshSample(); };
  cboStyle->OnClick = [this] { RefreshSample(); };
  chkFlood->OnClick = [this] {
    fraFlood->SetVisible(chkFlood->Value() == 1);
    RefreshSample();
  };
  cmdChangeBackColour->OnClick = [this] { ChooseColour(CellProperty::BackColor); };
  cmdChangeTextColour->OnClick = [this] { ChooseColour(CellProperty::ForeColor); };
  cmdChangeFloodColour->OnClick = [this] { ChooseColour(CellProperty::FloodColor); };
  txtFloodMin->OnValidate = [this](bool& cancel) { ValidateFloodBound(cancel); };
  txtFloodMax->OnValidate = [this](bool& cancel) { ValidateFloodBound(cancel); };
  fg->OnMouseDown = [this](const ui::MouseArgs&) { NewSampleValue(); };
  cmdResetFormats->OnClick = [this] { cmdResetFormats_Click(); };
  cmdApply->OnClick = [this] { cmdApply_Click(); };
  cmdOK->OnClick = [this] {
    if (!cmdApply_Click()) return;
    SaveState();
    Unload();
  };
  cmdCancel->OnClick = [this] { Unload(); };
  cmdHelp->OnClick = [this] { context_.help.ShowContext(context_.helpFile, HelpContextID()); };
}

void CellFormatDialogue::ChooseColour(CellProperty property) {
  const std::optional<ui::Colour> chosen =
      context_.prompts.ChooseColour(ui::Colour::FromNumber(SampleColour(property)));
  if (!chosen) return;  // Cancel keeps the colour as it was
  SetColour(property, chosen->ToNumber());
}

void CellFormatDialogue::SetColour(CellProperty property, std::uint32_t colour) {
  switch (property) {
    case CellProperty::BackColor: backColour_ = colour; break;
    case CellProperty::ForeColor: textColour_ = colour; break;
    case CellProperty::FloodColor: floodColour_ = colour; break;
    default: return;
  }
  RefreshSample();
}

void CellFormatDialogue::RefreshSample() {
  if (!fg) return;
  grid::GridModel& sample = fg->Model();
  grid::CellStyle style;
  style.bold = chkBold->Value() == 1;
  style.italic = chkItalic->Value() == 1;
  style.underline = chkUnderline->Value() == 1;
  style.strikethru = chkStrikeout->Value() == 1;
  if (backColour_) style.backColor = backColour_;
  if (textColour_) style.foreColor = textColour_;
  if (floodColour_) style.floodColor = floodColour_;
  if (CboAlignment->ListIndex() >= 0)
    style.alignment = static_cast<grid::Alignment>(CboAlignment->ItemData(CboAlignment->ListIndex()));
  if (cboStyle->ListIndex() >= 0) style.textStyle = cboStyle->ItemData(cboStyle->ListIndex());
  style.floodPercent = 0.0;
  if (chkFlood->Value() == 1) {
    const std::optional<FloodBounds> bounds = ReadFloodBounds(txtFloodMin->Text(), txtFloodMax->Text());
    const std::optional<double> value = grid::ParseNumber(SampleText());
    if (bounds && value) style.floodPercent = std::clamp(FloodPercent(*value, *bounds, chkReverseFlood->Value() == 1), -100.0, 100.0);
  }
  sample.SetStyle(kSampleRow, kSampleCol, style);
}

void CellFormatDialogue::NewSampleValue() {
  // Between the bounds, so that the sample shows some flooding.
  const FloodBounds bounds = ReadFloodBounds(txtFloodMin->Text(), txtFloodMax->Text()).value_or(FloodBounds{});
  const double r = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
  fg->Model().SetTextMatrix(kSampleRow, kSampleCol, conv::CStr(bounds.from + r * (bounds.to - bounds.from)));
  fraFlood->SetVisible(chkFlood->Value() == 1);
  RefreshSample();
}

void CellFormatDialogue::ResetSampleControls() {
  for (ui::CheckBox* box : {chkBold, chkItalic, chkUnderline, chkStrikeout, chkFlood}) box->SetValue(0);
  backColour_ = textColour_ = floodColour_ = 0;
  CboAlignment->SetListIndex(9);
  cboStyle->SetListIndex(0);
  if (TxtPriority) TxtPriority->SetText("0");
  NewSampleValue();
}

void CellFormatDialogue::SetTextStyleValue(int value) {
  if (const std::optional<int> position = TextStylePosition(value)) cboStyle->SetListIndex(*position);
}

void CellFormatDialogue::SetAlignmentPosition(int position) {
  if (position >= 0 && position < CboAlignment->ListCount()) CboAlignment->SetListIndex(position);
}

std::optional<FloodBounds> CellFormatDialogue::CheckedFloodBounds() {
  const std::optional<FloodBounds> bounds = ReadFloodBounds(txtFloodMin->Text(), txtFloodMax->Text());
  if (!bounds) context_.prompts.MessageBox(std::string(kFloodBoundsMessage));
  return bounds;
}

void CellFormatDialogue::ValidateFloodBound(bool& cancel) {
  if (!CheckedFloodBounds()) {
    cancel = true;
    return;
  }
  RefreshSample();
}

// ---- saved control values ----

namespace {

std::string SavedKey(const ui::Control& control) {
  return control.IsArrayMember() ? control.Name() + std::to_string(control.Index()) : control.Name();
}

}  // namespace

void CellFormatDialogue::SaveControls(const std::vector<ui::Control*>& controls) {
  savedValues_.clear();
  savedWorksheet_ = context_.worksheet.WorksheetName();
  for (ui::Control* control : controls) {
    if (auto* box = dynamic_cast<ui::TextBox*>(control)) savedValues_[SavedKey(*control)] = box->Text();
    else if (auto* list = dynamic_cast<ui::ComboBox*>(control)) savedValues_[SavedKey(*control)] = list->Text();
    else if (auto* tick = dynamic_cast<ui::CheckBox*>(control)) savedValues_[SavedKey(*control)] = std::to_string(tick->Value());
    else if (auto* option = dynamic_cast<ui::OptionButton*>(control)) savedValues_[SavedKey(*control)] = option->Value() ? "1" : "0";
  }
}

void CellFormatDialogue::RestoreControls(const std::vector<ui::Control*>& controls) {
  if (!savedWorksheet_ || *savedWorksheet_ != context_.worksheet.WorksheetName()) return;
  for (ui::Control* control : controls) {
    const auto found = savedValues_.find(SavedKey(*control));
    if (found == savedValues_.end()) continue;
    const std::string& value = found->second;
    if (auto* box = dynamic_cast<ui::TextBox*>(control)) box->SetText(value);
    else if (auto* list = dynamic_cast<ui::ComboBox*>(control)) list->SetText(value);
    else if (auto* tick = dynamic_cast<ui::CheckBox*>(control)) tick->SetValue(value == "1" ? 1 : 0);
    else if (auto* option = dynamic_cast<ui::OptionButton*>(control)) {
      if (value == "1") option->SetValue(true);
    }
  }
}

}  // namespace tolvar::tables::window
