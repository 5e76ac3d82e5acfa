#pragma once
// Combo boxes and list boxes. Items are UTF-8 texts, each with a 32-bit ItemData; indexes
// count from 0 and -1 means no item.
//
// Events: OnClick when the chosen item changes, by the user or by code (ListIndex, Text of a
// drop-down list, Selected); OnChange when the user types into an editable combo box or code
// sets its Text. Adding, removing and clearing items raise nothing and choose nothing.

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

class QComboBox;
class QListWidget;

namespace tolvar::ui {

class ComboBox final : public Control {
 public:
  explicit ComboBox(const ControlSite& site);

  ComboStyle Style() const { return style_; }
  void SetStyle(ComboStyle style);  // a design setting
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted) { sorted_ = sorted; }  // a design setting: AddItem keeps the order

  void AddItem(std::string_view text, int index = -1);
  void RemoveItem(int index);
  void Clear();  // also empties the text
  std::string List(int index) const;
  void SetList(int index, std::string_view text);
  int ListCount() const;
  int NewIndex() const { return newIndex_; }  // where the last AddItem put its item
  std::int32_t ItemData(int index) const;
  void SetItemData(int index, std::int32_t data);

  // The chosen item; in an editable box, -1 while the text is not that of the current item.
  int ListIndex() const;
  void SetListIndex(int index);  // throws std::out_of_range below -1 or beyond the items
  // A drop-down list's text is its chosen item's; setting it chooses the item with that text
  // (none when there is none). An editable box's text is what it shows.
  std::string Text() const;
  void SetText(std::string_view text);

 private:
  bool Editable() const { return style_ != ComboStyle::DropDownList; }
  void ConnectEditor();
  QComboBox* box_;
  ComboStyle style_ = ComboStyle::DropDownCombo;
  bool sorted_ = false;
  int newIndex_ = -1;
};

// OnClick when the selection changes; OnDblClick on a double click on an item.
class ListBox final : public Control {
 public:
  explicit ListBox(const ControlSite& site);

  MultiSelect GetMultiSelect() const { return multiSelect_; }
  void SetMultiSelect(MultiSelect mode);  // a design setting
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted) { sorted_ = sorted; }

  void AddItem(std::string_view text, int index = -1);
  void RemoveItem(int index);
  void Clear();
  std::string List(int index) const;
  void SetList(int index, std::string_view text);
  int ListCount() const;
  int NewIndex() const { return newIndex_; }
  std::int32_t ItemData(int index) const;
  void SetItemData(int index, std::int32_t data);
  // A picture shown before the item's text; every picture of the list is shown at the size of
  // the last one given.
  void SetItemPicture(int index, const QImage& picture);
  int TopIndex() const;

  // Single choice: the chosen item. Several choices: the item with the focus rectangle.
  int ListIndex() const;
  void SetListIndex(int index);  // throws std::out_of_range below -1 or beyond the items
  std::string Text() const;      // the text of ListIndex's item
  void SetText(std::string_view text);  // chooses the first item with exactly this text, or none
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;

 private:
  bool Single() const { return multiSelect_ == MultiSelect::None; }
  QListWidget* list_;
  MultiSelect multiSelect_ = MultiSelect::None;
  bool sorted_ = false;
  int newIndex_ = -1;
};

}  // namespace tolvar::ui
