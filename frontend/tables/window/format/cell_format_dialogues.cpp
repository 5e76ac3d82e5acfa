#include "frontend/tables/window/format/cell_format_dialogues.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/tables/window/frm_table.h"
#include "frontend/tables/window/table_windows.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/prompts.h"

namespace tolvar::tables::window {

using grid::CellProperty;

namespace {

// The nine properties Apply stores, in its order: flood colour, alignment, text style, text
// colour, background colour, bold, italic, underline, strikeout.
constexpr std::int32_t kStoredFormats[] = {9, 2, 1, 7, 6, 13, 14, 15, 16};
constexpr int kDialogueHeight = 6480;
constexpr int kNoBackendHeight = 5640;

std::optional<double> StoredNumber(const std::string& value) { return conv::ParseNumber(value); }

}  // namespace

// ---- with an engine ----

void dlg_TableFormatCell::CreateOwnControls() {
  Move(0, 0, kNarrowCellFormatWidth, kDialogueHeight);
  CreatePanel({"Overall", "Margins", "Factor level", "Headings"}, 2040);
  cboFactor = &AddDropDownList("cboFactor", fraApply, {1620, 630, 1500, 315});
  CboLevel = &AddDropDownList("CboLevel", fraApply, {1620, 990, 1500, 315});
  chkConditionalFormat = &AddCheckBox("chkConditionalFormat", "Conditional formatting", fraApply, {120, 1620, 2900, 285});

  fraPriority = &AddFrame("fraPriority", "", nullptr, {3480, 3600, 1260, 900});
  AddLabel("lblPriority", "Priority", fraPriority, {120, 150, 1000, 255});
  TxtPriority = &AddTextBox("TxtPriority", "0",
                            "Higher values take priority when the order of applying a format is important", fraPriority,
                            {120, 450, 780, 315});
  updPriority = &Add<ui::UpDown>("updPriority", ui::kNoIndex, fraPriority);
  updPriority->Move(900, 450, 255, 315);
  updPriority->SetMin(0);
  updPriority->SetMax(99);
  updPriority->SetIncrement(1);
  updPriority->SetBuddy(TxtPriority);

  fraCondition = &AddFrame("fraCondition", "", nullptr, {4920, 120, 1920, 3960});
  fraCondition->SetVisible(false);
  AddLabel("lblCondition", "Current conditions", fraCondition, {120, 180, 1680, 255});
  cboCondition = &AddDropDownList("cboCondition", fraCondition, {120, 480, 1680, 315});
  AddLabel("lblOperation", "Operation", fraCondition, {120, 960, 1680, 255});
  CboOperation = &AddDropDownList("CboOperation", fraCondition, {120, 1260, 1680, 315});
  for (const char* operation : kConditionOperations) CboOperation->AddItem(operation);
  AddLabel("lblValues", "Value(s)", fraCondition, {120, 1740, 1680, 255});
  TxtValues = &AddTextBox("TxtValues", "", "", fraCondition, {120, 2040, 1680, 315});
  ChkInverseOperation = &AddCheckBox("ChkInverseOperation", "Not", fraCondition, {120, 2520, 1680, 285});
  ChkInverseOperation->SetToolTipText("Reverses the operation if checked. For example = becomes (not equal)");
  CmdRemoveCondition = &AddButton("CmdRemoveCondition", "Remove Condition", fraCondition, {120, 3000, 1680, 375});

  cboFactor->OnClick = [this] { FillLevelList(); };
  CboLevel->OnClick = [this] { CboLevel_Click(); };
  chkConditionalFormat->OnClick = [this] { chkConditionalFormat_Click(); };
  cboCondition->OnClick = [this] {
    if (!Updating) ShowChosenCondition();
  };
  CboOperation->OnClick = [this] {
    if (!Updating) MatchConditionEntry();
  };
  TxtValues->OnChange = [this] {
    if (!Updating) MatchConditionEntry();
  };
  ChkInverseOperation->OnClick = [this] {
    if (!Updating) MatchConditionEntry();
  };
  CmdRemoveCondition->OnClick = [this] { CmdRemoveCondition_Click(); };
}

TablesBackend* dlg_TableFormatCell::Engine() const { return Caller ? Caller->Backend.get() : nullptr; }

std::vector<ui::Control*> dlg_TableFormatCell::SavedControls() const {
  std::vector<ui::Control*> controls(optMode.begin(), optMode.end());
  for (ui::Control* c : std::initializer_list<ui::Control*>{txtFloodMax, txtFloodMin, TxtPriority, CboOperation, cboFactor,
                                                            CboLevel, ChkInverseOperation, TxtValues, chkConditionalFormat})
    controls.push_back(c);
  return controls;
}

void dlg_TableFormatCell::Form_Load() {
  ListedFactor.clear();
  currentFormat_.reset();
  removals_.clear();
  if (TablesBackend* engine = Engine()) {
    for (std::int32_t i = 1; i <= engine->Factor->Count(); ++i) {
      cboFactor->AddItem(engine->Factor->Item(i)->Name);
      cboFactor->SetItemData(cboFactor->NewIndex(), i);
    }
  }
  if (cboFactor->ListCount() > 0) cboFactor->SetListIndex(0);
  CboOperation->SetListIndex(0);
  Updating = true;
  RestoreControls(SavedControls());
  Updating = false;
  optMode_Click(Region());
}

void dlg_TableFormatCell::SaveState() { SaveControls(SavedControls()); }

bool dlg_TableFormatCell::ChosenLevelKeys(std::string& factorKey, std::string& levelKey) const {
  const TablesBackend* engine = Engine();
  if (!engine || cboFactor->ListIndex() < 0 || CboLevel->ListIndex() < 0) return false;
  const std::int32_t factorAt = cboFactor->ItemData(cboFactor->ListIndex());
  if (factorAt < 1 || factorAt > engine->Factor->Count()) return false;
  const auto& factor = engine->Factor->Item(factorAt);
  const std::int32_t levelAt = CboLevel->ItemData(CboLevel->ListIndex());
  if (factor->Name != cboFactor->Text() || levelAt < 1 || levelAt > factor->Level->Count()) return false;
  factorKey = engine->Factor->KeyAt(factorAt);
  levelKey = factor->Level->KeyAt(levelAt);
  return true;
}

std::shared_ptr<GeneralFormat> dlg_TableFormatCell::ChosenLevelFormat() const {
  std::string factorKey, levelKey;
  if (!ChosenLevelKeys(factorKey, levelKey)) return nullptr;
  const auto& level = Engine()->Factor->Item(factorKey)->Level->Item(levelKey);
  return level->IsFormatSet ? level->LevelFormat : nullptr;
}

void dlg_TableFormatCell::optMode_Click(int index) {
  currentFormat_.reset();
  const bool factorLevel = index == kFactorLevel;
  cboFactor->SetVisible(factorLevel);
  CboLevel->SetVisible(factorLevel);
  const bool conditions = index == kOverall || index == kFactorLevel;
  chkConditionalFormat->SetVisible(conditions);
  if (!conditions) {
    const bool updating = Updating;
    Updating = true;  // cleared here; the region handler below shows the result
    chkConditionalFormat->SetValue(0);
    Updating = updating;
  }
  if (TablesBackend* engine = Engine()) {
    switch (index) {
      case kOverall:
        if (engine->IsFormatSet) currentFormat_ = engine->TableFormat;
        break;
      case kMargins:
        for (const auto& factor : *engine->Factor)
          for (const auto& level : *factor->Level)
            if (level->IsMargin && level->IsFormatSet) currentFormat_ = level->LevelFormat;
        break;
      case kFactorLevel: currentFormat_ = ChosenLevelFormat(); break;
      case kHeadings:
        if (engine->IsFixedFormatSet) currentFormat_ = engine->FixedFormat;
        break;
      default: break;
    }
  }
  chkConditionalFormat_Click();
}

void dlg_TableFormatCell::FillLevelList() {
  if (cboFactor->Text() == ListedFactor) return;
  ListedFactor = cboFactor->Text();
  CboLevel->Clear();
  TablesBackend* engine = Engine();
  if (ListedFactor.empty() || !engine || cboFactor->ListIndex() < 0) return;
  const std::int32_t factorAt = cboFactor->ItemData(cboFactor->ListIndex());
  if (factorAt < 1 || factorAt > engine->Factor->Count()) return;
  const auto& levels = engine->Factor->Item(factorAt)->Level;
  for (std::int32_t i = 1; i <= levels->Count(); ++i) {
    CboLevel->AddItem(levels->Item(i)->Name);
    CboLevel->SetItemData(CboLevel->NewIndex(), i);
  }
  if (CboLevel->ListCount() > 0) CboLevel->SetListIndex(0);
}

void dlg_TableFormatCell::CboLevel_Click() {
  if (Region() == kFactorLevel) currentFormat_ = ChosenLevelFormat();
  if (chkConditionalFormat->Value() == 1) FillConditionList();
  ShowRegionFormat();
}

void dlg_TableFormatCell::chkConditionalFormat_Click() {
  ShowRegionFormat();
  const bool ticked = chkConditionalFormat->Value() == 1;
  fraCondition->SetVisible(ticked);
  Move(Left(), Top(), ticked ? kWideCellFormatWidth : kNarrowCellFormatWidth, Height());
  if (ticked && !Updating) FillConditionList();
}

bool dlg_TableFormatCell::ConditionShown(const std::string& name) const {
  if (!currentFormat_ || !currentFormat_->HasConditions()) return false;
  const auto& conditions = currentFormat_->GetConditionalFormats();
  if (!conditions->IsIndex(name)) return false;
  for (const Removal& r : removals_)
    if (r.from == conditions && conv::AsciiLower(r.name) == conv::AsciiLower(name)) return false;
  return true;
}

void dlg_TableFormatCell::FillConditionList() {
  cboCondition->Clear();
  cboCondition->AddItem("New");
  cboCondition->SetListIndex(0);
  const TablesBackend* engine = Engine();
  if (!currentFormat_ || !engine || !engine->IsFormatSet) return;
  for (const auto& condition : *currentFormat_->GetConditionalFormats()) {
    if (ConditionShown(condition->Name())) cboCondition->AddItem(condition->Name());
  }
  MatchConditionEntry();
}

void dlg_TableFormatCell::ShowChosenCondition() {
  const TablesBackend* engine = Engine();
  if (!currentFormat_) return;
  if (engine && engine->IsFormatSet && ConditionShown(cboCondition->Text())) {
    const auto& condition = currentFormat_->GetConditionalFormats()->Item(cboCondition->Text());
    Updating = true;
    CboOperation->SetText(condition->Operation);
    TxtValues->SetText(condition->Values);
    ChkInverseOperation->SetValue(condition->InverseOperation ? 1 : 0);
    Updating = false;
  }
  ShowRegionFormat();
}

void dlg_TableFormatCell::MatchConditionEntry() {
  Updating = true;
  if (cboCondition->ListCount() > 0) cboCondition->SetListIndex(0);
  const std::string text = ConditionText(CboOperation->Text(), TxtValues->Text(), ChkInverseOperation->Value() == 1);
  for (int i = 0; i < cboCondition->ListCount(); ++i)
    if (cboCondition->List(i) == text) cboCondition->SetListIndex(i);
  Updating = false;
  ShowRegionFormat();
}

void dlg_TableFormatCell::ShowRegionFormat() {
  ResetSampleControls();
  if (!currentFormat_) return;
  std::shared_ptr<Formats> shown = currentFormat_->GetFormats();
  if (chkConditionalFormat->Value() == 1 && ConditionShown(cboCondition->Text()))
    shown = currentFormat_->GetConditionalFormats()->Item(cboCondition->Text())->FormatsToApply;
  for (const auto& f : *shown) {
    const std::optional<double> number = StoredNumber(f->Value);
    const auto colour = [&] { return number && *number > 0 && *number <= 0xFFFFFFFF ? static_cast<std::uint32_t>(*number) : 0u; };
    switch (f->FormatType) {
      case 9:
        if (const std::optional<DecodedFlood> flood = DecodeFlood(f->FloodMax, f->FloodMin)) {
          // The stored flood says whether it runs from the right: Reverse follows it, so the
          // bounds read back as they were entered.
          chkReverseFlood->SetValue(flood->reverse ? 1 : 0);
          txtFloodMax->SetText(conv::CStr(flood->bounds.to));
          txtFloodMin->SetText(conv::CStr(flood->bounds.from));
          SetColour(CellProperty::FloodColor, colour());
          chkFlood->SetValue(1);
        } else {
          chkFlood->SetValue(0);
          txtFloodMax->SetText("100");
          txtFloodMin->SetText("0");
        }
        break;
      case 2:
        if (number) SetAlignmentPosition(static_cast<int>(*number));
        break;
      case 1:
        if (number) SetTextStyleValue(static_cast<int>(*number));
        break;
      case 7: SetColour(CellProperty::ForeColor, colour()); break;
      case 6: SetColour(CellProperty::BackColor, colour()); break;
      case 13:
      case 14:
      case 15:
      case 16: {
        ui::CheckBox* box = f->FormatType == 13 ? chkBold : f->FormatType == 14 ? chkItalic : f->FormatType == 15 ? chkUnderline : chkStrikeout;
        bool on = false;
        try {
          on = conv::CBool(f->Value);
        } catch (const std::exception&) {
        }
        box->SetValue(on ? 1 : 0);
        break;
      }
      default: break;
    }
    TxtPriority->SetText(conv::CStr(f->PriorityLevel));
  }
  RefreshSample();
}

void dlg_TableFormatCell::CmdRemoveCondition_Click() {
  if (ConditionShown(cboCondition->Text())) {
    removals_.push_back({currentFormat_->GetConditionalFormats(), cboCondition->Text()});
    Updating = true;
    cboCondition->RemoveItem(cboCondition->ListIndex());
    cboCondition->SetListIndex(0);
    Updating = false;
  }
  ShowRegionFormat();
}

void dlg_TableFormatCell::StoreCellFormat(std::int32_t formatType, const FloodEncoding& flood, double priority) {
  TablesBackend& engine = *Engine();
  std::string value;
  switch (formatType) {
    case 9:
    case 7:
    case 6: {
      const std::uint32_t colour = SampleColour(static_cast<CellProperty>(formatType));
      if (colour != 0) value = conv::CStr(colour);  // none: the grid's own colour
      break;
    }
    default: value = grid::ValueText(fg->Model().Cell(static_cast<CellProperty>(formatType), 0, 0));
  }
  std::string factorKey, levelKey;
  switch (Region()) {
    case kMargins: factorKey = TablesBackend::kMarginsRegion; break;
    case kHeadings: factorKey = TablesBackend::kHeadingsRegion; break;
    case kFactorLevel:
      if (!ChosenLevelKeys(factorKey, levelKey)) return;
      break;
    default: break;
  }
  if (chkConditionalFormat->Value() == 1) {
    auto formats = std::make_shared<Formats>();
    formats->Add(value, priority, formatType, flood.floodMax, flood.floodMin);
    engine.AddConditionalFormat(factorKey, levelKey, formats, CboOperation->Text(), TxtValues->Text(),
                                ChkInverseOperation->Value() == 1);
  } else {
    engine.AddFormat(factorKey, levelKey, value, priority, formatType, flood.floodMax, flood.floodMin);
  }
}

bool dlg_TableFormatCell::cmdApply_Click() {
  TablesBackend* engine = Engine();
  if (!engine || !Caller) return false;
  // Everything is checked before anything is stored, each with one message.
  FloodEncoding flood;
  if (chkFlood->Value() == 1) {
    const std::optional<FloodBounds> bounds = CheckedFloodBounds();
    if (!bounds) return false;
    flood = EncodeFlood(*bounds, chkReverseFlood->Value() == 1);
  }
  const std::optional<double> priority = ReadTypedNumber(TxtPriority->Text());
  if (!priority) {
    context_.prompts.MessageBox(std::string(kNotANumberMessage));
    return false;
  }
  if (chkConditionalFormat->Value() == 1) {
    const std::string problem = ConditionProblem(CboOperation->Text(), TxtValues->Text());
    if (!problem.empty()) {
      context_.prompts.MessageBox(problem);
      return false;
    }
  }
  for (const Removal& r : removals_)
    if (r.from->IsIndex(r.name)) r.from->Remove(r.name);
  removals_.clear();
  for (std::int32_t formatType : kStoredFormats) StoreCellFormat(formatType, flood, *priority);
  engine->ApplyFormats(Caller->fg());
  optMode_Click(Region());
  return true;
}

void dlg_TableFormatCell::cmdResetFormats_Click() {
  TablesBackend* engine = Engine();
  if (!engine || !Caller) return;
  removals_.clear();
  engine->ClearFormats();
  engine->DefaultFormat();
  engine->ApplyFormats(Caller->fg());
  optMode_Click(Region());
}

// ---- without an engine ----

void dlg_TableFormatCellNoBackend::CreateOwnControls() {
  Move(0, 0, kNarrowCellFormatWidth, kNoBackendHeight);
  CreatePanel({"Overall", "Selection"}, 1200);
}

std::vector<ui::Control*> dlg_TableFormatCellNoBackend::SavedControls() const {
  std::vector<ui::Control*> controls(optMode.begin(), optMode.end());
  controls.push_back(txtFloodMax);
  controls.push_back(txtFloodMin);
  return controls;
}

void dlg_TableFormatCellNoBackend::Form_Load() {
  RestoreControls(SavedControls());
  if (!Caller) return;
  const grid::CellRange selection = Caller->fg().Selection();
  const bool single = selection.row1 == selection.row2 && selection.col1 == selection.col2;
  const int region = single ? kOverall : kSelection;
  optMode[static_cast<std::size_t>(region)]->SetValue(true);
  optMode_Click(region);
}

void dlg_TableFormatCellNoBackend::SaveState() { SaveControls(SavedControls()); }

void dlg_TableFormatCellNoBackend::optMode_Click(int index) {
  if (!Caller) return;
  const grid::GridModel& g = Caller->fg();
  if (index == kSelection) {
    const grid::CellRange selection = g.Selection();
    RangeRow1 = selection.row1;
    RangeCol1 = selection.col1;
    RangeRow2 = selection.row2;
    RangeCol2 = selection.col2;
  } else {
    RangeRow1 = g.FixedRows();
    RangeCol1 = g.FixedCols();
    RangeRow2 = g.Rows() - 1;
    RangeCol2 = g.Cols() - 1;
  }
  ShowRangeFormat();
}

bool dlg_TableFormatCellNoBackend::RangeValid() const {
  if (!Caller) return false;
  const grid::GridModel& g = Caller->fg();
  return RangeRow1 >= 0 && RangeCol1 >= 0 && RangeRow1 <= RangeRow2 && RangeCol1 <= RangeCol2 && RangeRow2 < g.Rows() &&
         RangeCol2 < g.Cols();
}

void dlg_TableFormatCellNoBackend::ShowRangeFormat() {
  ResetSampleControls();
  if (!RangeValid()) return;
  const grid::CellStyle& cell = Caller->fg().Style(RangeRow1, RangeCol1);
  SetColour(CellProperty::FloodColor, cell.floodColor.value_or(0));
  if (cell.floodColor.value_or(0) != 0) {
    chkReverseFlood->SetValue(cell.floodPercent.value_or(0) < 0 ? 1 : 0);
    chkFlood->SetValue(1);
  }
  SetAlignmentPosition(static_cast<int>(cell.alignment.value_or(Caller->fg().ColAlignment(RangeCol1))));
  if (cell.textStyle) SetTextStyleValue(*cell.textStyle);
  SetColour(CellProperty::ForeColor, cell.foreColor.value_or(0));
  SetColour(CellProperty::BackColor, cell.backColor.value_or(0));
  chkBold->SetValue(cell.bold.value_or(false) ? 1 : 0);
  chkItalic->SetValue(cell.italic.value_or(false) ? 1 : 0);
  chkUnderline->SetValue(cell.underline.value_or(false) ? 1 : 0);
  chkStrikeout->SetValue(cell.strikethru.value_or(false) ? 1 : 0);
  RefreshSample();
}

bool dlg_TableFormatCellNoBackend::cmdApply_Click() {
  if (!RangeValid()) return Caller != nullptr;
  std::optional<FloodBounds> bounds;
  const bool flood = chkFlood->Value() == 1;
  if (flood && !(bounds = CheckedFloodBounds())) return false;
  grid::GridModel& g = Caller->fg();
  const grid::CellStyle& sample = SampleStyle();
  const bool reverse = chkReverseFlood->Value() == 1;
  g.SetRedraw(false);
  for (std::int32_t r = RangeRow1; r <= RangeRow2; ++r) {
    for (std::int32_t c = RangeCol1; c <= RangeCol2; ++c) {
      grid::CellStyle style = g.Style(r, c);
      // Flooding follows the Flood box and reaches the range only: unticked, it is taken off.
      style.floodColor.reset();
      style.floodPercent.reset();
      if (flood) {
        if (sample.floodColor) style.floodColor = sample.floodColor;
        const std::optional<double> value = grid::ParseNumber(g.DisplayedText(r, c));
        style.floodPercent = value ? std::clamp(std::nearbyint(FloodPercent(*value, *bounds, reverse)), -100.0, 100.0) : 0.0;
      }
      style.alignment = sample.alignment;
      style.textStyle = sample.textStyle;
      style.foreColor = sample.foreColor;
      style.backColor = sample.backColor;
      style.bold = sample.bold;
      style.italic = sample.italic;
      style.underline = sample.underline;
      style.strikethru = sample.strikethru;
      g.SetStyle(r, c, style);
    }
  }
  g.SetRedraw(true);
  return true;
}

}  // namespace tolvar::tables::window
