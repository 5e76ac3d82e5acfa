#pragma once
// The main window's toolbar (buttons by Key) and status bar (panels by key).

#include <QIcon>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;

namespace tolvar::ui {

class Form;

class ToolbarButton {
 public:
  const std::string& Key() const { return key_; }
  std::string ToolTipText() const;
  void SetToolTipText(std::string_view text);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void SetImage(const QIcon& image);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool IsSeparator() const { return separator_; }
  QAction* Action() const { return action_; }

 private:
  friend class Toolbar;
  ToolbarButton(std::string key, QAction* action, bool separator);
  std::string key_;
  QPointer<QAction> action_;
  std::string tag_;
  bool enabled_ = true;
  bool visible_ = true;
  bool separator_;
};

class Toolbar {
 public:
  explicit Toolbar(Form& owner);
  ~Toolbar();
  Toolbar(const Toolbar&) = delete;
  Toolbar& operator=(const Toolbar&) = delete;

  ToolbarButton& AddButton(std::string key, std::string_view toolTip, const QIcon& image = {});
  ToolbarButton& AddSeparator(std::string key);
  // A place on the toolbar that holds a widget (the zoom box).
  ToolbarButton& AddPlaceholder(std::string key, QWidget* widget);
  ToolbarButton* Button(std::string_view key) const;  // letter case ignored

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Texts to the right of the images, as the toolbar's second style shows them.
  void SetTextBesideImages(bool beside);
  // Clicks a button as the user does: runs OnButtonClick when it is enabled and visible.
  void Click(std::string_view key);

  std::function<void(ToolbarButton& button)> OnButtonClick;
  QToolBar* Widget() const { return bar_; }

 private:
  ToolbarButton& Keep(std::unique_ptr<ToolbarButton> button);
  void Clicked(ToolbarButton& button);

  Form& owner_;
  QPointer<QToolBar> bar_;
  std::vector<std::unique_ptr<ToolbarButton>> buttons_;
  bool visible_ = true;
};

class StatusPanel {
 public:
  const std::string& Key() const { return key_; }
  std::string Text() const;
  void SetText(std::string_view text);

 private:
  friend class StatusBar;
  StatusPanel(std::string key, QLabel* label) : key_(std::move(key)), label_(label) {}
  std::string key_;
  QPointer<QLabel> label_;
};

class StatusBar {
 public:
  StatusBar();
  ~StatusBar();
  StatusBar(const StatusBar&) = delete;
  StatusBar& operator=(const StatusBar&) = delete;

  StatusPanel& AddPanel(std::string key, std::string_view text = {}, int minimumWidthTwips = 0);
  StatusPanel* Panel(std::string_view key) const;  // letter case ignored
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  QStatusBar* Widget() const { return bar_; }

 private:
  QPointer<QStatusBar> bar_;
  std::vector<std::unique_ptr<StatusPanel>> panels_;
  bool visible_ = true;
};

}  // namespace tolvar::ui
