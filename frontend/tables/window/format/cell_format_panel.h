#pragma once
// What the two cell format dialogues of the table window share ("Formatting of table cells",
// dlg_TableFormatCell for a table with an engine and dlg_TableFormatCellNoBackend for a table
// read from a file): the frame "Cell formatting" (font styles, colours, alignment, text style,
// flooding), the one-cell sample that previews it, the region frame "Apply", the buttons, the
// check of the flood bounds and the saved control values. Each dialogue is one object for the
// whole run; the table window sets `Caller` and shows it modally, and OK and Cancel unload it.
//
// Colours are the grid's colour numbers; 0 stands for "none" (the grid's own colour), as the
// sample and the stored formats use it.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frontend/tables/window/format/cell_format_rules.h"
#include "platform/grid/grid_types.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::tables::window {

class frmTable;
struct TableWindowContext;

inline constexpr std::string_view kCellFormatCaption = "Formatting of table cells";
inline constexpr int kNarrowCellFormatWidth = 4900;  // twips; with the condition frame 7000
inline constexpr int kWideCellFormatWidth = 7000;

class CellFormatDialogue : public ui::Form {
 public:
  frmTable* Caller = nullptr;

  // The sample cell's look, and its colour of a colour property (0: none).
  const grid::CellStyle& SampleStyle() const;
  std::string SampleText() const;
  std::uint32_t SampleColour(grid::CellProperty property) const;
  // The chosen region (the index of the chosen optMode).
  int Region() const;

  // ---- the formatting panel ----
  ui::Frame* fraFormat = nullptr;
  ui::CheckBox* chkBold = nullptr;
  ui::CheckBox* chkItalic = nullptr;
  ui::CheckBox* chkUnderline = nullptr;
  ui::CheckBox* chkStrikeout = nullptr;
  ui::CommandButton* cmdChangeBackColour = nullptr;
  ui::CommandButton* cmdChangeTextColour = nullptr;
  ui::ComboBox* CboAlignment = nullptr;
  ui::ComboBox* cboStyle = nullptr;
  ui::CheckBox* chkFlood = nullptr;
  ui::Frame* fraFlood = nullptr;
  ui::CommandButton* cmdChangeFloodColour = nullptr;
  ui::TextBox* txtFloodMin = nullptr;
  ui::TextBox* txtFloodMax = nullptr;
  ui::CheckBox* chkReverseFlood = nullptr;
  ui::Frame* FraSample = nullptr;
  ui::FlexGrid* fg = nullptr;
  ui::CommandButton* cmdResetFormats = nullptr;
  ui::Frame* fraApply = nullptr;
  std::vector<ui::OptionButton*> optMode;
  ui::CommandButton* cmdApply = nullptr;
  ui::CommandButton* cmdOK = nullptr;
  ui::CommandButton* cmdCancel = nullptr;
  ui::CommandButton* cmdHelp = nullptr;

 protected:
  CellFormatDialogue(std::string name, TableWindowContext& context);

  // Makes the panel, the sample, the buttons and the region frame with its options; `applyHeight`
  // leaves room in the region frame for a dialogue's own controls.
  void CreatePanel(std::initializer_list<const char*> regions, int applyHeight);

  // A control of the form in `in` (the form itself when null), with its caption or text and its
  // place in twips.
  struct Place {
    int left, top, width, height;
  };
  template <class T>
  T& AddCaptioned(std::string name, std::string_view caption, ui::Container* in, Place at) {
    T& control = Add<T>(std::move(name), ui::kNoIndex, in);
    control.SetCaption(caption);
    control.Move(at.left, at.top, at.width, at.height);
    return control;
  }
  ui::Label& AddLabel(std::string name, std::string_view caption, ui::Container* in, Place at) {
    return AddCaptioned<ui::Label>(std::move(name), caption, in, at);
  }
  ui::CommandButton& AddButton(std::string name, std::string_view caption, ui::Container* in, Place at) {
    return AddCaptioned<ui::CommandButton>(std::move(name), caption, in, at);
  }
  ui::CheckBox& AddCheckBox(std::string name, std::string_view caption, ui::Container* in, Place at) {
    return AddCaptioned<ui::CheckBox>(std::move(name), caption, in, at);
  }
  ui::Frame& AddFrame(std::string name, std::string_view caption, ui::Container* in, Place at) {
    return AddCaptioned<ui::Frame>(std::move(name), caption, in, at);
  }
  ui::ComboBox& AddDropDownList(std::string name, ui::Container* in, Place at);
  ui::TextBox& AddTextBox(std::string name, std::string_view text, std::string_view tip, ui::Container* in, Place at);

  // The dialogue's own parts of the shared handlers.
  virtual void optMode_Click(int index) = 0;
  virtual bool cmdApply_Click() = 0;  // false when nothing was applied (the user was told why)
  virtual void cmdResetFormats_Click() = 0;
  virtual void SaveState() = 0;

  // The sample follows the controls and the three colours.
  void RefreshSample();
  void SetColour(grid::CellProperty property, std::uint32_t colour);
  void ShowSampleFlood() { RefreshSample(); }
  // A new random sample value between the flood bounds, then the sample again.
  void NewSampleValue();
  // Bold, Italic, Underline, Strikeout and Flood cleared, no colours, "General", "Flat",
  // Priority "0" (when there is one), a new sample value.
  void ResetSampleControls();
  void SetTextStyleValue(int value);  // a value the list does not offer leaves it
  void SetAlignmentPosition(int position);
  // The flood bounds as the From and To boxes hold them; nothing, said once, when they fail.
  std::optional<FloodBounds> CheckedFloodBounds();

  // The control values kept between showings, for the worksheet they were saved with.
  void SaveControls(const std::vector<ui::Control*>& controls);
  void RestoreControls(const std::vector<ui::Control*>& controls);

  TableWindowContext& context_;
  ui::TextBox* TxtPriority = nullptr;  // the engine dialogue's priority box (ResetSampleControls)

 private:
  void CreateControls() override;
  virtual void CreateOwnControls() = 0;
  void ChooseColour(grid::CellProperty property);
  void ValidateFloodBound(bool& cancel);

  std::uint32_t backColour_ = 0, textColour_ = 0, floodColour_ = 0;
  std::minstd_rand random_{20261214};
  std::map<std::string, std::string> savedValues_;
  std::optional<std::string> savedWorksheet_;
};

}  // namespace tolvar::tables::window
