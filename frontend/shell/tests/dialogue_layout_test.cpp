// Every dialogue the program registers, built offscreen over a worksheet: no visible control
// overlaps a visible sibling, no caption is wider than its control, and no control inside a
// frame reaches up into the frame's caption and border. Each dialogue is looked at as it opens
// and again with every check box ticked, since ticking shows the controls that belong to it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/text/catalogue.h"
#include "frontend/dialogues/text/macros/tests/macro_host_recorder.h"
#include "frontend/shell/dialogue_catalogue.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/prompts.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::shell {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::WorksheetWithColumns;

std::string ControlKeyText(const ui::Control& control) {
  return control.Name() + (control.IsArrayMember() ? "(" + std::to_string(control.Index()) + ")" : "");
}

QString PlainCaption(QString text) { return text.remove('&'); }

// The caption of a control that does not fit its control, as a finding; "" when it fits.
std::string CaptionProblem(const ui::Control& control) {
  const QWidget* widget = control.Widget();
  const QFontMetrics metrics = widget->fontMetrics();
  const int width = widget->width();
  int needed = 0;
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    const QString text = PlainCaption(label->text());
    if (text.isEmpty()) return {};
    if (label->wordWrap()) {
      if (label->heightForWidth(width) <= widget->height()) return {};
      return ControlKeyText(control) + ": the caption takes more lines than the label holds";
    }
    needed = metrics.horizontalAdvance(text);
  } else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
    if (static_cast<const QAbstractButton*>(widget)->text().isEmpty()) return {};
    needed = widget->sizeHint().width();
  } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    if (!button->icon().isNull()) return {};
    needed = metrics.horizontalAdvance(PlainCaption(button->text())) + 4;
  } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
    if (frame->title().isEmpty()) return {};
    needed = metrics.horizontalAdvance(PlainCaption(frame->title())) + 8;
  } else {
    return {};
  }
  if (needed <= width) return {};
  return ControlKeyText(control) + ": the caption needs " + std::to_string(needed) + " pixels, the control is " +
         std::to_string(width);
}

// Where a frame's caption and top border run, in the frame's own pixels.
QRect FrameTitleBand(const QGroupBox& frame) {
  QStyleOptionGroupBox option;
  option.initFrom(&frame);
  option.text = frame.title();
  option.lineWidth = 1;
  option.textAlignment = frame.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | (frame.title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
  const QRect border = frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &frame);
  QRect band(0, 0, frame.width(), border.top() + 2);  // the border line and what lies above it
  if (!frame.title().isEmpty())
    band = band.united(frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame));
  return band;
}

// The layout faults of the form as it stands now.
std::vector<std::string> LayoutFindings(const ui::Form& form) {
  std::vector<std::string> findings;
  std::map<const QWidget*, std::vector<const ui::Control*>> byParent;
  for (const ui::Control* control : form.Controls()) {
    const QWidget* widget = control->Widget();
    if (!widget || !widget->isVisibleTo(form.Window())) continue;
    byParent[widget->parentWidget()].push_back(control);
    if (std::string problem = CaptionProblem(*control); !problem.empty()) findings.push_back(std::move(problem));
  }
  for (const auto& [parent, controls] : byParent) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const QRect place = controls[i]->Widget()->geometry();
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        if (place.intersects(controls[j]->Widget()->geometry()))
          findings.push_back(ControlKeyText(*controls[i]) + " overlaps " + ControlKeyText(*controls[j]));
      if (const auto* frame = qobject_cast<const QGroupBox*>(parent); frame && place.intersects(FrameTitleBand(*frame)))
        findings.push_back(ControlKeyText(*controls[i]) + " reaches into the caption or border of its frame");
    }
  }
  return findings;
}

// Ticks every check box the user could tick now, each as the user would, until none is left.
void TickEveryBox(ui::Form& form) {
  for (ui::Control* control : form.Controls()) {
    auto* box = dynamic_cast<ui::CheckBox*>(control);
    if (!box || !box->Widget()->isVisibleTo(form.Window()) || !box->Enabled() || box->Value() != 0) continue;
    box->SetValue(1);
  }
}

class DialogueLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(WorksheetWithColumns({{"Height", 10}, {"", 10}, {"Weight", 10}}), "layout.wor");
  }

  // Opens the form, collects its findings as it opens and with its boxes ticked, and closes it.
  void Walk(ui::Form& form, std::vector<std::string>& findings) {
    // What two dialogues ask on the bench: Import finds no converter there, and Options asks
    // whether the ticked settings apply when it closes.
    if (form.Name() == "dlg_Import") bench.prompts.Answer(ui::Reply::Ok, "Sheetmill program cannot be found");
    form.Load();
    ASSERT_TRUE(form.IsLoaded()) << form.Name();
    for (const std::string& finding : LayoutFindings(form)) findings.push_back(form.Name() + ": " + finding);
    // Join dates tells that no column is free for the dates once "Save dates into" is ticked.
    if (form.Name() == "dlg_JoinDates") bench.prompts.Answer(ui::Reply::Ok, "not enough free columns");
    TickEveryBox(form);
    for (const std::string& finding : LayoutFindings(form)) findings.push_back(form.Name() + ": " + finding);
    if (form.Name() == "dlg_Configuration") bench.prompts.Answer(ui::Reply::No, "Do you want to apply the changes");
    form.Unload();
  }

  DialogueBench bench;
  dialogues::text::testing::RecordingMacroHost macros{bench.Folder() / "macros"};
};

TEST_F(DialogueLayoutTest, NoControlOverlapsAnotherAndEveryCaptionFits) {
  std::vector<std::string> findings;
  int walked = 0;
  for (const std::span<const dialogues::CatalogueEntry> area : DialogueAreas())
    for (const dialogues::CatalogueEntry& entry : area) {
      const std::unique_ptr<ui::Form> form = entry.make(bench.services);
      Walk(*form, findings);
      ++walked;
    }
  for (const dialogues::text::MacroCatalogueEntry& entry : dialogues::text::MacroDialogues()) {
    const std::unique_ptr<ui::Form> form = entry.make(bench.services, macros);
    Walk(*form, findings);
    ++walked;
  }
  EXPECT_GT(walked, 0);

  std::sort(findings.begin(), findings.end());
  findings.erase(std::unique(findings.begin(), findings.end()), findings.end());
  for (const std::string& finding : findings) ADD_FAILURE() << finding;
}

}  // namespace
}  // namespace tolvar::shell
