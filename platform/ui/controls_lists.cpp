/*
 * Wraps QComboBox and QListWidget as controls whose items are addressed by index. Changes made by
 * the user come in as Qt signals and go out through RaiseFromUser; methods called from code block
 * those signals while they work, and those that alter the choice or an editable text then call
 * Raise once. Much of the combo box code keeps the current index and the edit text in step, since
 * Qt holds them separately and changes both on its own when items come and go. The list box
 * instead has to tell the selected item from the row that merely has the focus.
 */
#include "platform/ui/controls_lists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <optional>
#include <stdexcept>

#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"

namespace tolvar::ui {
namespace {

// Where a sorted list puts a new item: after the items that sort before it or equal to it,
// letter case ignored.
template <class TextAt>
int SortedPosition(int count, const QString& text, TextAt textAt) {
  // Relies on the items being in order already, as it stops at the first one that sorts after the
  // text. Adding "pear" to Apple, Pear, plum gives 2, behind the equal Pear.
  int position = 0;
  while (position < count && QString::compare(textAt(position), text, Qt::CaseInsensitive) <= 0) ++position;
  return position;
}

// An insert position may equal the count, unlike the index of an existing item. With three items
// both -1 and 3 append, and 4 throws.
int InsertPosition(int count, int index, const std::string& what) {
  if (index < -1 || index > count) throw std::out_of_range(what + ": invalid item index " + std::to_string(index));
  return index < 0 ? count : index;
}

// A combo box whose open list shows its items whole, also when the box itself is narrow (a box
// that is only its arrow beside a text box, say).
class WholeItemsComboBox final : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    // The popup gets its size here, so widening it has to come afterwards.
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    // If the view sits in the form's own window, resizing would stretch the form.
    if (!popup || popup == window()) return;
    // Adds what surrounds the items, such as the frame and a scroll bar, to the widest item: a
    // popup of 80 with a viewport of 60 and an item of 150 needs 170. The popup is only ever
    // widened.
    const int needed = view()->sizeHintForColumn(0) + (popup->width() - view()->viewport()->width());
    if (popup->width() < needed) popup->resize(needed, popup->height());
  }
};

// Lets -1 through, which means choosing nothing; the count itself is already too high.
void CheckIndex(int index, int count, const std::string& what) {
  if (index < -1 || index >= count) throw std::out_of_range(what + ": invalid list index " + std::to_string(index));
}

}  // namespace

// ---- ComboBox

ComboBox::ComboBox(const ControlSite& site)
    : Control(site, ControlKind::ComboBox, new WholeItemsComboBox(site.parent)), box_(static_cast<QComboBox*>(Widget())) {
  // Matches the initial style_, and creates the line edit that ConnectEditor needs.
  box_->setEditable(true);
  // Otherwise pressing Enter would add the typed text to the list.
  box_->setInsertPolicy(QComboBox::NoInsert);
  box_->setDuplicatesEnabled(true);
  QObject::connect(box_, &QComboBox::currentIndexChanged, Context(), [this] { RaiseFromUser(OnClick); });
  ConnectEditor();
}

// Has to run each time the box becomes editable: Qt then makes a new line edit, and the
// connections of the former one are gone with it.
void ComboBox::ConnectEditor() {
  QLineEdit* editor = box_->lineEdit();
  if (!editor) return;
  box_->setCompleter(nullptr);  // no completion while typing: the text is what the user typed
  // Leaving the box does not choose the item that matches the typed text.
  QObject::disconnect(editor, SIGNAL(editingFinished()), box_, nullptr);
  // textEdited reports only the user's editing, not text set by code.
  QObject::connect(editor, &QLineEdit::textEdited, Context(), [this] { RaiseFromUser(OnChange); });
  WatchInput(editor);
}

void ComboBox::SetStyle(ComboStyle style) {
  if (style == style_) return;
  // Must be read before style_ changes, because Editable() is worked out from style_. The widget
  // is touched only when the answer differs.
  const bool wasEditable = Editable();
  style_ = style;
  if (Editable() == wasEditable) return;
  const QSignalBlocker quiet(box_);
  box_->setEditable(Editable());
  if (Editable()) {
    box_->setInsertPolicy(QComboBox::NoInsert);
    ConnectEditor();
  }
}

