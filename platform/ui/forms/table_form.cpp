/*
 * Builds a form from a table of rows and rules and runs it until it closes. CreateControls makes
 * the controls, wires the rules and chains the Tab order, in that order because wiring looks
 * controls up by name. Clicks and changes then pass through Dispatch, which runs the handlers,
 * lets rules propose texts and ends in ApplyRules, where conditions are tested on a snapshot from
 * CurrentValues. Form_Load fills the lists before it restores the kept state, and OK and Apply
 * check grid edits, held refusals and numbers before CarryOut. The flags restoring_ and proposing_
 * and the chain derivedChain_ keep changes made by the form itself from being taken for the
 * user's.
 */
#include "platform/ui/forms/table_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "platform/conventions/ascii_case.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/forms/tab_order.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::ui {
namespace {

constexpr int kButtonWidth = 1215;  // twips
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 120;
// The buttons of a row (StandardButtons::rowTop).
constexpr int kRowButtonWidth = 1100;
constexpr int kRowButtonHeight = 360;
// The step is the button's width plus the space to the next one: 1100 + 110 = 1210.
constexpr int kRowButtonStep = 1210;

tolvar::grid::Alignment CellAlignment(ColumnAlign align) {
  switch (align) {
    case ColumnAlign::Left: return tolvar::grid::Alignment::LeftCenter;
    case ColumnAlign::Centre: return tolvar::grid::Alignment::CenterCenter;
    case ColumnAlign::Right: return tolvar::grid::Alignment::RightCenter;
    case ColumnAlign::General: break;
  }
  return tolvar::grid::Alignment::General;
}

// A grid's columns as the table designs them, one by one from the first.
void DesignColumns(tolvar::grid::GridModel& model, std::span<const GridColumn> columns) {
  // The shorter of the two decides, so designs beyond the grid's columns are passed over: with 3
  // columns and 5 designs the first 3 are used.
  const auto count = std::min<std::int32_t>(model.Cols(), static_cast<std::int32_t>(columns.size()));
  for (std::int32_t c = 0; c < count; ++c) {
    const GridColumn& column = columns[static_cast<std::size_t>(c)];
    // The heading goes into row 0, so the grid must have its rows by now; ApplyRow sets the row
    // count before it calls this.
    if (!column.heading.empty() && model.Rows() > 0) model.SetTextMatrix(0, c, column.heading);
    if (column.width > 0) model.SetColWidth(c, column.width);
    if (!column.format.empty()) model.SetColFormat(c, column.format);
    if (!column.pickList.empty()) model.SetColComboList(c, column.pickList);
    if (column.align != ColumnAlign::General) model.SetColAlignment(c, CellAlignment(column.align));
  }
}

// The row's design settings on the control just made.
void ApplyRow(Control& control, const ControlRow& row) {
  // The casts below rely on BuildFromTable having made the control from this same row's kind. A
  // kind without a case, such as a date picker or list view, gets just the settings after the
  // switch that all kinds share.
  switch (row.kind) {
    case ControlKind::Label:
      static_cast<Label&>(control).SetCaption(row.caption);
      if (row.multiLine) static_cast<Label&>(control).SetWordWrap(true);
      break;
    case ControlKind::Frame: static_cast<Frame&>(control).SetCaption(row.caption); break;
    case ControlKind::CommandButton: static_cast<CommandButton&>(control).SetCaption(row.caption); break;
    case ControlKind::CheckBox: static_cast<CheckBox&>(control).SetCaption(row.caption); break;
    case ControlKind::OptionButton: static_cast<OptionButton&>(control).SetCaption(row.caption); break;
    case ControlKind::TabContainer: static_cast<TabContainer&>(control).SetTabCaptions(row.caption); break;
    case ControlKind::TextBox: {
      auto& box = static_cast<TextBox&>(control);
      if (row.multiLine) box.SetMultiLine(true);
      if (row.readOnly) box.SetLocked(true);
      if (row.maxLength > 0) box.SetMaxLength(row.maxLength);
      if (row.password)
        if (auto* line = qobject_cast<QLineEdit*>(box.Widget())) line->setEchoMode(QLineEdit::Password);
      break;
    }
    case ControlKind::ListBox: {
      auto& list = static_cast<ListBox&>(control);
      list.SetMultiSelect(row.select);
      ForEachName(row.items, [&](std::string_view item) { list.AddItem(item); });
      break;
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<ComboBox&>(control);
      combo.SetStyle(row.comboStyle);
      ForEachName(row.items, [&](std::string_view item) { combo.AddItem(item); });
      break;
    }
    case ControlKind::UpDown: {
      auto& spinner = static_cast<UpDown&>(control);
      // A range of 0 to 0 in the row means that none was given, and the spinner keeps the range it
      // was made with. The slider below follows the same rule.
      if (row.range.min != 0 || row.range.max != 0) {
        spinner.SetMin(row.range.min);
        spinner.SetMax(row.range.max);
      }
      if (row.range.smallChange > 0) spinner.SetIncrement(row.range.smallChange);
      break;
    }
    case ControlKind::Slider: {
      auto& slider = static_cast<Slider&>(control);
      if (row.vertical)
        if (auto* widget = qobject_cast<QSlider*>(slider.Widget())) widget->setOrientation(Qt::Vertical);
      if (row.range.min != 0 || row.range.max != 0) {
        slider.SetMin(row.range.min);
        slider.SetMax(row.range.max);
      }
      if (row.range.smallChange > 0) slider.SetSmallChange(row.range.smallChange);
      if (row.range.largeChange > 0) slider.SetLargeChange(row.range.largeChange);
      break;
    }
    case ControlKind::Grid: {
      tolvar::grid::GridModel& model = static_cast<FlexGrid&>(control).Model();
      // A column count in the row wins; without one the grid gets as many columns as the row
      // designs.
      if (row.grid.cols > 0) model.SetCols(row.grid.cols);
      else if (!row.grid.columns.empty()) model.SetCols(static_cast<std::int32_t>(row.grid.columns.size()));
      if (row.grid.rows > 0) model.SetRows(row.grid.rows);
      model.SetFixedRows(row.grid.fixedRows);
      model.SetFixedCols(row.grid.fixedCols);
      if (row.grid.preview) {
        model.SetAllowSelection(false);
        model.SetHighLight(tolvar::grid::HighLight::Never);
      }
      // The format and width for the whole grid come first, so that DesignColumns can replace them
      // for single columns afterwards. In the other order the grid's settings would wipe out the
      // columns' own.
      for (std::int32_t c = 0; c < model.Cols(); ++c) {
        if (!row.grid.colFormat.empty()) model.SetColFormat(c, row.grid.colFormat);
        if (row.grid.colWidth > 0) model.SetColWidth(c, row.grid.colWidth);
      }
      if (row.grid.rowHeight > 0)
        for (std::int32_t r = 0; r < model.Rows(); ++r) model.SetRowHeight(r, row.grid.rowHeight);
      DesignColumns(model, row.grid.columns);
      break;
    }
    default: break;
  }
  // A row with neither width nor height leaves the control where it was made, and its left and top
  // are not used then.
  if (row.at.width > 0 || row.at.height > 0) control.Move(row.at.left, row.at.top, row.at.width, row.at.height);
  // Handlers do not run while the form is built, so the value is set as a restore would.
  if (!row.value.empty() && !row.choosesColour && !RestoreControlValue(control, row.value))
    throw std::logic_error(control.Owner().Name() + ": " + ControlKeyOf(control) + " refuses its value " +
                           std::string(row.value));
  if (!row.toolTip.empty()) control.SetToolTipText(row.toolTip);
  if (!row.visible) control.SetVisible(false);
  if (!row.enabled) control.SetEnabled(false);
}

// A label whose caption's run of blanks holds a box: the text before the blanks ends just left of
// the box, the text after them starts just right of it, and the box lies over the label.
void SetRoundItsBox(Control& label, Control& box) {
  auto* text = qobject_cast<QLabel*>(label.Widget());
  QWidget* inside = box.Widget();
  // The label is placed by the box's x and y, which count from the box's parent, so both widgets
  // must have the same parent for the numbers to mean the same place.
  if (!text || !inside || inside->parentWidget() != text->parentWidget())
    throw std::logic_error(label.Owner().Name() + ": " + ControlKeyOf(label) + " cannot bracket " + ControlKeyOf(box));
  const QString caption = text->text();
  // The run begins at the first two blanks side by side, so single blanks between words stay in
  // the text. "Top (   ) rows" has its run at 5 and the next character at 8, which gives "Top ("
  // and ") rows". A caption that ends in its blanks has nothing after them and is refused below.
  const qsizetype run = caption.indexOf(QStringLiteral("  "));
  const qsizetype after = run < 0 ? -1 : caption.indexOf(QRegularExpression(QStringLiteral("[^ ]")), run);
  if (run < 0 || after < 0)
    throw std::logic_error(label.Owner().Name() + ": the caption of " + ControlKeyOf(label) + " has no blanks to hold a box");
  const QString opening = caption.left(run);
  const QString closing = caption.mid(after);
  const QFontMetrics metrics = text->fontMetrics();
  constexpr int kMargin = 2;  // pixels between the brackets and the box
  const int before = metrics.horizontalAdvance(opening);
  // Blanks are added one at a time until the text before the closing part is at least as wide as
  // the opening, the box and a margin on both sides. With an opening of 30 pixels and a box of 40
  // that is 74 pixels or a little more, depending on the width of a blank.
  QString blanks;
  while (metrics.horizontalAdvance(opening + blanks) < before + inside->width() + 2 * kMargin) blanks += QLatin1Char(' ');
  const QString spaced = opening + blanks + closing;
  // The opening must end one margin short of the box: with the box at 100 and an opening 30 wide
  // the label starts at 68, and its opening ends at 98.
  const int left = inside->x() - kMargin - before;
  const int width = metrics.horizontalAdvance(spaced) + 1;
  text->setText(spaced);
  text->setGeometry(left, inside->y() + (inside->height() - text->height()) / 2, width, text->height());
  text->setProperty("brackets", QVariant::fromValue(static_cast<QObject*>(inside)));
  // The label now covers the ground the box stands on, so the box has to be stacked above it to be
  // seen and clicked.
  inside->raise();
}

}  // namespace

