#include "platform/ui/forms/tab_order.h"

#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <map>

#include "platform/ui/control.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/form.h"

namespace tolvar::ui {
namespace {

bool HoldsControls(const Control& control) {
  return control.Kind() == ControlKind::Frame || control.Kind() == ControlKind::TabContainer;
}

// The control whose widget holds `control` (a frame or a tab container); null at the form's level.
const Control* HolderOf(const Control& control, const std::map<const QWidget*, const Control*>& holders) {
  for (const QWidget* w = control.Widget() ? control.Widget()->parentWidget() : nullptr; w; w = w->parentWidget())
    if (const auto found = holders.find(w); found != holders.end()) return found->second;
  return nullptr;
}

struct TabPlaced {
  Control* control;
  int page;  // the page of a tab container; 0 elsewhere
  QRect at;  // in the window's coordinates
};

int PageOf(const Control& control, const Control* holder) {
  const auto* tabs = holder ? qobject_cast<const QTabWidget*>(holder->Widget()) : nullptr;
  if (!tabs) return 0;
  for (int page = 0; page < tabs->count(); ++page)
    if (tabs->widget(page)->isAncestorOf(control.Widget())) return page;
  return 0;
}

// Bands along one axis: a control starts a new band where it begins beyond the band's end (rows:
// at or beyond; columns: only past a gap); each band in order along the other axis.
std::vector<TabPlaced> Banded(std::vector<TabPlaced> items, bool columns) {
  const auto start = [columns](const TabPlaced& p) { return columns ? p.at.left() : p.at.top(); };
  const auto end = [columns](const TabPlaced& p) { return columns ? p.at.right() + 1 : p.at.bottom() + 1; };
  const auto across = [columns](const TabPlaced& p) { return columns ? p.at.top() : p.at.left(); };
  std::stable_sort(items.begin(), items.end(), [&](const TabPlaced& a, const TabPlaced& b) {
    return a.page != b.page ? a.page < b.page : start(a) < start(b);
  });
  std::vector<TabPlaced> ordered;
  std::size_t first = 0;
  while (first < items.size()) {
    std::size_t last = first + 1;
    int bandEnd = end(items[first]);
    while (last < items.size() && items[last].page == items[first].page &&
           (columns ? start(items[last]) <= bandEnd : start(items[last]) < bandEnd)) {
      bandEnd = std::max(bandEnd, end(items[last]));
      ++last;
    }
    std::vector<TabPlaced> band(items.begin() + static_cast<std::ptrdiff_t>(first),
                                items.begin() + static_cast<std::ptrdiff_t>(last));
    std::stable_sort(band.begin(), band.end(), [&](const TabPlaced& a, const TabPlaced& b) {
      return across(a) != across(b) ? across(a) < across(b) : start(a) < start(b);
    });
    ordered.insert(ordered.end(), band.begin(), band.end());
    first = last;
  }
  return ordered;
}

void AppendInReadingOrder(std::vector<Control*>& out, const Control* holder,
                          const std::map<const Control*, std::vector<Control*>>& held, const QWidget* window) {
  const auto children = held.find(holder);
  if (children == held.end()) return;
  std::vector<TabPlaced> items;
  for (Control* control : children->second) {
    const QWidget* w = control->Widget();
    items.push_back({control, PageOf(*control, holder), QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
  }
  // Inside a frame, fields that stand in columns with a gap between them are read column by column.
  const bool inFrame = holder && holder->Kind() == ControlKind::Frame;
  const std::vector<TabPlaced> asColumns = Banded(items, true);
  std::vector<TabPlaced> ordered = Banded(items, false);
  if (inFrame) {
    std::size_t bands = 0;
    int bandEnd = -1;
    std::vector<TabPlaced> byLeft = items;
    std::sort(byLeft.begin(), byLeft.end(), [](const TabPlaced& a, const TabPlaced& b) { return a.at.left() < b.at.left(); });
    for (const TabPlaced& p : byLeft) {
      if (p.at.left() > bandEnd) ++bands;
      bandEnd = std::max(bandEnd, p.at.right() + 1);
    }
    if (bands > 1) ordered = asColumns;
  }
  for (const TabPlaced& p : ordered) {
    if (HoldsControls(*p.control)) {
      if (p.control->Kind() == ControlKind::TabContainer) out.push_back(p.control);
      AppendInReadingOrder(out, p.control, held, window);
    } else {
      out.push_back(p.control);
    }
  }
}

}  // namespace

std::vector<Control*> TabOrderOf(const Form& form, std::span<Control* const> last) {
  const std::vector<Control*> controls = form.Controls();
  std::map<const QWidget*, const Control*> holders;
  for (const Control* control : controls)
    if (HoldsControls(*control) && control->Widget()) holders.emplace(control->Widget(), control);
  std::map<const Control*, std::vector<Control*>> held;
  const QWidget* window = nullptr;
  for (Control* control : controls) {
    if (!control->Widget() || control->Kind() == ControlKind::Label ||
        std::find(last.begin(), last.end(), control) != last.end())
      continue;
    if (!window) window = control->Widget()->window();
    held[HolderOf(*control, holders)].push_back(control);
  }
  std::vector<Control*> order;
  if (window) AppendInReadingOrder(order, nullptr, held, window);
  for (Control* control : last)
    if (control) order.push_back(control);
  return order;
}

void ChainTabOrder(std::span<Control* const> order) {
  QWidget* previous = nullptr;
  for (Control* control : order) {
    QWidget* w = control->Widget();
    if (!w) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

void KeepOneStopPerOptionGroup(const Form& form) {
  std::vector<const QWidget*> done;
  for (Control* control : form.Controls()) {
    auto* option = dynamic_cast<OptionButton*>(control);
    if (!option || !option->Widget()) continue;
    const QWidget* group = option->Widget()->parentWidget();
    if (std::find(done.begin(), done.end(), group) != done.end()) continue;
    done.push_back(group);
    const std::vector<OptionButton*> members = form.OptionGroupOf(*option);
    OptionButton* stop = nullptr;
    for (OptionButton* member : members)
      if (member->Value() && member->Enabled() && member->Showing()) stop = member;
    for (OptionButton* member : members)
      if (!stop && member->Enabled() && member->Showing()) stop = member;
    for (OptionButton* member : members) member->Widget()->setFocusPolicy(member == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

Control* FirstTabStop(std::span<Control* const> order) {
  for (Control* control : order) {
    const QWidget* w = control->Widget();
    if (w && (w->focusPolicy() & Qt::TabFocus) && control->Enabled() && control->Showing() &&
        control->Kind() != ControlKind::TabContainer)
      return control;
  }
  return nullptr;
}

}  // namespace tolvar::ui