void ComboBox::AddItem(std::string_view text, int index) {
  const QString item = ToQt(text);
  const int count = box_->count();
  // In a sorted box the index argument is ignored, not even checked.
  const int at = sorted_ ? SortedPosition(count, item, [this](int i) { return box_->itemText(i); })
                         : InsertPosition(count, index, "Combo box " + Name());
  // Both are noted before the insertion, which may make Qt choose an item and overwrite what the
  // user typed. An earlier choice needs no repair: Qt moves it along with its item.
  const int chosen = box_->currentIndex();
  const QString shown = box_->currentText();
  const QSignalBlocker quiet(box_);
  std::optional<QSignalBlocker> quietEditor;
  // The line edit is an object with signals of its own, which blocking the box does not silence.
  if (box_->lineEdit()) quietEditor.emplace(box_->lineEdit());
  box_->insertItem(at, item);
  // Qt chooses the first item of an empty list by itself; here adding chooses nothing.
  if (chosen == -1 && box_->currentIndex() != -1) box_->setCurrentIndex(-1);
  if (Editable() && box_->currentText() != shown) box_->setEditText(shown);
  // In a sorted box the caller cannot know the place beforehand, so this is how it finds the new
  // item, for SetItemData say.
  newIndex_ = at;
}

void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= box_->count())
    throw std::out_of_range("Combo box " + Name() + ": invalid item index " + std::to_string(index));
  const int chosen = box_->currentIndex();
  const QString shown = box_->currentText();
  const QSignalBlocker quiet(box_);
  std::optional<QSignalBlocker> quietEditor;
  if (box_->lineEdit()) quietEditor.emplace(box_->lineEdit());
  box_->removeItem(index);
  // Qt would move the choice to a neighbouring item. An editable box still keeps its text, so
  // after its chosen item is removed it shows that text with ListIndex() at -1.
  if (index == chosen) box_->setCurrentIndex(-1);
  if (Editable()) box_->setEditText(shown);
}

void ComboBox::Clear() {
  const QSignalBlocker quiet(box_);
  std::optional<QSignalBlocker> quietEditor;
  if (box_->lineEdit()) quietEditor.emplace(box_->lineEdit());
  box_->clear();
  if (Editable()) box_->setEditText(QString());
}

// Reading or changing an item outside the list is harmless here and in SetList, ItemData and
// SetItemData: reads give an empty text or 0, writes do nothing. AddItem, RemoveItem and
// SetListIndex throw instead.
std::string ComboBox::List(int index) const {
  return index >= 0 && index < box_->count() ? box_->itemText(index).toStdString() : std::string();
}

void ComboBox::SetList(int index, std::string_view text) {
  if (index >= 0 && index < box_->count()) box_->setItemText(index, ToQt(text));
}

int ComboBox::ListCount() const { return box_->count(); }

std::int32_t ComboBox::ItemData(int index) const {
  return index >= 0 && index < box_->count() ? box_->itemData(index, Qt::UserRole).toInt() : 0;
}

void ComboBox::SetItemData(int index, std::int32_t data) {
  if (index >= 0 && index < box_->count()) box_->setItemData(index, data, Qt::UserRole);
}

int ComboBox::ListIndex() const {
  const int index = box_->currentIndex();
  if (index < 0 || !Editable()) return index;
  // Qt keeps its current index while the user types. With "Oslo" current and "Oslo2" typed the
  // result is -1; letter case counts.
  return box_->itemText(index) == box_->currentText() ? index : -1;
}

void ComboBox::SetListIndex(int index) {
  CheckIndex(index, box_->count(), "Combo box " + Name());
  // Compares with ListIndex(), not Qt's index. If item 1 is current but its text was edited,
  // SetListIndex(1) carries on, puts the text back and raises OnClick, while SetListIndex(-1)
  // returns and leaves the typed text.
  if (index == ListIndex()) return;
  {
    const QSignalBlocker quiet(box_);
    std::optional<QSignalBlocker> quietEditor;
    if (box_->lineEdit()) quietEditor.emplace(box_->lineEdit());
    box_->setCurrentIndex(index);
    if (Editable()) box_->setEditText(index >= 0 ? box_->itemText(index) : QString());
  }
  Raise(OnClick);
}

std::string ComboBox::Text() const {
  if (Editable()) return box_->currentText().toStdString();
  const int index = box_->currentIndex();
  return index >= 0 ? box_->itemText(index).toStdString() : std::string();
}

void ComboBox::SetText(std::string_view text) {
  const QString value = ToQt(text);
  if (!Editable()) {
    // An exact match wins over an earlier item that differs only in letter case. If neither search
    // finds one, -1 clears the choice, and any event is SetListIndex's OnClick, not OnChange.
    int index = box_->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) index = box_->findText(value, Qt::MatchFixedString);  // letter case ignored
    SetListIndex(index);
    return;
  }
  if (value == box_->currentText()) return;
  {
    const QSignalBlocker quiet(box_);
    const QSignalBlocker quietEditor(box_->lineEdit());
    box_->setEditText(value);
  }
  Raise(OnChange);
}

// ---- ListBox

ListBox::ListBox(const ControlSite& site)
    : Control(site, ControlKind::ListBox, new QListWidget(site.parent)), list_(static_cast<QListWidget*>(Widget())) {
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(list_, &QListWidget::itemSelectionChanged, Context(), [this] { RaiseFromUser(OnClick); });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, Context(), [this] { RaiseFromUser(OnDblClick); });
}

