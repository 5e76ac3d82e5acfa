#pragma once
// Options (dlg_Configuration): the program's settings on five tabs, General, Worksheet,
// Graphics, Climatic and Tables, over the configuration's current and saved values
// (options_settings.h holds what each tab shows and what applying it changes and sends).
//
// "Apply as current values" applies the tab shown: its current values change and the server
// gets a command only for a setting it knows that changed. "Apply as default values" applies
// and makes the tab's current values the saved ones, which are written to the user's
// configuration files at once (so they are kept also when the program never talks to a
// server). The two Reset buttons fill the tab again from the current or the saved values.
// Leaving a tab or closing with changes not applied asks once whether to apply them.
//
// The form (configuration_form.h) has no OK: Close (and Esc) closes. The tab last shown is kept
// for the run; the Climatic menu's Options opens on the Climatic tab (SetStartTab).

#include "frontend/dialogues/options/configuration/configuration_form.h"
#include "frontend/dialogues/options/configuration/options_settings.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::options {

inline constexpr std::string_view kApplyQuestion = "Do you want to apply the changes you have made?";
inline constexpr std::string_view kWorkingFolderReadOnly =
    "The working folder that you specified does not have write access";

class dlg_Configuration final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kConfigurationForm;
  explicit dlg_Configuration(DialogueServices& services) : Dialogue(kForm, services) {}

  // The tab the next opening shows (1 to 5); the Climatic menu's Options asks for 4.
  void SetStartTab(int tab) { optionsTab_ = tab; }
  int OptionsTab() const { return optionsTab_; }
  bool ChangesPending() const { return changesPending_; }

  // Applies the tab shown (the button "&Apply as current values"); false when a box was refused.
  bool cmdApply_Click();

 protected:
  void WireControls() override;
  void AfterLoad() override;
  void LayOutStandardButtons() override;
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;

 private:
  options::OptionsTab Tab() const { return static_cast<options::OptionsTab>(optionsTab_); }
  // The controls of one tab from the values / the values of all tabs from the controls.
  void ShowTab(options::OptionsTab tab);
  void ReadControls();
  void Refill(ValueSet from);
  void MarkChanged();
  void MarkUnchanged();
  void ConfirmPendingChanges();
  void TabStrip1_Click();
  void cmdApplyDefault_Click();
  void BrowseFolder(std::string_view box, bool needsWriteAccess);
  void EditSizes(settings::WorksheetSizes& sizes, config::MissingCodes* missing, bool maximum);
  void cmdTableMarginColour_Click();

  int optionsTab_ = 0;  // kept between openings
  OptionsValues values_;
  bool changesPending_ = false;
  bool filling_ = false;
};

}  // namespace tolvar::dialogues::options