// Finds the caption by the control's type at run time, since a caption rule can name any control.
// A control of another type, such as a text box, is an error in the table and throws.
void SetCaptionOf(Control& control, std::string_view caption) {
  if (auto* label = dynamic_cast<Label*>(&control)) label->SetCaption(caption);
  else if (auto* frame = dynamic_cast<Frame*>(&control)) frame->SetCaption(caption);
  else if (auto* button = dynamic_cast<CommandButton*>(&control)) button->SetCaption(caption);
  else if (auto* box = dynamic_cast<CheckBox*>(&control)) box->SetCaption(caption);
  else if (auto* option = dynamic_cast<OptionButton*>(&control)) option->SetCaption(caption);
  else throw std::logic_error(control.Owner().Name() + ": " + ControlKeyOf(control) + " shows no caption");
}

void InsertAtCaret(TextBox& box, std::string_view text) {
  // A caret at 0 with nothing selected is treated as a box not yet entered, and the text goes to
  // the end: for "a+b" the start becomes 3. The length is counted on the QString because positions
  // count characters of the QString, not the bytes of the std::string.
  if (box.SelStart() == 0 && box.SelLength() == 0 && !box.Text().empty())
    box.SetSelStart(static_cast<int>(QString::fromStdString(box.Text()).size()));
  // Dropping the selection first makes the text go in at the selection's start and replace
  // nothing.
  box.SetSelLength(0);
  box.SetSelText(text);
  box.SetFocus();
}

TableForm::TableForm(const FormLayout& table) : Form(std::string(table.name)), table_(table) {}

// ---- Building ----------------------------------------------------------------------------------

void TableForm::CreateControls() {
  CheckFormTable(table_);
  rows_ = PlacedRows(table_.controls);
  // These maps are keyed by control pointers, so a new build must not start with entries that
  // belong to the controls of an earlier one.
  handlers_.clear();
  following_.clear();
  whenBuilt_.clear();
  SetCaption(std::string(table_.caption));
  SetHelpContextID(table_.helpContextId);
  if (table_.size.width > 0) Move(0, 0, table_.size.width, table_.size.height);
  CreateStandardButtons();
  BuildFromTable();
  // Rules are wired before the form's own WireControls, so on the same event a rule's handler in
  // handlers_ runs before the form's. The followers in following_ run after both.
  WireTableRules();
  WireControls();
  LayOutStandardButtons();
  for (const ControlRow& row : rows_)
    if (!row.brackets.empty()) SetRoundItsBox(NamedControl(row.name, row.index), NamedControl(row.brackets));
  // A button the form lacks is null here; TabOrderOf passes over the nulls.
  const std::array<Control*, 5> buttonsLast = {cmdOkay, cmdCancel, cmdApply, cmdReset, cmdHelp};
  tabOrder_ = TabOrderOf(*this, buttonsLast);
  ChainTabOrder(tabOrder_);
  // These steps run last, when the controls, their handlers and the Tab order all exist.
  for (const auto& step : whenBuilt_) step();
}

void TableForm::CreateStandardButtons() {
  madeButtons_.clear();
  // A field stays null for a standard button the form does not have, and the code that uses these
  // fields tests for that.
  cmdOkay = cmdCancel = cmdHelp = cmdReset = cmdApply = nullptr;
  struct Standard {
    std::string_view name;
    std::string_view caption;
    CommandButton** field;
  };
  const StandardButtons buttons = Buttons();
  const Standard standard[] = {{buttons.ok, "&OK", &cmdOkay},
                               {buttons.cancel, "&Cancel", &cmdCancel},
                               {buttons.apply, "Apply", &cmdApply},
                               {buttons.reset, "Reset", &cmdReset},
                               {buttons.help, "&Help", &cmdHelp}};
  // The form makes those the table does not place, before the table's controls; the Tab key
  // reaches them last all the same (tab_order.h).
  for (const Standard& s : standard) {
    // An empty name means the form wants no such button. One that has a row in the table is made
    // by BuildFromTable, which then fills the field.
    if (s.name.empty() || HasRow(s.name)) continue;
    auto& button = Add<CommandButton>(std::string(s.name));
    button.SetCaption(s.caption);
    *s.field = &button;
    // The order in this list is the order in which LayOutStandardButtons sets the buttons out;
    // buttons placed by the table are not in it.
    madeButtons_.push_back(&button);
  }
}

