/*
 * Examines a form's widgets as laid out and describes in text what a person would see as wrong: a
 * window outside its screen or main window, a caption too big for its control, or controls that
 * overlap each other or their frame's title. An empty string stands for no finding, and
 * LayoutFindings collects the rest into one list. Placement is judged only for a shown form; the
 * other checks take the controls that would be visible if it were shown. Two further helpers tick
 * a form's check boxes and list the controls the Tab key reaches, in order.
 */
#include "platform/ui/forms/testing/layout_check.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <map>

#include "platform/ui/controls_buttons.h"

namespace tolvar::ui::test {
namespace {

std::string ControlKeyText(const Control& control) {
  return control.Name() + (control.IsArrayMember() ? "(" + std::to_string(control.Index()) + ")" : "");
}

// The ampersand marks the access key and takes no room on screen, so "&Help" is measured as
// "Help".
QString PlainCaption(QString text) { return text.remove('&'); }

// The caption of a control that does not fit its control, as a finding; "" when it fits.
std::string CaptionProblem(const Control& control) {
  const QWidget* widget = control.Widget();
  const QFontMetrics metrics = widget->fontMetrics();
  const int width = widget->width();
  int needed = 0;
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    const QString text = PlainCaption(label->text());
    if (text.isEmpty()) return {};
    if (label->wordWrap()) {
      // A wrapped caption can always break to the width, so its height at that width decides.
      if (label->heightForWidth(width) <= widget->height()) return {};
      return ControlKeyText(control) + ": the caption takes more lines than the label holds";
    }
    needed = metrics.horizontalAdvance(text);
  } else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
    if (static_cast<const QAbstractButton*>(widget)->text().isEmpty()) return {};
    // The size hint counts the box or circle and its gap as well as the text, which the text's
    // width alone would miss.
    needed = widget->sizeHint().width();
  } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    // A button with an icon is not judged by its text.
    if (!button->icon().isNull()) return {};
    // The 4 pixels leave room at the sides: a text 60 pixels wide needs 64, so a button of 63 is
    // reported and one of 64 fits.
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
  // The option is filled by hand because QGroupBox keeps its own initStyleOption protected; the
  // style then answers where it would draw the parts of this frame.
  QStyleOptionGroupBox option;
  option.initFrom(&frame);
  option.text = frame.title();
  option.lineWidth = 1;
  option.textAlignment = frame.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | (frame.title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
  const QRect border = frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &frame);
  // With the border's top at 8 the band is 10 high and covers rows 0 to 9, the border line and one
  // row below it.
  QRect band(0, 0, frame.width(), border.top() + 2);  // the border line and what lies above it
  // The caption can reach lower than the border line, so its own rectangle is joined to the band.
  if (!frame.title().isEmpty())
    band = band.united(frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame));
  return band;
}

std::string RectText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

}  // namespace

std::string PlacementFinding(const Form& form) {
  QWidget* inner = form.Window();
  if (!inner || !form.IsShown()) return {};
  const QWidget* outer = inner->isWindow() ? inner : inner->parentWidget();  // an MDI child's window
  if (!outer) return {};
  const QRect frame = outer->frameGeometry();
  // A top-level window's frame is in screen coordinates, so it is compared with a screen; an inner
  // window's frame is in its parent's coordinates and is compared with the parent's area further
  // down.
  if (outer->isWindow()) {
    // screenAt gives null when the window's centre lies on no screen; the primary screen is then
    // the measure, so a window placed far outside is still reported.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // A window larger than the screen cannot lie inside it: that is its size, not its place.
    if (!screen || screen->availableGeometry().contains(frame) || frame.width() > screen->availableGeometry().width() ||
        frame.height() > screen->availableGeometry().height())
      return {};
    return "the window at " + RectText(frame) + " is not inside the screen's " + RectText(screen->availableGeometry());
  }
  const QWidget* area = outer->parentWidget();
  if (!area || area->rect().contains(frame)) return {};
  return "the window at " + RectText(frame) + " is not inside the main window's inner area " + RectText(area->rect());
}

