/*
 * Describes the two cell format forms as constant tables of controls and carries out what their
 * controls do. In the engine form, a change of region, level or condition first settles
 * currentFormat_ and then reloads the sample controls from it. Apply runs the other way: it checks
 * the entries, turns the sample into format entries in the engine and has the engine paint the
 * grid. The Updating flag keeps the condition handlers quiet while code sets the controls they
 * listen to. The form without an engine keeps a row and column range instead, shows the style of
 * its first cell and writes the sample's style into the cells of that range.
 */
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
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/prompts.h"

namespace tolvar::tables::window {

using grid::CellProperty;

namespace {

using ui::ComboStyle, ui::ControlRow, ui::EndGroup, ui::FormRule, ui::FormTable, ui::InGroup, ui::Joined;
using ui::Chosen, ui::ShowWhile, ui::ShowWhileTicked;
using ui::kCheckBox, ui::kComboBox, ui::kCommandButton, ui::kFrame, ui::kLabel, ui::kOptionButton, ui::kTextBox, ui::kUpDown;

// The nine properties Apply stores, in its order: flood colour, alignment, text style, text
// colour, background colour, bold, italic, underline, strikeout.
constexpr std::int32_t kStoredFormats[] = {9, 2, 1, 7, 6, 13, 14, 15, 16};

// An empty result means the stored text is no number; ShowRegionFormat then leaves alignment and
// text style as reset and takes a colour as 0.
std::optional<double> StoredNumber(const std::string& value) { return conv::ParseNumber(value); }

// With an engine: the regions with the factor and level lists and conditional formatting, the
// priority, and the condition frame that widens the form while it shows.
// clang-format off
constexpr ControlRow kEngineRows[] = {
    {.name = "fraApply", .kind = kFrame, .caption = "Apply", .at = {120, 4200, 3240, 2040}},
    InGroup("fraApply"),
    {.name = "optMode", .kind = kOptionButton, .index = dlg_TableFormatCell::kOverall, .caption = "Overall", .at = {120, 300, 1440, 285}, .value = "1"},
    {.name = "optMode", .kind = kOptionButton, .index = dlg_TableFormatCell::kMargins, .caption = "Margins", .at = {120, 630, 1440, 285}},
    {.name = "optMode", .kind = kOptionButton, .index = dlg_TableFormatCell::kFactorLevel, .caption = "Factor level", .at = {120, 960, 1440, 285}},
    {.name = "optMode", .kind = kOptionButton, .index = dlg_TableFormatCell::kHeadings, .caption = "Headings", .at = {120, 1290, 1440, 285}},
    {.name = "cboFactor", .kind = kComboBox, .at = {1620, 630, 1500, 315}, .comboStyle = ComboStyle::DropDownList},
    {.name = "CboLevel", .kind = kComboBox, .at = {1620, 990, 1500, 315}, .comboStyle = ComboStyle::DropDownList},
    {.name = "chkConditionalFormat", .kind = kCheckBox, .caption = "Conditional formatting", .at = {120, 1620, 2900, 285}},
    EndGroup(),
    {.name = "fraPriority", .kind = kFrame, .at = {3480, 3600, 1260, 900}},
    InGroup("fraPriority"),
    {.name = "lblPriority", .kind = kLabel, .caption = "Priority", .at = {120, 150, 1000, 255}},
    {.name = "TxtPriority", .kind = kTextBox, .at = {120, 450, 780, 315}, .value = "0",
     .toolTip = "Higher values take priority when the order of applying a format is important",
     .number = ui::OwnNumberRule()},
    {.name = "updPriority", .kind = kUpDown, .at = {900, 450, 255, 315}, .range = {0, 99}, .buddy = "TxtPriority"},
    EndGroup(),
    {.name = "fraCondition", .kind = kFrame, .at = {4920, 120, 1920, 3960}, .visible = false},
    InGroup("fraCondition"),
    {.name = "lblCondition", .kind = kLabel, .caption = "Current conditions", .at = {120, 180, 1680, 255}},
    {.name = "cboCondition", .kind = kComboBox, .at = {120, 480, 1680, 315}, .comboStyle = ComboStyle::DropDownList},
    {.name = "lblOperation", .kind = kLabel, .caption = "Operation", .at = {120, 960, 1680, 255}},
    {.name = "CboOperation", .kind = kComboBox, .at = {120, 1260, 1680, 315}, .items = kConditionOperationList,
     .comboStyle = ComboStyle::DropDownList},
    {.name = "lblValues", .kind = kLabel, .caption = "Value(s)", .at = {120, 1740, 1680, 255}},
    {.name = "TxtValues", .kind = kTextBox, .at = {120, 2040, 1680, 315}},
    {.name = "ChkInverseOperation", .kind = kCheckBox, .caption = "Not", .at = {120, 2520, 1680, 285},
     .toolTip = "Reverses the operation if checked. For example = becomes (not equal)"},
    // A little wider than the lists above it, so that its caption is not clipped.
    {.name = "CmdRemoveCondition", .kind = kCommandButton, .caption = "Remove Condition", .at = {120, 3000, 1740, 375}},
    EndGroup(),
};
// The condition list is not among these names: its choice is worked out again by
// MatchConditionEntry from the kept operation, values and Not box.
constexpr std::string_view kEngineKept[] = {"TxtPriority", "CboOperation", "cboFactor", "CboLevel", "ChkInverseOperation",
                                            "TxtValues", "chkConditionalFormat"};
// The conditional formatting box shows for Overall and Factor level only. Because fraCondition
// follows the tick and not the region, optMode_Click also clears the tick for the other two
// regions.
constexpr FormRule kEngineRules[] = {
    ShowWhile(Chosen("optMode", dlg_TableFormatCell::kFactorLevel), "cboFactor|CboLevel"),
    ShowWhile(Chosen("optMode", {dlg_TableFormatCell::kOverall, dlg_TableFormatCell::kFactorLevel}), "chkConditionalFormat"),
    ShowWhileTicked("chkConditionalFormat", "fraCondition"),
};
// clang-format on
constexpr auto kEngineControls = Joined(kCellFormatPanel, kEngineRows);
constexpr auto kEngineAllKept = Joined(kCellFormatPanelKept, kEngineKept);
constexpr auto kEngineAllRules = Joined(kCellFormatPanelRules, kEngineRules);
// The form starts narrow, and chkConditionalFormat_Click switches between the two widths. The
// height must clear the Apply frame, which ends at 4200 + 2040 = 6240.
constinit const FormTable<> kEngineForm = {.name = "dlg_TableFormatCell", .caption = kCellFormatCaption,
                                           .size = {0, 0, kNarrowCellFormatWidth, 6480}, .controls = kEngineControls,
                                           .kept = kEngineAllKept, .rules = kEngineAllRules, .buttons = kCellFormatButtons};

// Without an engine: the whole body or the selection.
// clang-format off
constexpr ControlRow kNoEngineRows[] = {
    {.name = "fraApply", .kind = kFrame, .caption = "Apply", .at = {120, 4200, 3240, 1200}},
    InGroup("fraApply"),
    {.name = "optMode", .kind = kOptionButton, .index = dlg_TableFormatCellNoBackend::kOverall, .caption = "Overall", .at = {120, 300, 1440, 285}, .value = "1"},
    {.name = "optMode", .kind = kOptionButton, .index = dlg_TableFormatCellNoBackend::kSelection, .caption = "Selection", .at = {120, 630, 1440, 285}},
    EndGroup(),
};
// clang-format on
constexpr auto kNoEngineControls = Joined(kCellFormatPanel, kNoEngineRows);
// With two options the Apply frame ends at 4200 + 1200 = 5400, so this form is lower than the one
// with an engine by the same 840 as the frame.
constinit const FormTable<> kNoEngineForm = {.name = "dlg_TableFormatCellNoBackend", .caption = kCellFormatCaption,
                                             .size = {0, 0, kNarrowCellFormatWidth, 5640}, .controls = kNoEngineControls,
                                             .kept = kCellFormatPanelKept, .rules = kCellFormatPanelRules,
                                             .buttons = kCellFormatButtons};

}  // namespace

// ---- with an engine ----

dlg_TableFormatCell::dlg_TableFormatCell(TableWindowContext& context) : CellFormatDialogue(kEngineForm, context) {}

// Choosing a condition fills the entry controls, and editing the entry controls chooses a
// condition. Without the Updating tests in these handlers, each direction could set off the other.
void dlg_TableFormatCell::WireControls() {
  CellFormatDialogue::WireControls();
  OnClick("cboFactor", [this] { FillLevelList(); });
  OnClick("CboLevel", [this] { CboLevel_Click(); });
  OnClick("chkConditionalFormat", [this] { chkConditionalFormat_Click(); });
  OnClick("cboCondition", [this] {
    if (!Updating) ShowChosenCondition();
  });
  for (const char* entry : {"CboOperation", "ChkInverseOperation"})
    OnClick(entry, [this] {
      if (!Updating) MatchConditionEntry();
    });
  OnChange("TxtValues", [this] {
    if (!Updating) MatchConditionEntry();
  });
  OnClick("CmdRemoveCondition", [this] { CmdRemoveCondition_Click(); });
}

// Null when there is no calling window or its table has no engine. StoreCellFormat uses the result
// untested and so relies on the check at the top of ApplyToTable.
TablesBackend* dlg_TableFormatCell::Engine() const { return Caller ? Caller->Backend.get() : nullptr; }

ui::ComboBox& dlg_TableFormatCell::Combo(std::string_view name) const { return Named<ui::ComboBox>(name); }

void dlg_TableFormatCell::FillLists() {
  // Forgetting the listed factor makes FillLevelList build the levels again even if the same
  // factor name is chosen as before.
  ListedFactor.clear();
  currentFormat_.reset();
  removals_.clear();
  ui::ComboBox& factors = Combo("cboFactor");
  if (TablesBackend* engine = Engine()) {
    for (std::int32_t i = 1; i <= engine->Factor->Count(); ++i) {
      factors.AddItem(engine->Factor->Item(i)->Name);
      // The item data holds the factor's position in the engine, counted from 1, while list
      // indexes count from 0. Later lookups go by the item data and not by the list index.
      factors.SetItemData(factors.NewIndex(), i);
    }
  }
  if (factors.ListCount() > 0) factors.SetListIndex(0);
  Combo("CboOperation").SetListIndex(0);
  // The flag stays set when this method returns; AfterReset clears it. The two belong together,
  // since a flag left set would keep the condition controls from responding.
  Updating = true;  // the kept values come back next, without the condition handlers
}

// Once the kept values are back, one pass through the region handler brings the format, the
// condition list and the sample into line with them.
void dlg_TableFormatCell::AfterReset() {
  Updating = false;
  optMode_Click(Region());
}

// Turns the two list choices into engine keys, checking them against the engine as it is now. The
// stored positions must still be in range and the factor at that position must still have the
// shown name, so a list filled earlier cannot point at a different factor. On false the output
// strings are left untouched.
bool dlg_TableFormatCell::ChosenLevelKeys(std::string& factorKey, std::string& levelKey) const {
  const TablesBackend* engine = Engine();
  const ui::ComboBox& factors = Combo("cboFactor");
  const ui::ComboBox& levels = Combo("CboLevel");
  if (!engine || factors.ListIndex() < 0 || levels.ListIndex() < 0) return false;
  const std::int32_t factorAt = factors.ItemData(factors.ListIndex());
  if (factorAt < 1 || factorAt > engine->Factor->Count()) return false;
  const auto& factor = engine->Factor->Item(factorAt);
  const std::int32_t levelAt = levels.ItemData(levels.ListIndex());
  if (factor->Name != factors.Text() || levelAt < 1 || levelAt > factor->Level->Count()) return false;
  factorKey = engine->Factor->KeyAt(factorAt);
  levelKey = factor->Level->KeyAt(levelAt);
  return true;
}

// Null both when no valid level is chosen and when the level has no format of its own; the
// controls then show their reset state.
std::shared_ptr<GeneralFormat> dlg_TableFormatCell::ChosenLevelFormat() const {
  std::string factorKey, levelKey;
  if (!ChosenLevelKeys(factorKey, levelKey)) return nullptr;
  const auto& level = Engine()->Factor->Item(factorKey)->Level->Item(levelKey);
  return level->IsFormatSet ? level->LevelFormat : nullptr;
}

// Chooses the format object that the rest of the dialogue reads. It is dropped first, so a region
// without a set format ends with null and not with the previous region's format.
void dlg_TableFormatCell::optMode_Click(int index) {
  currentFormat_.reset();
  // The rules show the factor lists and conditional formatting for the regions that have them.
  if (index != kOverall && index != kFactorLevel) {
    // The earlier value is put back instead of false, because this handler can also run while an
    // outer update holds the flag.
    const bool updating = Updating;
    Updating = true;  // cleared here; the region handler below shows the result
    Named<ui::CheckBox>("chkConditionalFormat").SetValue(0);
    Updating = updating;
  }
  if (TablesBackend* engine = Engine()) {
    switch (index) {
      case kOverall:
        if (engine->IsFormatSet) currentFormat_ = engine->TableFormat;
        break;
      case kMargins:
        // Several margin levels can have formats but the controls show one: the last in factor and
        // level order. With set formats on the margins of factors 1 and 3, that of factor 3 is
        // shown.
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
  // Called directly, so the sample, form width and condition list are renewed even when the tick
  // itself has not changed.
  chkConditionalFormat_Click();
}

void dlg_TableFormatCell::FillLevelList() {
  const ui::ComboBox& factors = Combo("cboFactor");
  ui::ComboBox& levelList = Combo("CboLevel");
  // Choosing the same factor again leaves the list alone and so keeps the chosen level; a refill
  // would go back to the first one.
  if (factors.Text() == ListedFactor) return;
  ListedFactor = factors.Text();
  levelList.Clear();
  TablesBackend* engine = Engine();
  if (ListedFactor.empty() || !engine || factors.ListIndex() < 0) return;
  const std::int32_t factorAt = factors.ItemData(factors.ListIndex());
  if (factorAt < 1 || factorAt > engine->Factor->Count()) return;
  const auto& levels = engine->Factor->Item(factorAt)->Level;
  for (std::int32_t i = 1; i <= levels->Count(); ++i) {
    levelList.AddItem(levels->Item(i)->Name);
    levelList.SetItemData(levelList.NewIndex(), i);
  }
  if (levelList.ListCount() > 0) levelList.SetListIndex(0);
}

// The format must be fetched before the other two steps, since both read currentFormat_. For the
// other regions it stays as it is, because the level has no bearing on them.
void dlg_TableFormatCell::CboLevel_Click() {
  if (Region() == kFactorLevel) currentFormat_ = ChosenLevelFormat();
  if (Ticked("chkConditionalFormat")) FillConditionList();
  ShowRegionFormat();
}

void dlg_TableFormatCell::chkConditionalFormat_Click() {
  ShowRegionFormat();
  const bool ticked = Ticked("chkConditionalFormat");
  // The condition frame (shown by the rules) widens the form.
  Move(Left(), Top(), ticked ? kWideCellFormatWidth : kNarrowCellFormatWidth, Height());
  // FillConditionList can end in MatchConditionEntry, which clears Updating, so it must not run
  // while a caller still holds the flag.
  if (ticked && !Updating) FillConditionList();
}

// Decides in one place whether a condition counts as present, for filling the list, showing
// formats and removing. A waiting removal hides a name only in the collection it came from, so a
// condition of the same name in another region still shows. Names are compared without regard to
// ASCII case here.
bool dlg_TableFormatCell::ConditionShown(const std::string& name) const {
  if (!currentFormat_ || !currentFormat_->HasConditions()) return false;
  const auto& conditions = currentFormat_->GetConditionalFormats();
  if (!conditions->IsIndex(name)) return false;
  for (const Removal& r : removals_)
    if (r.from == conditions && conv::AsciiLower(r.name) == conv::AsciiLower(name)) return false;
  return true;
}

void dlg_TableFormatCell::FillConditionList() {
  ui::ComboBox& conditions = Combo("cboCondition");
  conditions.Clear();
  // "New" goes in first and stays at index 0. MatchConditionEntry and CmdRemoveCondition_Click
  // both fall back to that index.
  conditions.AddItem("New");
  conditions.SetListIndex(0);
  const TablesBackend* engine = Engine();
  // Without a format for the region, or with no table format set in the engine, the list holds
  // "New" alone.
  if (!currentFormat_ || !engine || !engine->IsFormatSet) return;
  for (const auto& condition : *currentFormat_->GetConditionalFormats()) {
    if (ConditionShown(condition->Name())) conditions.AddItem(condition->Name());
  }
  MatchConditionEntry();
}

// For an existing condition the entry controls take over its operation, values and Not state. For
// "New" they keep what was typed, so an existing condition can serve as the start of another one.
void dlg_TableFormatCell::ShowChosenCondition() {
  const TablesBackend* engine = Engine();
  if (!currentFormat_) return;
  if (engine && engine->IsFormatSet && ConditionShown(Combo("cboCondition").Text())) {
    const auto& condition = currentFormat_->GetConditionalFormats()->Item(Combo("cboCondition").Text());
    // The three controls change one after another. Matching after the first would compare a new
    // operation with old values, and could throw the list back to "New" in the middle of the
    // change.
    Updating = true;
    Combo("CboOperation").SetText(condition->Operation);
    Named<ui::TextBox>("TxtValues").SetText(condition->Values);
    Named<ui::CheckBox>("ChkInverseOperation").SetValue(condition->InverseOperation ? 1 : 0);
    Updating = false;
  }
  ShowRegionFormat();
}

// Selects the listed condition that the entry controls describe, or "New" if there is none. This
// depends on condition names being spelt exactly as ConditionText spells them, since the
// comparison is by plain equality.
void dlg_TableFormatCell::MatchConditionEntry() {
  Updating = true;
  ui::ComboBox& conditions = Combo("cboCondition");
  if (conditions.ListCount() > 0) conditions.SetListIndex(0);
  const std::string values = Named<ui::TextBox>("TxtValues").Text();
  const std::string text = ConditionText(Combo("CboOperation").Text(), values, Ticked("ChkInverseOperation"));
  for (int i = 0; i < conditions.ListCount(); ++i)
    if (conditions.List(i) == text) conditions.SetListIndex(i);
  Updating = false;
  ShowRegionFormat();
}

// Loads the sample controls from the region's plain formats, or from those of the chosen condition
// while conditional formatting is ticked. The controls are reset first, so a property without a
// stored entry shows its default and not a leftover from the previous region.
void dlg_TableFormatCell::ShowRegionFormat() {
  ResetSampleControls();
  if (!currentFormat_) return;
  std::shared_ptr<Formats> shown = currentFormat_->GetFormats();
  if (Ticked("chkConditionalFormat") && ConditionShown(Combo("cboCondition").Text()))
    shown = currentFormat_->GetConditionalFormats()->Item(Combo("cboCondition").Text())->FormatsToApply;
  for (const auto& f : *shown) {
    const std::optional<double> number = StoredNumber(f->Value);
    // Converts only what fits 32 bits, as casting a double outside that range is undefined. For
    // example 255 gives 255, while -1, 4294967296 and text that is no number give 0, which stands
    // for no colour.
    const auto colour = [&] { return number && *number > 0 && *number <= 0xFFFFFFFF ? static_cast<std::uint32_t>(*number) : 0u; };
    switch (f->FormatType) {
      case 9:
        if (const std::optional<DecodedFlood> flood = DecodeFlood(f->FloodMax, f->FloodMin)) {
          // The stored flood says whether it runs from the right: Reverse follows it, so the
          // bounds read back as they were entered.
          Named<ui::CheckBox>("chkReverseFlood").SetValue(flood->reverse ? 1 : 0);
          Named<ui::TextBox>("txtFloodMax").SetText(conv::CStr(flood->bounds.to));
          Named<ui::TextBox>("txtFloodMin").SetText(conv::CStr(flood->bounds.from));
          SetSampleColour(CellProperty::FloodColor, colour());
          Named<ui::CheckBox>("chkFlood").SetValue(1);
        } else {
          // A stored flood that cannot be decoded shows as no flood, with the bounds back at 0 to
          // 100.
          Named<ui::CheckBox>("chkFlood").SetValue(0);
          Named<ui::TextBox>("txtFloodMax").SetText("100");
          Named<ui::TextBox>("txtFloodMin").SetText("0");
        }
        break;
      case 2:
        if (number) SetAlignmentPosition(static_cast<int>(*number));
        break;
      case 1:
        if (number) SetTextStyleValue(static_cast<int>(*number));
        break;
      case 7: SetSampleColour(CellProperty::ForeColor, colour()); break;
      case 6: SetSampleColour(CellProperty::BackColor, colour()); break;
      case 13:
      case 14:
      case 15:
      case 16: {
        // The order follows the format types, as the type less 13 is the index: 13 gives chkBold
        // and 16 gives chkStrikeout.
        constexpr const char* kBoxes[] = {"chkBold", "chkItalic", "chkUnderline", "chkStrikeout"};
        bool on = false;
        // CBool throws for text it cannot read as a truth value; the box then stays unticked and
        // the remaining formats still load.
        try {
          on = conv::CBool(f->Value);
        } catch (const std::exception&) {
        }
        Named<ui::CheckBox>(kBoxes[f->FormatType - 13]).SetValue(on ? 1 : 0);
        break;
      }
      default: break;
    }
    // There is one priority box for all the formats, so the last one in the list decides what it
    // shows.
    Named<ui::TextBox>("TxtPriority").SetText(conv::CStr(f->PriorityLevel));
  }
  RefreshSample();
}

void dlg_TableFormatCell::CmdRemoveCondition_Click() {
  // The test also protects the "New" row, which normally names no stored condition and so is not
  // taken off the list.
  if (ConditionShown(Combo("cboCondition").Text())) {
    // Must come before RemoveItem, as the name is read from the selected row. The entry shares
    // ownership of the collection, so it stays valid if another region is chosen before Apply.
    removals_.push_back({currentFormat_->GetConditionalFormats(), Combo("cboCondition").Text()});
    Updating = true;
    Combo("cboCondition").RemoveItem(Combo("cboCondition").ListIndex());
    Combo("cboCondition").SetListIndex(0);
    Updating = false;
  }
  ShowRegionFormat();
}

// Stores one property of the sample for the chosen region. The format type doubles as the grid's
// CellProperty number, so the cast picks the property to read. The flood bounds go along with
// every type, and have their default values when flooding is off.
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
    default: {
      const grid::GridModel& sample = Named<ui::FlexGrid>("fg").Model();
      value = grid::ValueText(sample.Cell(static_cast<CellProperty>(formatType), 0, 0));
    }
  }
  std::string factorKey, levelKey;
  switch (Region()) {
    case kMargins: factorKey = TablesBackend::kMarginsRegion; break;
    case kHeadings: factorKey = TablesBackend::kHeadingsRegion; break;
    case kFactorLevel:
      // Without a valid factor and level there is no place for the format, so this call stores
      // nothing.
      if (!ChosenLevelKeys(factorKey, levelKey)) return;
      break;
    default: break;
  }
  if (Ticked("chkConditionalFormat")) {
    // Each call passes a set holding a single format, so one Apply sends nine such sets under the
    // same condition.
    auto formats = std::make_shared<Formats>();
    formats->Add(value, priority, formatType, flood.floodMax, flood.floodMin);
    engine.AddConditionalFormat(factorKey, levelKey, formats, Combo("CboOperation").Text(),
                                Named<ui::TextBox>("TxtValues").Text(), Ticked("ChkInverseOperation"));
  } else {
    engine.AddFormat(factorKey, levelKey, value, priority, formatType, flood.floodMax, flood.floodMin);
  }
}

bool dlg_TableFormatCell::ApplyToTable() {
  TablesBackend* engine = Engine();
  if (!engine || !Caller) return false;
  // Everything is checked before anything is stored, each with one message.
  FloodEncoding flood;
  if (Ticked("chkFlood")) {
    const std::optional<FloodBounds> bounds = CheckedFloodBounds();
    if (!bounds) return false;
    flood = EncodeFlood(*bounds, Ticked("chkReverseFlood"));
  }
  // The priority is needed whether or not a condition is used, so a bad entry stops Apply for
  // every region and puts the focus back in the box.
  const std::optional<double> priority = ReadTypedNumber(Named<ui::TextBox>("TxtPriority").Text());
  if (!priority) {
    context_.prompts.MessageBox(std::string(kPriorityNotANumberMessage));
    Named<ui::TextBox>("TxtPriority").SetFocus();
    return false;
  }
  if (Ticked("chkConditionalFormat")) {
    const std::string problem = ConditionProblem(Combo("CboOperation").Text(), Named<ui::TextBox>("TxtValues").Text());
    if (!problem.empty()) {
      context_.prompts.MessageBox(problem);
      return false;
    }
  }
  // Removals go before storing. A condition that was removed and then entered again has the same
  // name, and removing it afterwards would delete the new one. The IsIndex test covers a name that
  // is no longer in the collection.
  for (const Removal& r : removals_)
    if (r.from->IsIndex(r.name)) r.from->Remove(r.name);
  // Must be emptied before the region is shown again below, or ConditionShown would still hide a
  // condition that was just stored anew.
  removals_.clear();
  for (std::int32_t formatType : kStoredFormats) StoreCellFormat(formatType, flood, *priority);
  engine->ApplyFormats(Caller->fg());
  // Storing may have given the region its first format, so currentFormat_ is looked up again
  // instead of being kept.
  optMode_Click(Region());
  return true;
}

void dlg_TableFormatCell::cmdResetFormats_Click() {
  TablesBackend* engine = Engine();
  if (!engine || !Caller) return;
  // The waiting removals refer to conditions of the formats being cleared, so they have nothing
  // left to act on.
  removals_.clear();
  engine->ClearFormats();
  engine->DefaultFormat();
  engine->ApplyFormats(Caller->fg());
  optMode_Click(Region());
}

// ---- without an engine ----

dlg_TableFormatCellNoBackend::dlg_TableFormatCellNoBackend(TableWindowContext& context)
    : CellFormatDialogue(kNoEngineForm, context) {}

// Starts with the region that suits the selection. One selected cell, say row 2 to 2 and column 3
// to 3, starts with Overall; rows 2 to 4 start with Selection.
void dlg_TableFormatCellNoBackend::AfterLoad() {
  if (!Caller) return;
  const grid::CellRange selection = Caller->fg().Selection();
  const bool single = selection.row1 == selection.row2 && selection.col1 == selection.col2;
  const int region = single ? kOverall : kSelection;
  Named<ui::OptionButton>("optMode", region).SetValue(true);
  // Called directly, so the range is set even if giving the option its value raises no click.
  optMode_Click(region);
}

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
    // The body begins after the fixed rows and columns. With 13 rows of which 1 is fixed, it is
    // rows 1 to 12; with only the fixed row it is 1 to 0, which RangeValid rejects.
    RangeRow1 = g.FixedRows();
    RangeCol1 = g.FixedCols();
    RangeRow2 = g.Rows() - 1;
    RangeCol2 = g.Cols() - 1;
  }
  ShowRangeFormat();
}

