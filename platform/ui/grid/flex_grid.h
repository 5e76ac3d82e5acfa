#pragma once
// The grid control of the forms: a named control over FlexGridView. Its state (counts, texts,
// formats, cursor, selection, scrolling) lives in a headless grid::GridModel, the control's
// own or one shared with a window's model, so window logic reads and writes the model without
// widgets and the control draws whatever the model holds:
//
//   flgGrid = &Add<ui::FlexGrid>("flgGrid", 3);
//   flgGrid->SetModel(&worksheet.Grid(3));
//   flgGrid->OnBeforeEdit = [this](std::int32_t row, std::int32_t col, bool& cancel) { ... };
//
// Events: OnEnterCell when the cursor moves to another cell (by the user or by code);
// OnBeforeEdit(row, col, cancel) before the editor opens; the control's OnKeyDown for keys
// while no editor is open (KeyCode 0 consumes the key); OnKeyDownEdit(row, col, args) for keys
// in the editor; OnValidateEdit(row, col, cancel) before the editor's text goes into the cell
// (FlexGridView says what a cancel does).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/grid/grid_model.h"
#include "platform/ui/control.h"
#include "platform/ui/grid/flex_grid_view.h"

namespace tolvar::ui {

class FlexGrid final : public Control {
 public:
  explicit FlexGrid(const ControlSite& site);
  ~FlexGrid() override;

  // The grid's state. SetModel shares an outside model; nullptr goes back to the control's own,
  // as does the control when the outside model is destroyed first.
  tolvar::grid::GridModel& Model() const { return view_->Grid(); }
  void SetModel(tolvar::grid::GridModel* model);

  // Scrolling with the window's real size: ShowCell scrolls only when the cell is not already
  // wholly visible.
  void ShowCell(std::int32_t row, std::int32_t col) { view_->ShowCell(row, col); }
  std::int32_t BottomRow() const { return view_->BottomRow(); }
  std::int32_t RightCol() const { return view_->RightCol(); }
  bool RowIsVisible(std::int32_t row) const { return view_->RowIsVisible(row); }
  bool ColIsVisible(std::int32_t col) const { return view_->ColIsVisible(col); }

  // The cell editor.
  bool IsEditing() const { return view_->IsEditing(); }
  bool EditCell() { return view_->EditCell(); }
  bool FinishEditing(bool commit = true) { return view_->FinishEditing(commit); }
  std::string EditText() const { return view_->EditText(); }
  void SetEditText(std::string_view text) { view_->SetEditText(text); }
  int EditSelStart() const { return view_->EditSelStart(); }
  void SetEditSelStart(int start) { view_->SetEditSelStart(start); }
  int EditSelLength() const { return view_->EditSelLength(); }
  void SetEditSelLength(int length) { view_->SetEditSelLength(length); }
  std::string EditSelText() const { return view_->EditSelText(); }
  void SetEditSelText(std::string_view text) { view_->SetEditSelText(text); }

  // The grid's font and text colour (ForeColor, a COLORREF); the model's font size and name
  // apply as well.
  void SetFont(double size, std::string_view name, bool bold, bool italic);
  std::string FontName() const;
  double FontSize() const;
  bool FontBold() const;
  bool FontItalic() const;
  void SetForeColor(tolvar::grid::Colorref colour);
  std::optional<tolvar::grid::Colorref> ForeColor() const { return foreColor_; }

  // An outline tree in the model's OutlineCol (FlexGridView::SetOutlineButtons); the control's
  // OnClick then follows each click that made a cell current.
  void SetOutlineButtons(bool shown) { view_->SetOutlineButtons(shown); }

  grid::FlexGridView& View() const { return *view_; }

  std::function<void()> OnEnterCell;
  std::function<void(std::int32_t row, std::int32_t col, bool& cancel)> OnBeforeEdit;
  std::function<void(std::int32_t row, std::int32_t col, KeyArgs& args)> OnKeyDownEdit;
  std::function<void(std::int32_t row, std::int32_t col, bool& cancel)> OnValidateEdit;

 private:
  void Dispatch(bool fromUser, const std::function<void()>& event);

  grid::FlexGridView* view_;
  std::optional<tolvar::grid::Colorref> foreColor_;
};

}  // namespace tolvar::ui