void TableForm::BuildFromTable() {
  // Rows are made in their order, and NamedControl throws for a control that does not exist yet,
  // so a frame or tab container must come before the rows that lie in it.
  for (const ControlRow& row : rows_) {
    Container* in = nullptr;
    if (!row.in.empty()) {
      Control& holder = NamedControl(row.in, row.inIndex);
      if (auto* tabs = dynamic_cast<TabContainer*>(&holder)) in = &tabs->Page(row.page);
      else in = dynamic_cast<Frame*>(&holder);
    }
    const std::string name(row.name);
    Control* control = nullptr;
    switch (row.kind) {
      case ControlKind::TextBox: control = &Add<TextBox>(name, row.index, in); break;
      case ControlKind::Label: control = &Add<Label>(name, row.index, in); break;
      case ControlKind::Frame: control = &Add<Frame>(name, row.index, in); break;
      case ControlKind::CommandButton: control = &Add<CommandButton>(name, row.index, in); break;
      case ControlKind::CheckBox: control = &Add<CheckBox>(name, row.index, in); break;
      case ControlKind::OptionButton: control = &Add<OptionButton>(name, row.index, in); break;
      case ControlKind::ComboBox: control = &Add<ComboBox>(name, row.index, in); break;
      case ControlKind::ListBox: control = &Add<ListBox>(name, row.index, in); break;
      case ControlKind::UpDown: control = &Add<UpDown>(name, row.index, in); break;
      case ControlKind::DatePicker: control = &Add<DatePicker>(name, row.index, in); break;
      case ControlKind::Slider: control = &Add<Slider>(name, row.index, in); break;
      case ControlKind::TabContainer: control = &Add<TabContainer>(name, row.index, in); break;
      case ControlKind::ListView: control = &Add<ListView>(name, row.index, in); break;
      case ControlKind::Grid: control = &Add<FlexGrid>(name, row.index, in); break;
      default: throw std::logic_error(Name() + ": the table cannot make " + ControlKey(row.name, row.index));
    }
    ApplyRow(*control, row);
  }
  // A buddy may be one member of an array, named by its key ("txtSize3").
  for (const ControlRow& row : rows_) {
    // Buddies are joined in a second pass because a spinner's text box may stand later in the
    // table than the spinner.
    if (row.buddy.empty()) continue;
    auto* buddy = dynamic_cast<TextBox*>(NamedControls(row.buddy).front());
    if (!buddy) throw std::logic_error(Name() + ": the buddy " + std::string(row.buddy) + " is no text box");
    Named<UpDown>(row.name, row.index).SetBuddy(buddy);
  }

  // The standard buttons the table places.
  auto placed = [this](std::string_view name, CommandButton*& field) {
    if (!name.empty() && HasRow(name)) field = &Named<CommandButton>(name);
  };
  const StandardButtons buttons = Buttons();
  placed(buttons.ok, cmdOkay);
  placed(buttons.cancel, cmdCancel);
  placed(buttons.apply, cmdApply);
  placed(buttons.reset, cmdReset);
  placed(buttons.help, cmdHelp);
  // Every control of the form raises its handlers and then the rules; a standard button's own
  // routing is its first handler.
  for (Control* control : Controls()) {
    // The two slots belong to Dispatch from here on; code that wants to hear of an event registers
    // with OnClick or OnChange instead of setting the slot. Double clicks are routed by On, just
    // where a handler asks for them.
    control->OnClick = [this, control] { Dispatch(control, Event::kClick); };
    control->OnChange = [this, control] { Dispatch(control, Event::kChange); };
  }
  if (cmdOkay) {
    cmdOkay->SetDefault(true);
    OnClick(cmdOkay->Name(), [this] { OkClick(); });
  }
  if (cmdCancel) {
    cmdCancel->SetCancel(true);
    cmdCancel->SetCausesValidation(false);
    // Nothing is put back here; ConfirmUnload does that on the way out when the table has a
    // kTakeBackOnCancel rule.
    OnClick(cmdCancel->Name(), [this] { Unload(); });
  }
  if (cmdHelp) {
    cmdHelp->SetCausesValidation(false);
    OnClick(cmdHelp->Name(), [this] { ShowHelp(); });
  }
  if (cmdReset) OnClick(cmdReset->Name(), [this] { Reset(); });
  colours_.clear();
  swatches_.clear();
  for (const ControlRow& row : rows_) {
    if (!row.choosesColour) continue;
    const Control* button = &Named<CommandButton>(row.name, row.index);
    // The row's value is the colour as a decimal number, so "255" gives 255 and an empty value
    // gives 0; text that is no number throws from std::stoul. ApplyRow leaves this value alone, as
    // a command button keeps no value of its own.
    colours_[button] = row.value.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(std::string(row.value)));
    if (row.showsColour) {
      swatches_.insert(button);
      Named<CommandButton>(row.name, row.index).SetSwatch(colours_[button]);
    }
    OnClick(row.name, [this, button, name = std::string(row.name)] {
      // When the chooser gives no colour, the old one stays and no Change is raised.
      if (const std::optional<std::uint32_t> chosen = ChooseColour(colours_[button])) SetColour(name, *chosen);
    });
  }
  if (cmdApply) {
    OnClick(cmdApply->Name(), [this] { ApplyClick(); });
    // The focus leaving Apply presses nothing: OK decides by what changed since the Apply.
    // Once the focus goes on to anything but Apply and OK, the form may prepare its next Apply
    // (going to OK, the user means to close with the values just applied).
    const auto leftApply = [this](Control* next) {
      // The exchange stands last so that the flag is used up only when the focus really goes
      // elsewhere. From Apply to OK it stays set, and from OK on to a field it is cleared and
      // AfterApplyLeft runs, once for each successful Apply.
      if (next != cmdApply && next != cmdOkay && std::exchange(leavingApply_, false)) AfterApplyLeft();
    };
    cmdApply->OnLostFocus = leftApply;
    if (cmdOkay) cmdOkay->OnLostFocus = leftApply;
  }
}

void TableForm::WireTableRules() {
  // One flag for each rule, found by the rule's position in the table; the entries of rules that
  // propose nothing stay unused.
  proposalStopped_.assign(table_.rules.size(), false);
  for (std::size_t at = 0; at < table_.rules.size(); ++at) {
    // Several handlers below keep a reference to this rule, so the table's rules must stay where
    // they are for as long as the form can raise events.
    const FormRule& rule = table_.rules[at];
    if (rule.effect == RuleEffect::kPropose) {
      (void)Named<TextBox>(rule.target);
      // Once the user changes the proposed box, the rule proposes nothing more until Form_Load
      // clears the flag. Changes made by Propose or by a restore do not count as the user's.
      OnChange(rule.target, [this, at] {
        if (!proposing_ && !restoring_) proposalStopped_[at] = true;
      });
    } else if (rule.effect == RuleEffect::kDerive) {
      // A text box takes the text; a check box, option button or list the value as control values write it.
      Control* target = &NamedControl(rule.target);
      // The sources together are the side the user changes (a month and a day): none of them
      // is set back from the target while the user's change goes on.
      std::vector<Control*> sources;
      ForEachName(rule.controls, [&](std::string_view name) {
        for (Control* source : NamedControls(name)) sources.push_back(source);
      });
      ForEachName(rule.controls, [&](std::string_view name) {
        const auto derive = [this, target, &rule, sources] {
          std::vector<const Control*>& chain = derivedChain_;
          // This ends circles of rules. If one rule derives B from A and another A from B, a
          // change of A puts A and B on the chain; B's Change then runs the second rule, which
          // finds its target A there and stops.
          if (std::find(chain.begin(), chain.end(), target) != chain.end()) return;
          const std::optional<std::string> text = rule.derive(CurrentValues());
          // No text means the rule has nothing to say for these values. An equal text is not set
          // again, which spares the target's handlers a needless run.
          if (!text || ControlValueText(*target) == *text) return;
          const std::size_t before = chain.size();
          // Just the outermost derivation adds its sources, and derivations set off by it add
          // their target alone. For a month and a day that give a date, the chain holds month, day
          // and date while the date's handlers run.
          if (chain.empty()) chain.insert(chain.end(), sources.begin(), sources.end());
          chain.push_back(target);
          bool taken = false;
          try {
            taken = RestoreControlValue(*target, *text);
          } catch (...) {
            // The chain is cut back on a failure too; otherwise the target would stay on it and
            // never be derived again.
            chain.resize(before);
            throw;
          }
          chain.resize(before);
          if (!taken) throw std::logic_error(Name() + ": " + ControlKeyOf(*target) + " cannot take the value " + *text);
        };
        // Both events are followed because kinds of control differ in which one they raise. Where
        // both come, the second run finds the text already equal and does nothing.
        OnChange(name, [derive](int) { derive(); });
        OnClick(name, [derive](int) { derive(); });
      });
    } else if (rule.effect == RuleEffect::kApplyAtOnce || rule.effect == RuleEffect::kFillFromHost) {
      // They follow the control's Click and Change after every handler of the form's own
      // (Dispatch). A colour button follows only its Change (the colour chosen), not the click
      // that opens its chooser.
      ForEachName(rule.controls, [&](std::string_view name) {
        for (Control* control : NamedControls(name)) {
          // Filling from the host is skipped during a restore and before the form is loaded;
          // without that, a fill would set off the next fill through the controls it sets.
          // ApplyAtOnce makes the same test itself.
          const auto follow = [this, control, &rule] {
            if (rule.effect == RuleEffect::kApplyAtOnce) ApplyAtOnce(rule, *control);
            else if (!restoring_ && IsLoaded()) FillFromHostValues(rule);
          };
          if (!colours_.contains(control)) following_[{control, Event::kClick}].push_back(follow);
          following_[{control, Event::kChange}].push_back(follow);
        }
      });
    } else if (rule.effect == RuleEffect::kPreview) {
      (void)NamedControl(rule.target);
    } else if (rule.effect == RuleEffect::kHost) {
      WireHostRule(rule);
    } else if (rule.effect == RuleEffect::kInsert) {
      auto* box = &Named<TextBox>(rule.target);
      ForEachName(rule.controls, [&](std::string_view name) {
        OnDblClick(name, [this, box, name](int index) {
          const auto& list = Named<ListBox>(name, index);
          const int item = list.ListIndex();
          // A double click with no item chosen inserts nothing.
          if (item < 0) return;
          if (const std::optional<std::string> text = TextToInsert(list, item)) InsertAtCaret(*box, *text);
        });
      });
    } else if (rule.effect == RuleEffect::kOkOnDblClick) {
      ForEachName(rule.controls, [&](std::string_view name) {
        OnDblClick(name, [this] {
          // The double click does not pass through the button, so the button's enabled state has
          // to be asked for here; otherwise a disabled OK could be got round.
          if (cmdOkay && cmdOkay->Enabled()) OkClick();
        });
      });
    } else if (rule.effect == RuleEffect::kClear) {
      std::vector<TextBox*> boxes;
      ForEachName(rule.controls, [&](std::string_view name) { boxes.push_back(&Named<TextBox>(name)); });
      OnClick(rule.button, [boxes] {
        for (TextBox* box : boxes) box->SetText("");
      });
    } else if (rule.effect == RuleEffect::kExclude && !dynamic_cast<CheckBox*>(NamedControls(rule.controls).front())) {
      // Typed values or a column: a text given to one empties the other.
      auto* typed = &Named<TextBox>(rule.controls);
      auto* column = &Named<ComboBox>(rule.target);
      // Both sides must hold text before one is emptied, which also ends the exchange: a typed "5"
      // empties the column, the column's Change finds the column empty and leaves the "5" alone.
      OnChange(rule.controls, [typed, column] {
        if (!typed->Text().empty() && !column->Text().empty()) column->SetText("");
      });
      const auto chosen = [typed, column] {
        if (!column->Text().empty() && !typed->Text().empty()) typed->SetText("");
      };
      OnChange(rule.target, chosen);
      OnClick(rule.target, chosen);
    } else if (rule.effect == RuleEffect::kExclude) {
      // Either may be one member of an array, named by its key ("ChkPlot0").
      auto checkBox = [this](std::string_view name) {
        auto* box = dynamic_cast<CheckBox*>(NamedControls(name).front());
        if (!box) throw std::logic_error(Name() + ": " + std::string(name) + " is no check box");
        return box;
      };
      auto* first = checkBox(rule.controls);
      auto* second = checkBox(rule.target);
      const Condition when = rule.when;
      // Clearing the other box raises its Click, whose handler sees the value 0 and does nothing,
      // so the two cannot clear each other in turn. The condition is tested on the values as they
      // are after the click.
      OnClick(rule.controls, [this, first, second, when] {
        if (first->Value() != 0 && Holds(when, CurrentValues())) second->SetValue(0);
      });
      OnClick(rule.target, [this, first, second, when] {
        if (second->Value() != 0 && Holds(when, CurrentValues())) first->SetValue(0);
      });
    }
  }
}

