/*
 * Builds the grid widget and ties it to the control's events and look settings. Each widget
 * callback tests the matching handler when it fires and runs it through Dispatch, so handlers may
 * be assigned or replaced after construction. The look setters copy the view's current look,
 * change it and hand it back whole, so the untouched parts survive.
 */
#include "platform/ui/grid/flex_grid.h"

#include "platform/ui/form.h"

namespace tolvar::ui {

FlexGrid::FlexGrid(const ControlSite& site)
    : Control(site, ControlKind::Grid, new grid::FlexGridView(site.parent)),
      view_(static_cast<grid::FlexGridView*>(Widget())) {
  view_->onEnterCell = [this](bool fromUser) {
    if (OnEnterCell) Dispatch(fromUser, [this] { OnEnterCell(); });
  };
  view_->onClick = [this] {
    if (OnClick) Dispatch(true, [this] { OnClick(); });
  };
  // cancel is captured by reference, so the handler's answer reaches the view, which reads it as
  // soon as this callback returns.
  view_->onBeforeEdit = [this](std::int32_t row, std::int32_t col, bool& cancel) {
    if (OnBeforeEdit) Dispatch(true, [&] { OnBeforeEdit(row, col, cancel); });
  };
  view_->onKeyDownEdit = [this](std::int32_t row, std::int32_t col, KeyArgs& args) {
    if (OnKeyDownEdit) Dispatch(true, [&] { OnKeyDownEdit(row, col, args); });
  };
  view_->onValidateEdit = [this](std::int32_t row, std::int32_t col, bool& cancel) {
    if (OnValidateEdit) Dispatch(true, [&] { OnValidateEdit(row, col, cancel); });
  };
}

FlexGrid::~FlexGrid() {
  // The window may outlive the control for a moment (deferred deletion): it must not call back.
  if (view_ && Widget()) {
    view_->onEnterCell = nullptr;
    view_->onClick = nullptr;
    view_->onBeforeEdit = nullptr;
    view_->onKeyDownEdit = nullptr;
    view_->onValidateEdit = nullptr;
  }
}

void FlexGrid::SetModel(tolvar::grid::GridModel* model) {
  if (!Widget()) return;
  if (model)
    view_->SetGrid(*model);
  else
    view_->UseOwnGrid();
}

void FlexGrid::Dispatch(bool fromUser, const std::function<void()>& event) {
  if (fromUser)
    RaiseFromUser(event);
  else
    Raise(event);
}

void FlexGrid::SetFont(double size, std::string_view name, bool bold, bool italic) {
  grid::GridLook look = view_->Look();
  // A size of zero or less, or an empty name, keeps the present one, while bold and italic are
  // overwritten on each call.
  if (size > 0) look.font.setPointSizeF(size);
  if (!name.empty()) look.font.setFamily(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  look.font.setBold(bold);
  look.font.setItalic(italic);
  // Size and name go to the model too, because the view builds its cell font from both the model
  // and the look.
  if (size > 0) Model().SetFontSize(size);
  if (!name.empty()) Model().SetFontName(name);
  view_->SetLook(look);
}

std::string FlexGrid::FontName() const { return view_->Look().font.family().toStdString(); }
double FlexGrid::FontSize() const { return view_->Look().font.pointSizeF(); }
bool FlexGrid::FontBold() const { return view_->Look().font.bold(); }
bool FlexGrid::FontItalic() const { return view_->Look().font.italic(); }

void FlexGrid::SetForeColor(tolvar::grid::Colorref colour) {
  // Kept as given, so ForeColor() returns this very value and stays empty until the first call.
  foreColor_ = colour;
  grid::GridLook look = view_->Look();
  look.foreColor = grid::ToQColor(colour);
  view_->SetLook(look);
}

}  // namespace tolvar::ui