void ListBox::SetMultiSelect(MultiSelect mode) {
  // Single() reads this, so it also decides whether ListIndex() means the selected item or the
  // focused row.
  multiSelect_ = mode;
  const QSignalBlocker quiet(list_);
  switch (mode) {
    case MultiSelect::None: list_->setSelectionMode(QAbstractItemView::SingleSelection); break;
    case MultiSelect::Simple: list_->setSelectionMode(QAbstractItemView::MultiSelection); break;
    case MultiSelect::Extended: list_->setSelectionMode(QAbstractItemView::ExtendedSelection); break;
  }
}

void ListBox::AddItem(std::string_view text, int index) {
  const QString item = ToQt(text);
  const int count = list_->count();
  const int at = sorted_ ? SortedPosition(count, item, [this](int i) { return list_->item(i)->text(); })
                         : InsertPosition(count, index, "List box " + Name());
  const QSignalBlocker quiet(list_);
  list_->insertItem(at, item);
  newIndex_ = at;
}

void ListBox::SetItemPicture(int index, const QImage& picture) {
  if (index < 0 || index >= list_->count())
    throw std::out_of_range("List box " + Name() + ": invalid item index " + std::to_string(index));
  list_->setIconSize(picture.size());
  list_->item(index)->setIcon(QIcon(QPixmap::fromImage(picture)));
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= list_->count())
    throw std::out_of_range("List box " + Name() + ": invalid item index " + std::to_string(index));
  const QSignalBlocker quiet(list_);
  // takeItem hands the item over to the caller, who has to delete it.
  delete list_->takeItem(index);
}

void ListBox::Clear() {
  const QSignalBlocker quiet(list_);
  list_->clear();
}

std::string ListBox::List(int index) const {
  return index >= 0 && index < list_->count() ? list_->item(index)->text().toStdString() : std::string();
}

void ListBox::SetList(int index, std::string_view text) {
  if (index >= 0 && index < list_->count()) list_->item(index)->setText(ToQt(text));
}

int ListBox::ListCount() const { return list_->count(); }

std::int32_t ListBox::ItemData(int index) const {
  return index >= 0 && index < list_->count() ? list_->item(index)->data(Qt::UserRole).toInt() : 0;
}

void ListBox::SetItemData(int index, std::int32_t data) {
  if (index >= 0 && index < list_->count()) list_->item(index)->setData(Qt::UserRole, data);
}

int ListBox::TopIndex() const {
  const int row = list_->indexAt(QPoint(0, 0)).row();
  // No item lies at the top left corner of an empty list, which therefore reports 0 as well.
  return row < 0 ? 0 : row;
}

int ListBox::ListIndex() const {
  // In single choice a row can have the focus without being selected, so the selection is asked
  // instead of currentRow().
  if (!Single()) return list_->currentRow();
  const QList<QListWidgetItem*> chosen = list_->selectedItems();
  return chosen.isEmpty() ? -1 : list_->row(chosen.front());
}

void ListBox::SetListIndex(int index) {
  CheckIndex(index, list_->count(), "List box " + Name());
  if (index == ListIndex()) return;
  {
    const QSignalBlocker quiet(list_);
    if (!Single()) {
      // Moves the focus rectangle and leaves the selected items as they are; OnClick is raised all
      // the same.
      list_->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    } else if (index < 0) {
      list_->clearSelection();
      list_->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    } else {
      list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
  }
  Raise(OnClick);
}

std::string ListBox::Text() const { return List(ListIndex()); }

void ListBox::SetText(std::string_view text) {
  // There is no second search ignoring letter case, as ComboBox::SetText makes.
  const QList<QListWidgetItem*> found = list_->findItems(ToQt(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  SetListIndex(found.isEmpty() ? -1 : list_->row(found.front()));
}

bool ListBox::Selected(int index) const {
  return index >= 0 && index < list_->count() && list_->item(index)->isSelected();
}

void ListBox::SetSelected(int index, bool selected) {
  if (index < 0 || index >= list_->count())
    throw std::out_of_range("List box " + Name() + ": invalid item index " + std::to_string(index));
  // Goes through SetListIndex so that selecting one item drops the former one with a single
  // OnClick. Deselecting an item that is not the chosen one does nothing.
  if (Single()) {
    if (selected)
      SetListIndex(index);
    else if (index == ListIndex())
      SetListIndex(-1);
    return;
  }
  if (list_->item(index)->isSelected() == selected) return;
  {
    const QSignalBlocker quiet(list_);
    list_->item(index)->setSelected(selected);
  }
  Raise(OnClick);
}

int ListBox::SelCount() const { return static_cast<int>(list_->selectedItems().size()); }

}  // namespace tolvar::ui