// Also false for the starting values, whose end of -1 lies before their start of 0. The grid's
// size is read at each call, so a range that no longer fits is caught before a cell is touched.
bool dlg_TableFormatCellNoBackend::RangeValid() const {
  if (!Caller) return false;
  const grid::GridModel& g = Caller->fg();
  return RangeRow1 >= 0 && RangeCol1 >= 0 && RangeRow1 <= RangeRow2 && RangeCol1 <= RangeCol2 && RangeRow2 < g.Rows() &&
         RangeCol2 < g.Cols();
}

void dlg_TableFormatCellNoBackend::ShowRangeFormat() {
  ResetSampleControls();
  if (!RangeValid()) return;
  // A range can hold many styles; the controls show that of its top left cell.
  const grid::CellStyle& cell = Caller->fg().Style(RangeRow1, RangeCol1);
  SetSampleColour(CellProperty::FloodColor, cell.floodColor.value_or(0));
  if (cell.floodColor.value_or(0) != 0) {
    // The sign of the percentage carries the direction: -40 ticks Reverse, 40 does not.
    Named<ui::CheckBox>("chkReverseFlood").SetValue(cell.floodPercent.value_or(0) < 0 ? 1 : 0);
    Named<ui::CheckBox>("chkFlood").SetValue(1);
  }
  // A cell without its own alignment shows that of its column. Apply then writes the sample's
  // alignment into the cell itself.
  SetAlignmentPosition(static_cast<int>(cell.alignment.value_or(Caller->fg().ColAlignment(RangeCol1))));
  if (cell.textStyle) SetTextStyleValue(*cell.textStyle);
  SetSampleColour(CellProperty::ForeColor, cell.foreColor.value_or(0));
  SetSampleColour(CellProperty::BackColor, cell.backColor.value_or(0));
  Named<ui::CheckBox>("chkBold").SetValue(cell.bold.value_or(false) ? 1 : 0);
  Named<ui::CheckBox>("chkItalic").SetValue(cell.italic.value_or(false) ? 1 : 0);
  Named<ui::CheckBox>("chkUnderline").SetValue(cell.underline.value_or(false) ? 1 : 0);
  Named<ui::CheckBox>("chkStrikeout").SetValue(cell.strikethru.value_or(false) ? 1 : 0);
  RefreshSample();
}