std::optional<std::string> TableForm::TextToInsert(const ListBox& list, int item) { return list.List(item); }

// The Host functions here throw instead of giving a default, so that a table with such a rule on a
// form without an owner for it cannot pass unnoticed. This one throws while the form is being
// built, the others when their rule is first worked out.
void TableForm::WireHostRule(const FormRule& rule) {
  throw std::logic_error(Name() + ": the form has no owner that knows the rule on " + std::string(rule.target));
}

std::string TableForm::HostValue(const FormRule& rule, const ControlValues& /*values*/) const {
  throw std::logic_error(Name() + ": no owner gives the value of " + std::string(rule.controls));
}

std::int32_t TableForm::HostMaximum(const FormRule& rule, const ControlValues& /*values*/) const {
  throw std::logic_error(Name() + ": no owner gives the top of " + std::string(rule.controls));
}

std::string TableForm::HostCaption(std::string_view key, const ControlValues& /*values*/) const {
  throw std::logic_error(Name() + ": the form has no owner that gives the caption " + std::string(key));
}

std::optional<std::string> TableForm::HostApply(std::string_view key, const ControlValues& /*values*/) {
  throw std::logic_error(Name() + ": the form has no owner that applies " + std::string(key));
}

ControlValues TableForm::HostValues(std::string_view key, const ControlValues& /*values*/) const {
  throw std::logic_error(Name() + ": the form has no owner that gives the values " + std::string(key));
}

void TableForm::HostKeep(EditMark /*mark*/) {
  throw std::logic_error(Name() + ": the form has no owner that keeps what it edits");
}

void TableForm::HostPutBack(EditMark /*mark*/) {
  throw std::logic_error(Name() + ": the form has no owner that puts back what it edits");
}

void TableForm::ApplyAtOnce(const FormRule& rule, const Control& source) {
  if (restoring_ || !IsLoaded()) return;
  const bool typed = dynamic_cast<const TextBox*>(&source) != nullptr;
  // The host's state is kept once for a whole run of typing in one box, at its first change;
  // Dispatch ends the run when another control raises an event. Typing 1, 2 and then a refused
  // letter therefore goes back to the state before the 1.
  if (typed && typingIn_ != &source) {
    HostKeep(EditMark::kTyping);
    typingIn_ = &source;
  }
  const std::optional<std::string> said = HostApply(rule.hostKey, CurrentValues());
  // Three answers are possible: nothing, which leaves the refusal line and the held refusals as
  // they are; an empty text, which means accepted; and any other text, which is the reason for a
  // refusal. The host may also have closed the form meanwhile.
  if (!said || !IsLoaded()) return;
  const Control& refusalsFor = rule.target.empty() ? source : NamedControl(rule.target);
  if (said->empty()) {
    // Acceptance clears the refusals of all the rule's controls, not just the one that changed,
    // because the host was given the values of the whole form.
    heldRefusals_.erase(&refusalsFor);
    ForEachName(rule.controls, [&](std::string_view name) {
      for (const Control* control : NamedControls(name)) heldRefusals_.erase(control);
    });
  } else {
    // No part of a refused text stays: what its box's earlier keystrokes applied goes too.
    if (typed) HostPutBack(EditMark::kTyping);
    // A refusal is held for text boxes alone. It makes SayHeldRefusal stop OK and Apply until a
    // later value is accepted or the host fills the box.
    if (dynamic_cast<const TextBox*>(&refusalsFor)) heldRefusals_[&refusalsFor] = *said;
  }
  if (IsLoaded()) SayRefusal(ControlKeyOf(refusalsFor), *said);
}

bool TableForm::SayHeldRefusal() {
  // The form's controls are walked rather than the map, so the refusal shown first follows the
  // form's order. A disabled control is passed over, since the user could not correct it.
  for (const Control* control : Controls()) {
    const auto held = heldRefusals_.find(control);
    if (held == heldRefusals_.end() || !control->Enabled()) continue;
    SayRefusal(ControlKeyOf(*control), held->second);
    return true;
  }
  return false;
}

bool TableForm::TakesBackOnCancel() const {
  return std::any_of(table_.rules.begin(), table_.rules.end(),
                     [](const FormRule& rule) { return rule.effect == RuleEffect::kTakeBackOnCancel; });
}

bool TableForm::ConfirmUnload(UnloadMode mode) {
  // The base class decides first: if it keeps the form open, nothing is put back and the flag
  // stays set for the next attempt.
  if (!Form::ConfirmUnload(mode)) return false;
  // The flag is cleared on any accepted unload, so the edits are put back at most once. After OK
  // they stay, because OkClick sets closingWithOk_ around its Unload.
  if (std::exchange(keptAtOpening_, false) && !closingWithOk_) HostPutBack(EditMark::kOpening);
  return true;
}

