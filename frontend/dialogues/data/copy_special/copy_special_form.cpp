/*
 * Declares the Copy Special dialogue as constant tables: one row for each control, the names whose
 * values are kept, and one rule, all joined in kCopySpecialForm with CopySpecialCommand as its
 * builder.
 */
#include "frontend/dialogues/data/copy_special/copy_special_form.h"

#include "frontend/dialogues/data/copy_special/copy_special_text.h"

namespace tolvar::dialogues::data {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraFormat", .kind = kFrame, .at = {120, 60, 4200, 900}},
    {.name = "optText", .kind = kOptionButton, .caption = "Copy as plain text", .at = {120, 210, 3900, 285}, .in = "fraFormat", .value = "1"},
    {.name = "optRTF", .kind = kOptionButton, .caption = "Copy as formatted text (RTF)", .at = {120, 540, 3900, 285}, .in = "fraFormat"},
    {.name = "chkTab", .kind = kCheckBox, .caption = "Convert multiple spaces to Tab characters", .at = {120, 1140, 4200, 285}},
};
// CopySpecialContent looks up optRTF and chkTab by these same strings, so a control renamed here
// must be renamed there too.
constexpr std::string_view kKept[] = {"optText", "optRTF", "chkTab"};
// It always opens with its defaults; Reset puts back the choices of the last OK.
constexpr FormRule kRules[] = {KeptForResetOnly()};
// clang-format on

}  // namespace

// constinit makes the compiler reject any initialiser that would have to run at start-up, so other
// static objects can use the form at any time.
constinit const DialogueForm kCopySpecialForm = {.name = "dlg_CopySpecial", .caption = "Copy output in special format",
                                                 .size = {0, 0, 6120, 2040}, .controls = kControls, .kept = kKept,
                                                 .rules = kRules, .build = CopySpecialCommand};

}  // namespace tolvar::dialogues::data
