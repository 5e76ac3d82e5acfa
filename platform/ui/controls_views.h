#pragma once
// Tab containers and list views in report style.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

class QTabWidget;
class QTreeWidget;

namespace tolvar::ui {

// Pages with captions ("&" marks the access key); each page is a container for controls.
// CurrTab counts from 0. OnClick when the current tab changes, by the user or by code.
class TabContainer final : public Control {
 public:
  explicit TabContainer(const ControlSite& site);
  ~TabContainer() override;

  // Adds one page per caption of "&Regress|&Plot|&Save".
  void SetTabCaptions(std::string_view captions);
  Container& AddTab(std::string_view caption);
  int Tabs() const;
  Container& Page(int tab);  // throws std::out_of_range
  std::string TabCaption(int tab) const;
  int CurrTab() const;
  void SetCurrTab(int tab);  // throws std::out_of_range
  // Whether the user can choose the tab; disabling the current tab makes the first tab current.
  bool TabEnabled(int tab) const;
  void SetTabEnabled(int tab, bool enabled);  // throws std::out_of_range

 private:
  class TabPage;
  QTabWidget* tabs_;
  std::vector<std::unique_ptr<TabPage>> pages_;
};

// Rows of texts under column headings. OnClick when the user clicks a row, OnDblClick on a
// double click.
class ListView final : public Control {
 public:
  explicit ListView(const ControlSite& site);

  void AddColumn(std::string_view heading, int widthTwips = 1440);
  int ColumnCount() const;
  std::string ColumnHeading(int column) const;
  // Removes the rows and the columns.
  void ClearColumns();
  int AddItem(std::string_view text);  // returns its row
  void SetSubItem(int row, int column, std::string_view text);  // column 0 is the item's text
  std::string SubItem(int row, int column) const;
  int ListCount() const;
  void Clear();
  int SelectedIndex() const;  // -1 when none
  void SetSelectedIndex(int row);

 private:
  QTreeWidget* tree_;
};

}  // namespace tolvar::ui