void TableForm::FillFromHostValues(const FormRule& rule) {
  const ControlValues values = HostValues(rule.hostKey, CurrentValues());
  if (values.Empty() || !IsLoaded()) return;
  // While this is set, the controls' changes neither apply to the host nor stop a proposal. The
  // former value is put back rather than false, because Form_Load calls this with the flag already
  // set.
  const bool wasRestoring = std::exchange(restoring_, true);
  try {
    for (const ControlRow& row : rows_) {
      Control& control = NamedControl(row.name, row.index);
      const std::string key = ControlKeyOf(control);
      const std::optional<std::string> value = values.Find(key);
      if (!value) continue;
      heldRefusals_.erase(&control);  // it shows what the owner holds now
      if (colours_.contains(&control)) {
        SetColour(key, static_cast<std::uint32_t>(std::stoul(*value)));
      } else if (ControlValueText(control) != *value && !RestoreControlValue(control, *value)) {
        throw std::logic_error(Name() + ": " + key + " cannot take the value " + *value);
      }
      // Setting a value runs handlers, and one of them may close the form.
      if (!IsLoaded()) break;
    }
  } catch (...) {
    restoring_ = wasRestoring;
    throw;
  }
  restoring_ = wasRestoring;
}

bool TableForm::HostHolds(const Condition& condition, const ControlValues& /*values*/) const {
  throw std::logic_error(Name() + ": the form has no owner that knows the test on " + std::string(condition.controls));
}

bool TableForm::Holds(const Condition& condition, const ControlValues& values) const {
  // Tests that need the host go to HostHolds with the same snapshot, so all parts of a condition
  // are judged on the same values.
  return ui::Holds(condition, values, [&](const Condition& test) { return HostHolds(test, values); });
}

void TableForm::LayOutStandardButtons() {
  if (const std::int32_t top = Buttons().rowTop; top > 0) {
    // In a row at the bottom: the buttons made, OK at the right edge.
    int left = ScaleWidth() - static_cast<int>(madeButtons_.size()) * kRowButtonStep;
    // The buttons are placed from left to right in reverse, so the one made first ends up
    // rightmost. With OK, Cancel and Help and a width of 6000 the row starts at 2370: Help there,
    // Cancel at 3580 and OK at 4790, ending 110 short of the edge.
    for (auto button = madeButtons_.rbegin(); button != madeButtons_.rend(); ++button) {
      (*button)->Move(left, top, kRowButtonWidth, kRowButtonHeight);
      left += kRowButtonStep;
    }
    return;
  }
  // Without a row the buttons stand one below the other at the right edge, with their tops at 120,
  // 615, 1110 and so on.
  const int left = ScaleWidth() - kButtonWidth - kButtonGap;
  int top = kButtonGap;
  for (CommandButton* button : madeButtons_) {
    button->Move(left, top, kButtonWidth, kButtonHeight);
    top += kButtonHeight + kButtonGap;
  }
}

const ControlRow& TableForm::RowOf(const Control& control) const {
  // The index must match as well as the name, since members of an array share their name. A
  // standard button made by the form itself has no row, so asking for its row throws.
  const int index = control.IsArrayMember() ? control.Index() : kNotInArray;
  for (const ControlRow& row : rows_)
    if (row.index == index && conv::EqualsIgnoreCase(row.name, control.Name())) return row;
  throw std::logic_error(Name() + ": " + ControlKeyOf(control) + " has no row");
}

bool TableForm::HasRow(std::string_view name) const {
  for (const ControlRow& row : table_.controls)
    if (!row.name.empty() && conv::EqualsIgnoreCase(row.name, name)) return true;
  return false;
}

// ---- Controls by name, handlers and rules ------------------------------------------------------

Control& TableForm::NamedControl(std::string_view name, int index) const {
  Control* control = FindControl(name, index);
  if (!control && index == kNotInArray) {
    // One member of an array by its key ("ChkPlot1"), as the rules name it.
    const std::vector<Control*> members = NamedControls(name);
    // A name that stands for several members is ambiguous here and ends in the error below; such a
    // name belongs to NamedControls.
    if (members.size() == 1) control = members.front();
  }
  if (!control) throw std::logic_error(Name() + " has no control " + ControlKey(name, index));
  return *control;
}

std::vector<Control*> TableForm::NamedControls(std::string_view name) const {
  // The readings are tried from the narrowest on: a control of this very name, a member in
  // brackets, a whole array, then a key that ends in an index. The result is never empty, as a
  // failed search throws, so callers may take front() without a test.
  if (Control* single = FindControl(name)) return {single};
  // One member by its name and index in brackets ("txtSummary(2)"), where the key would name
  // another array ("txtSummary2").
  if (const std::size_t open = name.find('('); open != std::string_view::npos && name.back() == ')') {
    // In "txtSummary(2)" the bracket is at 10 and the length is 13, so 13 - 10 - 2 = 1 character
    // is the index. At most four digits are accepted, which keeps std::stoi well within range.
    const std::string_view index = name.substr(open + 1, name.size() - open - 2);
    if (!index.empty() && index.size() <= 4 && index.find_first_not_of("0123456789") == std::string_view::npos)
      if (Control* member = FindControl(name.substr(0, open), std::stoi(std::string(index)))) return {member};
    throw std::logic_error(Name() + " has no control " + std::string(name));
  }
  std::vector<Control*> members = ControlArray(name);
  if (members.empty()) {
    // One member of an array, named by its key ("fraStatistic3"; "UpDown81" is member 1 of
    // UpDown8 before member 81 of UpDown).
    const std::size_t start = name.find_last_not_of("0123456789") + 1;
    // The split moves left through the digits at the end, trying the shortest index first, and
    // leaves at least one character for the name. "UpDown81" is tried as UpDown8 with 1, then as
    // UpDown with 81.
    for (std::size_t at = name.size(); at-- > std::max<std::size_t>(start, 1);) {
      if (name.size() - at > 4) break;
      if (Control* member = FindControl(name.substr(0, at), std::stoi(std::string(name.substr(at))))) return {member};
    }
  }
  if (members.empty()) throw std::logic_error(Name() + " has no control " + std::string(name));
  return members;
}

std::uint32_t TableForm::Colour(std::string_view button) const {
  const auto found = colours_.find(&NamedControl(button));
  if (found == colours_.end()) throw std::logic_error(Name() + ": " + std::string(button) + " is no colour button");
  return found->second;
}

void TableForm::SetColour(std::string_view button, std::uint32_t colour) {
  Control* control = &NamedControl(button);
  const auto found = colours_.find(control);
  if (found == colours_.end()) throw std::logic_error(Name() + ": " + std::string(button) + " is no colour button");
  // The colour is stored before the dispatch because handlers and rules read it through
  // CurrentValues. The Change is dispatched here by hand, and that happens even when the colour is
  // the same as before.
  found->second = colour;
  if (swatches_.contains(control)) static_cast<CommandButton*>(control)->SetSwatch(colour);
  Dispatch(control, Event::kChange);
}

bool TableForm::Ticked(std::string_view name, int index) const {
  const Control& control = NamedControl(name, index);
  // Any value but 0 counts as ticked, so a check box at 2 does too.
  if (const auto* box = dynamic_cast<const CheckBox*>(&control)) return box->Value() != 0;
  if (const auto* option = dynamic_cast<const OptionButton*>(&control)) return option->Value();
  throw std::logic_error(Name() + ": " + ControlKeyOf(control) + " is no check box or option button");
}

void TableForm::Dispatch(Control* control, Event event) {
  if (control != typingIn_) typingIn_ = nullptr;  // another control's event ends the typing
  // The form's own handlers run before the followers, so a rule that applies at once or fills from
  // the host sees what those handlers have set.
  for (const auto* map : {&handlers_, &following_}) {
    const auto found = map->find({control, event});
    if (found == map->end()) continue;
    // A handler may add handlers; those run from the next event on.
    const std::vector<std::function<void()>> handlers = found->second;
    for (const auto& handler : handlers) {
      handler();
      // A handler may have closed the form, and then neither the remaining handlers nor the rules
      // may touch it.
      if (!IsLoaded()) return;
    }
  }
  // A double click changes no value by itself; whatever its handlers set raises Click or Change
  // and gets the rules applied that way.
  if (event == Event::kDblClick) return;
  // Proposals go first so that the rules judge the proposed texts.
  Propose(control);
  ApplyRules();
}

