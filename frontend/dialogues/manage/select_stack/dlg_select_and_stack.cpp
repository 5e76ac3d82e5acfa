/*
 * Builds the Select and stack dialogue by giving the condition dialogue its form and
 * NameFromListItem, which turns a picked list item into the text inserted.
 */
#include "frontend/dialogues/manage/select_stack/dlg_select_and_stack.h"

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::manage {

dlg_SelectAndStack::dlg_SelectAndStack(DialogueServices& services)
    : ConditionDialogue(kForm, services, [](std::string_view item) { return NameFromListItem(item); }) {}

}  // namespace tolvar::dialogues::manage
