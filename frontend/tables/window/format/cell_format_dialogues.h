#pragma once
// Format > Cells... of the table window. With an engine, dlg_TableFormatCell gives one region of
// the table (the whole table, the margins, one level of one factor, the headings) its formats in
// the engine's format model, optionally under a condition on the cell's value, and lets the
// engine format the grid anew. Without one (a table read from a file), dlg_TableFormatCellNoBackend
// writes the formats straight into the grid: the whole body or the selected cells.
//
// Nothing reaches the table before Apply or OK, and what a condition compares with is checked
// when it is entered: one message, and nothing stored. Remove Condition takes effect with the
// next Apply (or OK), so Cancel keeps it. Reset returns the table to its default formats at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/tables/window/format/cell_format_panel.h"

namespace tolvar::tables {
class GeneralFormat;
class ConditionalFormats;
class TablesBackend;
}  // namespace tolvar::tables

namespace tolvar::ui {
class ComboBox;
}

namespace tolvar::tables::window {

class dlg_TableFormatCell final : public CellFormatDialogue {
 public:
  explicit dlg_TableFormatCell(TableWindowContext& context);

  enum : int { kOverall = 0, kMargins = 1, kFactorLevel = 2, kHeadings = 3 };  // the regions (optMode)

  // The format of the chosen region as the engine holds it (its own object), or none.
  const std::shared_ptr<GeneralFormat>& CurrentFormat() const { return currentFormat_; }

 private:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  void optMode_Click(int index) override;
  bool ApplyToTable() override;
  void cmdResetFormats_Click() override;

  TablesBackend* Engine() const;
  ui::ComboBox& Combo(std::string_view name) const;
  void FillLevelList();
  void CboLevel_Click();
  void chkConditionalFormat_Click();
  void FillConditionList();
  void ShowChosenCondition();
  void MatchConditionEntry();
  void ShowRegionFormat();
  void CmdRemoveCondition_Click();
  // The chosen factor's and level's keys when the engine holds them.
  bool ChosenLevelKeys(std::string& factorKey, std::string& levelKey) const;
  std::shared_ptr<GeneralFormat> ChosenLevelFormat() const;
  // A condition of the region's format by name, unless its removal waits for Apply.
  bool ConditionShown(const std::string& name) const;
  void StoreCellFormat(std::int32_t formatType, const FloodEncoding& flood, double priority);

  std::string ListedFactor;
  bool Updating = false;
  std::shared_ptr<GeneralFormat> currentFormat_;
  // Conditions removed in the dialogue, taken out of the engine's model by the next Apply.
  struct Removal {
    std::shared_ptr<ConditionalFormats> from;
    std::string name;
  };
  std::vector<Removal> removals_;
};

class dlg_TableFormatCellNoBackend final : public CellFormatDialogue {
 public:
  explicit dlg_TableFormatCellNoBackend(TableWindowContext& context);

  enum : int { kOverall = 0, kSelection = 1 };  // the regions (optMode)

  std::int32_t RangeRow1 = 0, RangeCol1 = 0, RangeRow2 = -1, RangeCol2 = -1;

 private:
  void AfterLoad() override;
  void optMode_Click(int index) override;
  bool ApplyToTable() override;
  void cmdResetFormats_Click() override { ShowRangeFormat(); }
  void ShowRangeFormat();
  bool RangeValid() const;
};

}  // namespace tolvar::tables::window