bool dlg_TableFormatCellNoBackend::ApplyToTable() {
  // With a window but an empty range there is nothing to write, and that counts as success;
  // without a window it is a failure.
  if (!RangeValid()) return Caller != nullptr;
  std::optional<FloodBounds> bounds;
  const bool flood = Ticked("chkFlood");
  // The bounds are read before redrawing is turned off and before the first cell changes, so a bad
  // entry leaves the grid as it was.
  if (flood && !(bounds = CheckedFloodBounds())) return false;
  grid::GridModel& g = Caller->fg();
  const grid::CellStyle& sample = SampleStyle();
  const bool reverse = Ticked("chkReverseFlood");
  g.SetRedraw(false);
  for (std::int32_t r = RangeRow1; r <= RangeRow2; ++r) {
    for (std::int32_t c = RangeCol1; c <= RangeCol2; ++c) {
      // Works on a copy of the cell's style, so properties that this dialogue does not set keep
      // their values.
      grid::CellStyle style = g.Style(r, c);
      // Flooding follows the Flood box and reaches the range only: unticked, it is taken off.
      style.floodColor.reset();
      style.floodPercent.reset();
      if (flood) {
        if (sample.floodColor) style.floodColor = sample.floodColor;
        const std::optional<double> value = grid::ParseNumber(g.DisplayedText(r, c));
        // Rounds to a whole percentage and then limits it: 47.6 becomes 48, and 133.4 becomes 133
        // and then 100. A cell whose text is no number gets 0, so headings or blanks within the
        // range do not stop the loop.
        style.floodPercent = value ? std::clamp(std::nearbyint(FloodPercent(*value, *bounds, reverse)), -100.0, 100.0) : 0.0;
      }
      // The optional values are copied as they are, so a property that is unset in the sample is
      // also cleared in the cell.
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
  // Has to be reached once redrawing is off, so the loop above must not return early.
  g.SetRedraw(true);
  return true;
}

}  // namespace tolvar::tables::window