std::vector<std::string> LayoutFindings(const Form& form) {
  std::vector<std::string> findings;
  if (std::string placement = PlacementFinding(form); !placement.empty()) findings.push_back(std::move(placement));
  // Widget geometry is relative to the parent, so only controls with the same parent can be
  // compared. The grouping also keeps a frame from being reported as overlapping the controls
  // inside it.
  std::map<const QWidget*, std::vector<const Control*>> byParent;
  for (const Control* control : form.Controls()) {
    const QWidget* widget = control->Widget();
    // isVisibleTo asks whether the widget would show if the form did, so a form that was loaded
    // but not shown can be checked too.
    if (!widget || !widget->isVisibleTo(form.Window())) continue;
    byParent[widget->parentWidget()].push_back(control);
    if (std::string problem = CaptionProblem(*control); !problem.empty()) findings.push_back(std::move(problem));
  }
  for (const auto& [parent, controls] : byParent) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const QRect place = controls[i]->Widget()->geometry();
      // A label set round the box it brackets ("(s=      )") holds that box.
      const auto brackets = [](const Control* label, const Control* box) {
        return label->Widget()->property("brackets").value<QObject*>() == box->Widget();
      };
      // Starting at i + 1 takes each pair once. Controls that only touch do not intersect: one at
      // x 0 with width 50 and one at x 50 pass. Either of the two may be the bracketing label, so
      // both orders are tried.
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        if (place.intersects(controls[j]->Widget()->geometry()) && !brackets(controls[i], controls[j]) &&
            !brackets(controls[j], controls[i]))
          findings.push_back(ControlKeyText(*controls[i]) + " overlaps " + ControlKeyText(*controls[j]));
      // A child's geometry is in the frame's own pixels, the same as the band, so the two can be
      // compared directly.
      if (const auto* frame = qobject_cast<const QGroupBox*>(parent); frame && place.intersects(FrameTitleBand(*frame)))
        findings.push_back(ControlKeyText(*controls[i]) + " reaches into the caption or border of its frame");
    }
  }
  return findings;
}

// Ticks every check box the user could tick now, each as the user would, until none is left.
void TickEveryBox(Form& form) {
  for (Control* control : form.Controls()) {
    auto* box = dynamic_cast<CheckBox*>(control);
    // The state is read as the loop reaches each box, so one that an earlier tick has just enabled
    // is ticked as well. A box with any value other than 0 is left alone.
    if (!box || !box->Widget()->isVisibleTo(form.Window()) || !box->Enabled() || box->Value() != 0) continue;
    box->SetValue(1);
  }
}

std::vector<Control*> TabStops(const Form& form) {
  std::map<const QWidget*, Control*> byWidget;
  for (Control* control : form.Controls())
    if (control->Widget()) byWidget[control->Widget()] = control;
  // Focus may sit on a widget inside a control, so the search climbs the parents to the nearest
  // widget that belongs to a control.
  const auto controlOf = [&](const QWidget* w) -> Control* {
    for (; w; w = w->parentWidget())
      if (const auto found = byWidget.find(w); found != byWidget.end()) return found->second;
    return nullptr;
  };
  std::vector<Control*> stops;
  Control* first = form.ActiveControl();
  // The walk needs a starting point: without an active control the result is empty.
  if (!first || !first->Widget()) return stops;
  stops.push_back(first);
  const QWidget* window = first->Widget()->window();
  // Qt's focus chain is a ring, so coming back to the first widget ends the walk.
  for (QWidget* w = first->Widget()->nextInFocusChain(); w && w != first->Widget(); w = w->nextInFocusChain()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled()) continue;
    Control* control = controlOf(w);
    // Neighbouring widgets of one control count as a single stop.
    if (!control || control == stops.back()) continue;
    if (std::find(stops.begin(), stops.end(), control) != stops.end()) break;  // once round
    stops.push_back(control);
  }
  return stops;
}

}  // namespace tolvar::ui::test
