/*
 * Wraps Qt's tab widget and tree widget as a tab container and a flat list of rows. The tab
 * container keeps pages_ in step with the widget's tabs, so one index serves both. Changes by code
 * run with the widget's signals blocked; SetCurrTab then raises OnClick itself, while the other
 * changes stay silent. The list view keeps no rows of its own and reads them back from the tree.
 */
#include "platform/ui/controls_views.h"

#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include <stdexcept>

#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/twips.h"

namespace tolvar::ui {

// Presents a page's widget as a container for controls. It does not own the widget: addTab hands
// that to the tab widget.
class TabContainer::TabPage final : public Container {
 public:
  explicit TabPage(QWidget* widget) : widget_(widget) {}
  QWidget* ContentWidget() const override { return widget_; }

 private:
  QWidget* widget_;
};

TabContainer::TabContainer(const ControlSite& site)
    : Control(site, ControlKind::TabContainer, new QTabWidget(site.parent)), tabs_(static_cast<QTabWidget*>(Widget())) {
  QObject::connect(tabs_, &QTabWidget::currentChanged, Context(), [this] { RaiseFromUser(OnClick); });
}

// Defined here because destroying pages_ needs the complete TabPage, which the header only
// declares.
TabContainer::~TabContainer() = default;

void TabContainer::SetTabCaptions(std::string_view captions) {
  std::size_t start = 0;
  // With <= a bar at the end still yields a last, empty caption: for "A|" start becomes 2, equal
  // to the size, and a second tab is added.
  while (start <= captions.size()) {
    const std::size_t bar = captions.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? captions.size() : bar;
    AddTab(captions.substr(start, end - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
}

Container& TabContainer::AddTab(std::string_view caption) {
  auto* page = new QWidget;
  {
    const QSignalBlocker quiet(tabs_);  // the first page becomes current by itself
    tabs_->addTab(page, ToQt(caption));
  }
  // Held by pointer, so a reference returned earlier stays valid when the vector grows.
  pages_.push_back(std::make_unique<TabPage>(page));
  return *pages_.back();
}

int TabContainer::Tabs() const { return tabs_->count(); }

Container& TabContainer::Page(int tab) {
  if (tab < 0 || tab >= static_cast<int>(pages_.size()))
    throw std::out_of_range("Tab container " + Name() + ": no tab " + std::to_string(tab));
  return *pages_[static_cast<std::size_t>(tab)];
}

std::string TabContainer::TabCaption(int tab) const { return tabs_->tabText(tab).toStdString(); }
int TabContainer::CurrTab() const { return tabs_->currentIndex(); }

void TabContainer::SetCurrTab(int tab) {
  if (tab < 0 || tab >= tabs_->count())
    throw std::out_of_range("Tab container " + Name() + ": no tab " + std::to_string(tab));
  if (tab == tabs_->currentIndex()) return;
  {
    // Only the tab widget's own signal is held back, so the page still switches and OnClick is
    // raised once, below.
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(tab);
  }
  Raise(OnClick);
}

bool TabContainer::TabEnabled(int tab) const { return tabs_->isTabEnabled(tab); }

void TabContainer::SetTabEnabled(int tab, bool enabled) {
  if (tab < 0 || tab >= tabs_->count())
    throw std::out_of_range("Tab container " + Name() + ": no tab " + std::to_string(tab));
  if (tabs_->isTabEnabled(tab) == enabled) return;
  const QSignalBlocker quiet(tabs_);  // a rule's change, not the user's choice
  // Done before the tab is disabled, since Qt would otherwise move to another enabled tab of its
  // own choice.
  if (!enabled && tab == tabs_->currentIndex() && tab != 0) tabs_->setCurrentIndex(0);
  tabs_->setTabEnabled(tab, enabled);
}

ListView::ListView(const ControlSite& site)
    : Control(site, ControlKind::ListView, new QTreeWidget(site.parent)), tree_(static_cast<QTreeWidget*>(Widget())) {
  // Without root decoration the top-level items look like plain rows, with no room kept for
  // expanders.
  tree_->setRootIsDecorated(false);
  tree_->setColumnCount(0);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(tree_, &QTreeWidget::itemClicked, Context(), [this] { RaiseFromUser(OnClick); });
  QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, Context(), [this] { RaiseFromUser(OnDblClick); });
}

void ListView::AddColumn(std::string_view heading, int widthTwips) {
  const int column = tree_->columnCount();
  // The column must exist before its heading and width can be set; its index is the old count.
  tree_->setColumnCount(column + 1);
  tree_->headerItem()->setText(column, ToQt(heading));
  tree_->setColumnWidth(column, TwipsToPixels(widthTwips));
}

int ListView::ColumnCount() const { return tree_->columnCount(); }

std::string ListView::ColumnHeading(int column) const {
  return column >= 0 && column < tree_->columnCount() ? tree_->headerItem()->text(column).toStdString() : std::string();
}

void ListView::ClearColumns() {
  // The rows go first, so none is left without columns.
  Clear();
  tree_->setColumnCount(0);
}

int ListView::AddItem(std::string_view text) {
  // Constructing the item with the tree as parent appends it as a row and gives the tree
  // ownership.
  auto* item = new QTreeWidgetItem(tree_);
  item->setText(0, ToQt(text));
  return tree_->indexOfTopLevelItem(item);
}

void ListView::SetSubItem(int row, int column, std::string_view text) {
  // topLevelItem returns null for a row that does not exist, so a bad row or column is ignored.
  if (QTreeWidgetItem* item = tree_->topLevelItem(row); item && column >= 0 && column < tree_->columnCount())
    item->setText(column, ToQt(text));
}

std::string ListView::SubItem(int row, int column) const {
  const QTreeWidgetItem* item = tree_->topLevelItem(row);
  return item ? item->text(column).toStdString() : std::string();
}

int ListView::ListCount() const { return tree_->topLevelItemCount(); }

void ListView::Clear() {
  const QSignalBlocker quiet(tree_);
  tree_->clear();
}

int ListView::SelectedIndex() const {
  const QList<QTreeWidgetItem*> chosen = tree_->selectedItems();
  return chosen.isEmpty() ? -1 : tree_->indexOfTopLevelItem(chosen.front());
}

void ListView::SetSelectedIndex(int row) {
  // A row that does not exist, such as -1, just clears the selection.
  const QSignalBlocker quiet(tree_);
  tree_->clearSelection();
  if (QTreeWidgetItem* item = tree_->topLevelItem(row)) {
    item->setSelected(true);
    // The current item is set too, so that the arrow keys go on from this row.
    tree_->setCurrentItem(item);
  }
}

}  // namespace tolvar::ui