void TableForm::Propose(const Control* source) {
  if (proposing_ || restoring_ || !IsLoaded()) return;
  for (std::size_t at = 0; at < table_.rules.size(); ++at) {
    const FormRule& rule = table_.rules[at];
    if (rule.effect != RuleEffect::kPropose || proposalStopped_[at]) continue;
    auto& box = Named<TextBox>(rule.target);
    // The box the user is working in is not overwritten by its own proposal.
    if (&box == source) continue;
    // The values are read afresh for each rule, so a later proposal can build on an earlier one.
    const std::string text = rule.propose(CurrentValues());
    if (box.Text() == text) continue;
    // While this is set, the box's Change is not taken for the user's typing and starts no further
    // round of proposals.
    proposing_ = true;
    try {
      box.SetText(text);
    } catch (...) {
      proposing_ = false;
      throw;
    }
    proposing_ = false;
  }
}

void TableForm::ApplyFormCaption(const ControlValues& values) {
  bool ruled = false;  // a form without such rules keeps whatever caption it was given
  std::string caption(table_.caption);
  for (const FormRule& rule : table_.rules) {
    if (rule.effect != RuleEffect::kFormCaption) continue;
    ruled = true;
    if (!Holds(rule.when, values)) continue;
    // A function in the rule comes before a caption from the host, and that before the fixed text.
    // An empty result leaves the caption found so far, the last rule that gives one wins, and the
    // table's caption stands when none does.
    std::string made = rule.propose               ? rule.propose(values)
                       : !rule.hostCaption.empty() ? HostCaption(rule.hostCaption, values)
                                                   : std::string(rule.caption);
    if (!made.empty()) caption = std::move(made);
  }
  if (ruled && Caption() != caption) SetCaption(caption);
}

void TableForm::ApplyPreviews(const ControlValues& values) {
  for (const FormRule& rule : table_.rules) {
    if (rule.effect != RuleEffect::kPreview) continue;
    Control& shown = NamedControl(rule.target);
    const bool holds = Holds(rule.when, values);
    const ControlRow& row = RowOf(shown);
    if (holds && widened_ == 0) {
      // The form grows just enough to show the preview with a gap beside it, and moves left by
      // half of that to stay centred. A preview at 5000 and 2000 wide in a form 4800 wide needs
      // 5000 + 2000 + 120 - 4800 = 2320, so the form moves left by 1160.
      const int wider = row.at.left + row.at.width + kButtonGap - ScaleWidth();
      if (wider > 0) {
        Move(Left() - wider / 2, Top(), Width() + wider, Height());
        widened_ = wider;
      }
    } else if (!holds && widened_ > 0) {
      // The growth is undone by the amount remembered, not by a fresh calculation, because the
      // inner width has changed since. Position and size the user has given the form meanwhile are
      // kept.
      Move(Left() + widened_ / 2, Top(), Width() - widened_, Height());
      widened_ = 0;
    }
    shown.SetVisible(holds);
    if (auto* grid = dynamic_cast<FlexGrid*>(&shown); grid && holds) FillPreview(*grid);
  }
}

void TableForm::On(Event event, std::string_view name, std::function<void(int index)> handler) {
  for (Control* control : NamedControls(name)) {
    const int index = control->IsArrayMember() ? control->Index() : kNotInArray;
    // The index is fixed at registration, so one handler can serve a whole array and still learn
    // which member raised the event; a control outside an array passes kNotInArray.
    handlers_[{control, event}].push_back([handler, index] { handler(index); });
    // A member of an array made after the table also dispatches.
    std::function<void()>& slot = event == Event::kClick    ? control->OnClick
                                  : event == Event::kChange ? control->OnChange
                                                            : control->OnDblClick;
    // Setting the slot again does no harm: it holds one call of Dispatch however many handlers are
    // registered.
    slot = [this, control, event] { Dispatch(control, event); };
  }
}

void TableForm::OnClick(std::string_view name, std::function<void()> handler) {
  On(Event::kClick, name, [handler = std::move(handler)](int) { handler(); });
}
void TableForm::OnChange(std::string_view name, std::function<void()> handler) {
  On(Event::kChange, name, [handler = std::move(handler)](int) { handler(); });
}
void TableForm::OnDblClick(std::string_view name, std::function<void()> handler) {
  On(Event::kDblClick, name, [handler = std::move(handler)](int) { handler(); });
}
void TableForm::OnClick(std::string_view array, std::function<void(int index)> handler) {
  On(Event::kClick, array, std::move(handler));
}
void TableForm::OnChange(std::string_view array, std::function<void(int index)> handler) {
  On(Event::kChange, array, std::move(handler));
}
void TableForm::OnDblClick(std::string_view array, std::function<void(int index)> handler) {
  On(Event::kDblClick, array, std::move(handler));
}

bool TableForm::UntickOne() {
  const ControlValues values = CurrentValues();
  for (const FormRule& rule : table_.rules) {
    // One box is cleared for each call, and the snapshot is not used after that. ApplyRules calls
    // again until nothing is left to clear, so each condition is judged on the values the last
    // untick left.
    if (rule.effect != RuleEffect::kUntick || !Holds(rule.when, values)) continue;
    CheckBox* ticked = nullptr;
    ForEachName(rule.controls, [&](std::string_view name) {
      for (Control* control : NamedControls(name)) {
        auto* box = dynamic_cast<CheckBox*>(control);
        if (!box) throw std::logic_error(Name() + ": " + ControlKeyOf(*control) + " is no check box to untick");
        if (!ticked && box->Value() != 0) ticked = box;
      }
    });
    if (!ticked) continue;
    ticked->SetValue(0);  // raises its Click, whose dispatch applies the rules again
    return true;
  }
  return false;
}

void TableForm::SetValues(const FormRule& rule) {
  const std::string value = rule.hostData ? HostValue(rule, CurrentValues()) : std::string(rule.value);
  // An empty value from the host means there is none, and the controls stay as they are. An empty
  // value written in the table is set like any other.
  if (rule.hostData && value.empty()) return;
  SetControlsTo(rule.controls, value);
}

void TableForm::SetControlsTo(std::string_view names, const std::string& value) {
  ForEachName(names, [&](std::string_view name) {
    // Controls that already hold the value are not set again and raise nothing. A control that
    // refuses the value points to a mistake in the table, so it throws.
    for (Control* control : NamedControls(name))
      if (ControlValueText(*control) != value && !RestoreControlValue(*control, value))
        throw std::logic_error(Name() + ": " + ControlKeyOf(*control) + " cannot take the value " + value);
  });
}

bool TableForm::SetOne() {
  setHeld_.resize(table_.rules.size(), false);
  const ControlValues values = CurrentValues();
  for (std::size_t at = 0; at < table_.rules.size(); ++at) {
    const FormRule& rule = table_.rules[at];
    if (rule.effect != RuleEffect::kSet) continue;
    const bool holds = Holds(rule.when, values);
    const bool held = setHeld_[at];
    // The rule acts only when its condition turns from false to true, so the user may change the
    // value afterwards while the condition still holds. The flag is stored before the values are
    // set, because setting them applies the rules again from within, and an old flag would make
    // the rule act once more.
    setHeld_[at] = holds;
    if (!held && holds) {
      SetValues(rule);
      return true;  // each value set raised its handlers, whose dispatch applied the rules again
    }
  }
  return false;
}

void TableForm::SetOpeningValues() {
  // The rules run in the table's order and read the current values anew, so a condition can depend
  // on what an earlier rule filled in. They come after the saved values are restored and therefore
  // win over them.
  for (const FormRule& rule : table_.rules) {
    if (!IsLoaded()) return;
    if (rule.effect == RuleEffect::kFillFromHost) FillFromHostValues(rule);
    else if (rule.effect == RuleEffect::kSetAtOpening && Holds(rule.when, CurrentValues())) SetValues(rule);
  }
}

