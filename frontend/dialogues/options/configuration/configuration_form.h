#pragma once
// The form of Options (dlg_Configuration): five tabs and the column of buttons that apply and
// reset the tab shown (options_settings.h holds what each tab shows and what applying it does).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::options {

extern const DialogueForm kConfigurationForm;

}  // namespace tolvar::dialogues::options
