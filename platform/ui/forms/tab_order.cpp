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

// Fields that stand apart by a gutter at least this wide, their columns starting within a row of
// each other, are read one column after the other.
constexpr int kGutterPixels = 12;
constexpr int kRowPixels = 30;

using Parts = std::vector<std::vector<TabPlaced>>;

// The items cut along one axis where their extents leave a gap at least `gutter` wide.
Parts Cut(const std::vector<TabPlaced>& items, bool columns, int gutter) {
  const auto start = [columns](const TabPlaced& p) { return columns ? p.at.left() : p.at.top(); };
  const auto end = [columns](const TabPlaced& p) { return columns ? p.at.right() + 1 : p.at.bottom() + 1; };
  std::vector<TabPlaced> sorted = items;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const TabPlaced& a, const TabPlaced& b) { return start(a) < start(b); });
  Parts parts(1);
  int partEnd = end(sorted.front());
  for (const TabPlaced& p : sorted) {
    if (!parts.back().empty() && start(p) >= partEnd + gutter) parts.emplace_back();
    parts.back().push_back(p);
    partEnd = std::max(partEnd, end(p));
  }
  return parts;
}

// The columns the items stand in: set apart by gutters, each starting within a row of the
// others; none when they stand in one.
Parts ColumnsOf(const std::vector<TabPlaced>& items) {
  if (items.empty()) return {};
  Parts columns = Cut(items, true, kGutterPixels);
  const auto topOf = [](const std::vector<TabPlaced>& part) {
    int top = part.front().at.top();
    for (const TabPlaced& p : part) top = std::min(top, p.at.top());
    return top;
  };
  const auto [first, last] = std::minmax_element(columns.begin(), columns.end(),
                                                 [&](const auto& a, const auto& b) { return topOf(a) < topOf(b); });
  if (columns.size() < 2 || topOf(*last) - topOf(*first) > kRowPixels) return {};
  return columns;
}

std::vector<TabPlaced> Joined(const std::vector<TabPlaced>& a, const std::vector<TabPlaced>& b) {
  std::vector<TabPlaced> joined = a;
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

// The form's own fields, and a page's, in reading order: fields that stand in columns (set apart
// by a gutter no field crosses, starting side by side) are read column by column, each to its
// end; rows that a field across the columns divides off are read one after the other; within a
// column, row by row.
std::vector<TabPlaced> InBlocks(const std::vector<TabPlaced>& items) {
  if (items.size() < 2) return items;
  Parts blocks = ColumnsOf(items);
  if (blocks.empty()) {
    const Parts rows = Cut(items, false, 0);
    if (rows.size() < 2) return Banded(items, false);
    // Rows that go on in the same columns are read as one block.
    blocks.push_back(rows.front());
    for (std::size_t row = 1; row < rows.size(); ++row) {
      std::vector<TabPlaced> joined = Joined(blocks.back(), rows[row]);
      if (!ColumnsOf(blocks.back()).empty() && !ColumnsOf(joined).empty()) blocks.back() = std::move(joined);
      else blocks.push_back(rows[row]);
    }
  }
  std::vector<TabPlaced> ordered;
  for (const std::vector<TabPlaced>& block : blocks) {
    const std::vector<TabPlaced> read = InBlocks(block);
    ordered.insert(ordered.end(), read.begin(), read.end());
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
  if (!inFrame) {
    // Page by page; on each, block by block.
    std::stable_sort(items.begin(), items.end(), [](const TabPlaced& a, const TabPlaced& b) { return a.page < b.page; });
    ordered.clear();
    for (auto first = items.begin(); first != items.end();) {
      const auto last = std::find_if(first, items.end(), [&](const TabPlaced& p) { return p.page != first->page; });
      std::vector<TabPlaced> page = InBlocks(std::vector<TabPlaced>(first, last));
      ordered.insert(ordered.end(), page.begin(), page.end());
      first = last;
    }
  } else {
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
    // A tab container is chained by its tab bar: chained itself, Qt would take the fields on its
    // pages for its own and move what follows in the chain behind the last of them, so that Tab
    // went round one page and never on to what follows it.
    if (control->Kind() == ControlKind::TabContainer && w->focusProxy()) w = w->focusProxy();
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