void TableForm::SetSpinnerRanges() {
  for (const FormRule& rule : table_.rules) {
    if (rule.effect != RuleEffect::kSpinUpTo) continue;
    // A top below 1 changes nothing below, so a spinner keeps its last maximum when there is
    // nothing to count.
    const std::int32_t top = rule.maximum ? rule.maximum(CurrentValues()) : HostMaximum(rule, CurrentValues());
    ForEachName(rule.controls, [&](std::string_view name) {
      for (Control* control : NamedControls(name)) {
        auto* spinner = dynamic_cast<UpDown*>(control);
        if (!spinner) throw std::logic_error(Name() + ": " + ControlKeyOf(*control) + " is no spinner");
        if (top >= 1 && spinner->Max() != top) spinner->SetMax(top);
      }
    });
  }
}

void TableForm::ApplyRules() {
  if (!IsLoaded()) return;
  if (table_.rules.empty()) {
    KeepOneStopPerOptionGroup(*this);
    return;
  }
  // The unticks and the values set first, each seen by the rules after it; then the rest on the
  // values they left.
  while (UntickOne() || SetOne())
    if (!IsLoaded()) return;
  // The ranges come before the snapshot below, so that a spinner value changed along with its
  // range is seen by the rules that follow.
  SetSpinnerRanges();
  if (!IsLoaded()) return;
  const ControlValues values = CurrentValues();
  ApplyPreviews(values);
  bool okEnabled = true;
  bool hasOkRule = false;
  for (const FormRule& rule : table_.rules)
    if (rule.effect == RuleEffect::kEnableOk) {
      hasOkRule = true;
      // Several such rules must all hold for OK and Apply to be enabled. Without any such rule the
      // buttons are left as the form set them.
      okEnabled = okEnabled && Holds(rule.when, values);
    }
  if (hasOkRule) {
    if (cmdOkay) cmdOkay->SetEnabled(okEnabled);
    if (cmdApply) cmdApply->SetEnabled(okEnabled);
  }
  // Each control's caption and tooltip: its row's, or that of the last rule of it that holds.
  std::map<Control*, std::string> captions;
  std::map<Control*, std::string> tips;
  for (const FormRule& rule : table_.rules) {
    if (rule.effect != RuleEffect::kCaption && rule.effect != RuleEffect::kTip) continue;
    const bool tip = rule.effect == RuleEffect::kTip;
    auto& shown = tip ? tips : captions;
    const bool holds = Holds(rule.when, values);
    const std::string made = rule.propose               ? rule.propose(values)
                             : !rule.hostCaption.empty() ? HostCaption(rule.hostCaption, values)
                                                         : std::string(rule.caption);
    ForEachName(rule.controls, [&](std::string_view name) {
      for (Control* control : NamedControls(name)) {
        // A rule that holds replaces what was found; one that does not hold only fills in the
        // row's text where nothing is noted yet. If the first of two rules holds and the second
        // does not, the first one's text stays, and if neither holds the row's text returns.
        if (holds) shown[control] = made;
        else shown.try_emplace(control, tip ? RowOf(*control).toolTip : RowOf(*control).caption);
      }
    });
  }
  // The texts are set after all the rules have been read, so a control gets its final caption once
  // instead of passing through those of earlier rules.
  for (const auto& [control, caption] : captions) SetCaptionOf(*control, caption);
  ApplyFormCaption(values);
  for (const auto& [control, tip] : tips) control->SetToolTipText(tip);
  for (const FormRule& rule : table_.rules) {
    if (rule.effect != RuleEffect::kShow && rule.effect != RuleEffect::kEnable && rule.effect != RuleEffect::kEnableTab &&
        rule.effect != RuleEffect::kLock)
      continue;
    // These effects set the state both ways, so when two rules of one effect name the same
    // control, the last one in the table decides. It also means a box under a lock rule is
    // unlocked when the condition fails, even if its row made it read-only.
    const bool holds = Holds(rule.when, values);
    ForEachName(rule.controls, [&](std::string_view name) {
      for (Control* control : NamedControls(name)) {
        if (rule.effect == RuleEffect::kShow) control->SetVisible(holds);
        else if (rule.effect == RuleEffect::kEnable) control->SetEnabled(holds);
        else if (rule.effect == RuleEffect::kLock) {
          auto* box = dynamic_cast<TextBox*>(control);
          if (!box) throw std::logic_error(Name() + ": " + ControlKeyOf(*control) + " is no text box to lock");
          box->SetLocked(holds);
        }
        else if (auto* tabs = dynamic_cast<TabContainer*>(control)) tabs->SetTabEnabled(rule.page, holds);
        else throw std::logic_error(Name() + ": " + ControlKeyOf(*control) + " has no tabs");
      }
    });
  }
  // This comes last because the rules above may have hidden or disabled the option that was the
  // group's Tab stop.
  KeepOneStopPerOptionGroup(*this);
}

// ---- Values, Load, Reset, OK, Apply ------------------------------------------------------------

ControlValues TableForm::CurrentValues() const {
  const std::vector<Control*> controls = Controls();
  ControlValues values = ReadControlValues(controls);
  for (const ControlRow& row : rows_)
    if (row.cellValues) AddCellValues(NamedControl(row.name, row.index), values);
  // A command button keeps no value, so the chosen colours are added by hand, under the button's
  // key and as decimal numbers.
  for (const auto& [button, colour] : colours_) values.Add(ControlKeyOf(*button), std::to_string(colour));
  return values;
}

std::vector<Control*> TableForm::KeptControls() const {
  // The order of the table's list is kept, and it is the order in which Reset puts the values
  // back; a control whose handler changes others should come before them.
  std::vector<Control*> controls;
  for (const std::string_view name : table_.kept)
    for (Control* control : NamedControls(name)) controls.push_back(control);
  return controls;
}

ControlValues TableForm::KeptValues() const {
  const std::vector<Control*> controls = KeptControls();
  ControlValues values = ReadControlValues(controls);
  // A kept grid always saves its cells, whether or not its row asks for cell values in
  // CurrentValues.
  for (const Control* control : controls)
    if (dynamic_cast<const FlexGrid*>(control)) AddCellValues(*control, values);
  return values;
}

void TableForm::Form_Load() {
  // All that belongs to one showing of the form starts afresh here, so loading it again carries
  // over no stopped proposals, held refusals or applied values.
  applied_ = false;
  leavingApply_ = false;
  widened_ = 0;
  proposalStopped_.assign(table_.rules.size(), false);
  setHeld_.assign(table_.rules.size(), false);
  typingIn_ = nullptr;
  heldRefusals_.clear();
  keptAtOpening_ = closingWithOk_ = false;
  SayRefusal({}, {});
  // The lists are filled before anything is restored, because a list gets its value back by
  // finding the item with the saved text.
  for (const ControlRow& row : rows_)
    if (row.fill.source != 0) FillList(NamedControl(row.name, row.index), row.fill);
  FillLists();
  HostOpening(OpeningStep::kListsFilled);
  // The changes made while opening are not the user's: they must neither stop proposals nor be
  // applied to the host.
  restoring_ = true;
  try {
    Reset();
    AfterRestore();
    SetOpeningValues();
    AfterLoad();
    HostOpening(OpeningStep::kOpened);
    // The state is kept after the last opening step, so what a Cancel brings back includes
    // everything the opening itself did.
    if (IsLoaded() && TakesBackOnCancel()) {
      HostKeep(EditMark::kOpening);
      keptAtOpening_ = true;
    }
  } catch (...) {
    restoring_ = false;
    throw;
  }
  restoring_ = false;
  // The rules are applied once more with the flag cleared, so that proposals and conditions start
  // from the values the form opens with.
  ApplyRules();
  KeepOneStopPerOptionGroup(*this);
  // The focus starts on the first field, unless the form put it somewhere itself.
  if (IsLoaded() && !ActiveControl())
    if (Control* first = FirstTabStop(tabOrder_)) first->SetFocus();
}

