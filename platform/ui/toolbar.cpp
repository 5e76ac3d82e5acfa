/*
 * Wraps Qt's toolbar and status bar so that the program reaches buttons and panels by key. Each
 * wrapper object is owned here, while the Qt action or label behind it is held by a QPointer,
 * which turns null if Qt deletes it first. A user's click arrives through QAction::triggered and a
 * programmed one through Toolbar::Click; both end in Clicked, which runs OnButtonClick through the
 * owning form.
 */
#include "platform/ui/toolbar.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

#include <stdexcept>

#include "platform/conventions/ascii_case.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/twips.h"

namespace tolvar::ui {

ToolbarButton::ToolbarButton(std::string key, QAction* action, bool separator)
    : key_(std::move(key)), action_(action), separator_(separator) {}

std::string ToolbarButton::ToolTipText() const { return action_ ? action_->toolTip().toStdString() : std::string(); }

void ToolbarButton::SetToolTipText(std::string_view text) {
  if (action_) action_->setToolTip(ToQt(text));
}

void ToolbarButton::SetEnabled(bool enabled) {
  // The state is stored beside the action, so Enabled() still answers when the action is gone.
  enabled_ = enabled;
  if (action_) action_->setEnabled(enabled);
}

void ToolbarButton::SetVisible(bool visible) {
  visible_ = visible;
  if (action_) action_->setVisible(visible);
}

void ToolbarButton::SetImage(const QIcon& image) {
  if (action_) action_->setIcon(image);
}

Toolbar::Toolbar(Form& owner) : owner_(owner), bar_(new QToolBar) {
  bar_->setMovable(false);
  bar_->setObjectName(QStringLiteral("Toolbar1"));
}

// The bar may already have been deleted by a Qt parent; the QPointer is then null and the delete
// does nothing.
Toolbar::~Toolbar() { delete bar_.data(); }

ToolbarButton& Toolbar::Keep(std::unique_ptr<ToolbarButton> button) {
  // Button ignores letter case, so adding "save" after "Save" throws as well.
  if (Button(button->Key())) throw std::logic_error("The toolbar button " + button->Key() + " exists already");
  buttons_.push_back(std::move(button));
  // The vector holds pointers, so this reference stays valid when later additions make the vector
  // grow.
  return *buttons_.back();
}

ToolbarButton& Toolbar::AddButton(std::string key, std::string_view toolTip, const QIcon& image) {
  QAction* action = bar_->addAction(image, ToQt(key));
  action->setToolTip(ToQt(toolTip));
  ToolbarButton& button = Keep(std::unique_ptr<ToolbarButton>(new ToolbarButton(std::move(key), action, false)));
  ToolbarButton* target = &button;
  // The action is also the context object, so the connection ends with it.
  QObject::connect(action, &QAction::triggered, action, [this, target] { Clicked(*target); });
  return button;
}

ToolbarButton& Toolbar::AddSeparator(std::string key) {
  return Keep(std::unique_ptr<ToolbarButton>(new ToolbarButton(std::move(key), bar_->addSeparator(), true)));
}

ToolbarButton& Toolbar::AddPlaceholder(std::string key, QWidget* widget) {
  // Marked as a separator so that Click ignores it; the widget handles its own input.
  return Keep(std::unique_ptr<ToolbarButton>(new ToolbarButton(std::move(key), bar_->addWidget(widget), true)));
}

ToolbarButton* Toolbar::Button(std::string_view key) const {
  for (const auto& button : buttons_)
    if (conv::EqualsIgnoreCase(button->Key(), key)) return button.get();
  return nullptr;
}

void Toolbar::SetVisible(bool visible) {
  visible_ = visible;
  bar_->setVisible(visible);
}

void Toolbar::SetTextBesideImages(bool beside) {
  bar_->setToolButtonStyle(beside ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void Toolbar::Click(std::string_view key) {
  ToolbarButton* button = Button(key);
  // An unknown key, a separator, or a disabled or hidden button is ignored without an error.
  if (button && !button->IsSeparator() && button->Enabled() && button->Visible()) Clicked(*button);
}

void Toolbar::Clicked(ToolbarButton& button) {
  if (OnButtonClick) owner_.RunFromUser([this, &button] { OnButtonClick(button); });
}

StatusBar::StatusBar() : bar_(new QStatusBar) {}

StatusBar::~StatusBar() { delete bar_.data(); }

StatusPanel& StatusBar::AddPanel(std::string key, std::string_view text, int minimumWidthTwips) {
  if (Panel(key)) throw std::logic_error("The status panel " + key + " exists already");
  auto* label = new QLabel(ToQt(text));
  // A width of 0 or less leaves the label's own minimum in place. At 96 dpi, 1440 twips give 96
  // pixels.
  if (minimumWidthTwips > 0) label->setMinimumWidth(TwipsToPixels(minimumWidthTwips));
  bar_->addPermanentWidget(label);
  panels_.push_back(std::unique_ptr<StatusPanel>(new StatusPanel(std::move(key), label)));
  return *panels_.back();
}

StatusPanel* StatusBar::Panel(std::string_view key) const {
  for (const auto& panel : panels_)
    if (conv::EqualsIgnoreCase(panel->Key(), key)) return panel.get();
  return nullptr;
}

std::string StatusPanel::Text() const { return label_ ? label_->text().toStdString() : std::string(); }

void StatusPanel::SetText(std::string_view text) {
  if (label_) label_->setText(ToQt(text));
}

void StatusBar::SetVisible(bool visible) {
  visible_ = visible;
  bar_->setVisible(visible);
}

}  // namespace tolvar::ui
