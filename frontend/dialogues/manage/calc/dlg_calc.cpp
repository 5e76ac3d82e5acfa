#include "frontend/dialogues/manage/calc/dlg_calc.h"

#include <QEvent>
#include <QLineEdit>
#include <QString>

#include <array>
#include <optional>

#include "frontend/dialogues/manage/calc/calc_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"

namespace tolvar::dialogues::manage {

// Qt's line edit drops its selection when a button or list takes the focus; the calculator's
// buttons replace that selection (an argument a function button selected), so the box keeps it
// while the focus is away.
class SelectionKeeper final : public QObject {
 public:
  explicit SelectionKeeper(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit_) {
      if (event->type() == QEvent::FocusOut && edit_->hasSelectedText())
        kept_ = {edit_->selectionStart(), static_cast<int>(edit_->selectedText().size())};
      else if (event->type() == QEvent::FocusIn)
        kept_.reset();
    }
    return false;
  }
  // The text changed while the box was away: the kept selection no longer fits.
  void Forget() {
    if (!edit_->hasFocus()) kept_.reset();
  }
  // Puts back the selection the box had when it lost the focus.
  void PutBack() {
    if (kept_ && !edit_->hasFocus()) edit_->setSelection(kept_->start, kept_->length);
    kept_.reset();
  }

 private:
  QLineEdit* edit_;
  std::optional<TextSelection> kept_;
};

namespace {

// The help file's topics are not part of the program; each tab's Help opens its contents.
constexpr std::int32_t kHelpContents = 0;

std::u16string Utf16(const std::string& text) { return QString::fromStdString(text).toStdU16String(); }

}  // namespace

void dlg_Calc::WireControls() {
  initialScaleHeight_ = ScaleHeight();
  auto& formula = Named<ui::TextBox>("txtFormula");
  keeper_ = new SelectionKeeper(static_cast<QLineEdit*>(formula.Widget()));

  // Esc applies the formula; only the Cancel button cancels.
  cmdApply->SetCaption("&Apply");
  cmdCancel->SetCancel(false);
  cmdApply->SetCancel(true);

  OnChange("txtFormula", [this] { keeper_->Forget(); });
  formula.OnKeyDown = [this](ui::KeyArgs& key) { FormulaKeyDown(key); };
  OnClick("chkFurther", [this] { ShowFurtherFunctions(); });
  OnClick("chkResult", [this] {
    if (Ticked("chkResult")) RefillResults();
  });
  OnClick("optResult", [this](int) { RefillResults(); });
  OnChange("cboResult", [this] {
    NamedControl("chkResult").SetVisible(!Named<ui::ComboBox>("cboResult").Text().empty());
  });
  OnClick("cboFormula", [this] {
    auto& examples = Named<ui::ComboBox>("cboFormula");
    if (examples.ListIndex() < 0) return;
    Named<ui::TextBox>("txtFormula").SetText(examples.Text());
    examples.SetListIndex(-1);  // so that the same formula can be chosen again
  });
  OnClick("lstDataAvailable", [this] {
    auto& data = Named<ui::ListBox>("lstDataAvailable");
    if (data.ListIndex() < 0) return;
    InsertText(ElementFromListItem(data.Text()));
    data.SetListIndex(-1);  // so that the same element can be inserted again
  });
  for (const std::string_view keys : {"cmddigit", "cmdlogic"})
    OnClick(keys, [this, keys](int index) {
      InsertText(Named<ui::CommandButton>(keys, index).Caption());
      NamedControl("txtFormula").SetFocus();
    });
  for (const std::string_view pad : kCalcFunctionPads)
    OnClick(pad, [this, pad](int index) { InsertFunctionText(std::string(CalcFunctionText(pad, index))); });
  OnClick("cmdSHelp", [this](int) { ShowDialogueHelpTopic(Services().help, Services().helpFolder, kHelpContents); });
}

void dlg_Calc::FillLists() {
  usedResults_.clear();
  RefreshFormulaList();
}

void dlg_Calc::AfterLoad() {
  auto& formula = Named<ui::TextBox>("txtFormula");
  formula.SetSelStart(0);
  formula.SetSelLength(static_cast<int>(Utf16(formula.Text()).size()));
}

void dlg_Calc::ShowFurtherFunctions() {
  const auto& tabs = NamedControl("TabOne1");
  const bool further = Ticked("chkFurther");
  // The outer height follows from the inside, whatever the window's decoration adds.
  const int inside = initialScaleHeight_ + (further ? tabs.Height() + 100 : 0);
  Move(Left(), Top(), Width(), Height() - ScaleHeight() + inside);
}

void dlg_Calc::RefillResults() {
  const bool constant = Ticked("optResult", 0);
  FillElementList(Named<ui::ComboBox>("cboResult"), Worksheet(), constant ? kConstants : kColumns,
                  {.withData = false, .locked = false, .exclude = usedResults_}, {.clearFirst = true, .selectIndex = 0});
}

void dlg_Calc::RefreshFormulaList() {
  if (formulas_.Newest().empty()) return;  // until the first formula, the examples stay
  auto& picker = Named<ui::ComboBox>("cboFormula");
  picker.Clear();
  for (const std::string& formula : formulas_.Entries()) picker.AddItem(formula);
}

void dlg_Calc::InsertText(const std::string& text) {
  keeper_->PutBack();
  Named<ui::TextBox>("txtFormula").SetSelText(text);
}

void dlg_Calc::InsertFunctionText(const std::string& text) {
  keeper_->PutBack();
  auto& formula = Named<ui::TextBox>("txtFormula");
  const int start = formula.SelStart();
  formula.SetSelText(text);
  if (const auto argument = FirstArgument(Utf16(text), start)) SelectInFormula(argument->start, argument->length);
  formula.SetFocus();
}

void dlg_Calc::SelectInFormula(int start, int length) {
  auto& formula = Named<ui::TextBox>("txtFormula");
  formula.SetSelStart(start);
  formula.SetSelLength(length);
}

void dlg_Calc::FormulaKeyDown(ui::KeyArgs& key) {
  if ((key.Shift & ui::kAltMask) == 0) return;
  auto& formula = Named<ui::TextBox>("txtFormula");
  const std::u16string text = Utf16(formula.Text());
  if (key.KeyCode == ui::kKeyRight) {
    if (const auto next = NextArgument(text, formula.SelStart(), formula.SelLength()))
      SelectInFormula(next->start, next->length);
    key.KeyCode = 0;
  } else if (key.KeyCode == ui::kKeyLeft) {
    if (const auto previous = PreviousArgument(text, formula.SelStart())) {
      SelectInFormula(previous->start, previous->length);
      key.KeyCode = 0;
    }
  }
}

bool dlg_Calc::CarryOut(Trigger trigger) {
  const ControlValues values = CurrentValues();
  if (!Dialogue::CarryOut(trigger)) return false;
  const std::string& formula = values.Text("txtFormula");
  if (!formula.empty()) formulas_.Remember(formula);
  // The element that now holds the result joins the data and leaves the result list.
  const std::string& result = values.Text("cboResult");
  if (values.Ticked("chkResult") && !result.empty()) {
    Named<ui::ListBox>("lstDataAvailable").AddItem(result);
    usedResults_ += (usedResults_.empty() ? "" : ", ") + result;
  }
  RefillResults();
  Named<ui::TextBox>("txtFormula").SetText("");
  RefreshFormulaList();
  return true;
}

}  // namespace tolvar::dialogues::manage