void TableForm::SayRefusal(std::string_view control, std::string_view reason) {
  const auto line = std::find_if(rows_.begin(), rows_.end(), [](const ControlRow& row) { return row.saysRefusals; });
  if (line == rows_.end()) {
    // A form without a refusal line can be asked to clear it, which does nothing, but a real
    // reason that could not be shown throws.
    if (reason.empty()) return;
    throw std::logic_error(Name() + " has no refusal line for: " + std::string(reason));
  }
  Named<Label>(line->name, line->index).SetCaption(std::string(reason));
  if (reason.empty()) return;
  Control& refused = NamedControl(control);
  // A control that already has the focus is left alone, so a refusal during typing does not
  // disturb the box.
  if (!refused.HasFocus()) FocusRefused(refused);
}

void TableForm::FocusRefused(Control& control) {
  const std::string key = ControlKeyOf(control);
  auto rowOf = [this](std::string_view name, int index) {
    return std::find_if(rows_.begin(), rows_.end(), [&](const ControlRow& r) {
      return conv::EqualsIgnoreCase(r.name, name) && r.index == index;
    });
  };
  auto row = std::find_if(rows_.begin(), rows_.end(), [&](const ControlRow& r) { return ControlKey(r.name, r.index) == key; });
  // Climbs from the control through its holders and brings the right page to the front at each tab
  // container on the way, so a field inside a frame on a page behind is reached too. A disabled
  // page is not turned to, and the focus then stays where it is unless the control shows anyway.
  while (row != rows_.end() && !row->in.empty()) {
    const auto holder = rowOf(row->in, row->inIndex);
    if (holder == rows_.end()) break;
    if (auto* tabs = dynamic_cast<TabContainer*>(&NamedControl(holder->name, holder->index));
        tabs && tabs->CurrTab() != row->page && tabs->TabEnabled(row->page))
      tabs->SetCurrTab(row->page);
    row = holder;
  }
  if (control.Showing() && control.Enabled()) control.SetFocus();
}

void TableForm::Form_Resize() {
  if (table_.size.width <= 0) return;
  // The difference is measured from the designed size and added to the designed bounds, not to the
  // present ones, so repeated resizing adds up no error. A form designed 4000 wide and now 5000
  // turns a filling grid of 3000 into one of 4000.
  const int wider = Width() - table_.size.width, taller = Height() - table_.size.height;
  for (const ControlRow& row : rows_) {
    // Controls inside a frame or tab page are placed relative to their holder and are not moved
    // here.
    if (row.anchor == Anchor::None || !row.in.empty()) continue;
    Bounds at = row.at;
    switch (row.anchor) {
      case Anchor::None: break;
      case Anchor::Fill:
        at.width = std::max(0, at.width + wider);
        at.height = std::max(0, at.height + taller);
        break;
      // The fall-through is wanted: this anchor moves the control right and then also down, as
      // Bottom does.
      case Anchor::BottomRight: at.left = std::max(0, at.left + wider); [[fallthrough]];
      case Anchor::Bottom: at.top = std::max(0, at.top + taller); break;
    }
    NamedControl(row.name, row.index).Move(at.left, at.top, at.width, at.height);
  }
}

void TableForm::Reset() {
  const DialogueState& state = KeptState();
  const std::optional<std::string> owner = StateOwner();
  // A form without an owner takes the saved state as it is. With an owner, the state must have
  // been saved for the same one: values saved for "Sheet1" are not put back on "Sheet2", and a
  // state without a worksheet is not used either.
  if (!owner || (!state.worksheet.empty() && state.worksheet == *owner)) {
    const std::vector<Control*> controls = KeptControls();
    const bool wasRestoring = std::exchange(restoring_, true);
    try {
      RestoreControlValues(state.values, controls);
    } catch (...) {
      restoring_ = wasRestoring;
      throw;
    }
    restoring_ = wasRestoring;
  }
  // From here on the steps run whether or not anything was restored, so a form without usable
  // saved values still gets its listed items and its rules applied.
  ChooseListedItems();
  AfterReset();
  ApplyRules();
}

void TableForm::ChooseListedItems() {
  for (const FormRule& rule : table_.rules) {
    if (rule.effect != RuleEffect::kRestoreOnlyListed) continue;
    ForEachName(rule.controls, [&](std::string_view name) {
      auto& combo = Named<ComboBox>(name);
      // An empty list has nothing to choose from, and the text stays. Otherwise a text that equals
      // no item gives way to the first: with A and B listed, a saved C becomes A.
      if (combo.ListCount() == 0) return;
      for (int item = 0; item < combo.ListCount(); ++item)
        if (combo.List(item) == combo.Text()) return;
      combo.SetListIndex(0);
    });
  }
}

bool TableForm::FinishGridEdits() {
  // A cell still being edited is finished first, so that what was typed there is part of the
  // values read next. If the grid will not take it, the answer is false and OK or Apply stops.
  for (Control* control : Controls())
    if (auto* grid = dynamic_cast<FlexGrid*>(control); grid && grid->IsEditing() && !grid->FinishEditing(true))
      return false;
  return true;
}

std::optional<NumberRefusal> TableForm::ReadNumbers(ControlValues& values) const {
  // A box counts while it and the frames around it are visible and enabled (a tab page that is
  // not in front hides nothing the user can still reach).
  return ReadNumberBoxes(rows_, values, [this](const ControlRow& row) {
    // Goes from the box up through its holders; one that is hidden or disabled takes the box out
    // of the check, so the user is not held up by a number that cannot be corrected.
    for (const ControlRow* at = &row; at;) {
      const Control& control = NamedControl(at->name, at->index);
      if (!control.Visible() || !control.Enabled()) return false;
      if (at->in.empty()) break;
      const auto in = std::find_if(rows_.begin(), rows_.end(), [at](const ControlRow& r) {
        return conv::EqualsIgnoreCase(r.name, at->in) && r.index == at->inIndex;
      });
      at = in == rows_.end() ? nullptr : &*in;
    }
    return true;
  });
}

std::optional<ControlValues> TableForm::ValuesAsRead() {
  ControlValues values = CurrentValues();
  if (const std::optional<NumberRefusal> refusal = ReadNumbers(values)) {
    // The user is told here, so a caller that gets nothing back just stops.
    RefuseNumber(*refusal);
    return std::nullopt;
  }
  return values;
}

bool TableForm::NumbersTaken() {
  return ValuesAsRead().has_value();
}

void TableForm::ApplyClick() {
  // The order matters: grid edits are finished before values are read, and the first check that
  // fails ends the click, so the user gets one message at a time.
  if (!FinishGridEdits() || SayHeldRefusal() || !NumbersTaken()) return;
  if (!CarryOut(Trigger::kApply)) return;
  if (!IsLoaded()) return;
  applied_ = true;
  leavingApply_ = true;
  // Read after CarryOut rather than before, so that fields it changes do not later look like
  // changes by the user.
  appliedValues_ = CurrentValues();
}

void TableForm::OkClick() {
  if (!FinishGridEdits() || SayHeldRefusal() || !NumbersTaken()) return;
  // What was just applied is not carried out a second time. Apply with 5 and then OK only saves
  // and closes; a change to 6 in between is carried out, and a change to 6 and back to 5 is not.
  const bool unchangedSinceApply = applied_ && CurrentValues() == appliedValues_;
  if (!unchangedSinceApply) {
    carryingOutOk_ = true;
    const bool done = CarryOut(Trigger::kOk);
    carryingOutOk_ = false;
    if (!done) return;  // refused or not carried out: the form stays open
  }
  // The state is saved while the controls still exist, and only on OK; Apply alone saves nothing
  // for the next opening.
  SaveState();
  AfterOk();
  closingWithOk_ = true;
  Unload();
  // Cleared again in case the unload was refused: the form is then still open, and a later Cancel
  // must be able to put the edits back.
  closingWithOk_ = false;
}

void TableForm::SaveState() {
  DialogueState& state = KeptState();
  state.values = KeptValues();
  // Without an owner the worksheet is saved empty, which Reset accepts only on a form that has no
  // owner either.
  state.worksheet = StateOwner().value_or("");
}

}  // namespace tolvar::ui
