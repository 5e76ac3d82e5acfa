#include "frontend/dialogues/data/copy_special/dlg_copy_special.h"

#include "frontend/dialogues/data/copy_special/copy_special_text.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues::data {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraFormat", .kind = kFrame, .at = {120, 60, 4200, 900}},
    {.name = "optText", .kind = kOptionButton, .caption = "Copy as plain text", .at = {120, 210, 3900, 285}, .in = "fraFormat", .value = "1"},
    {.name = "optRTF", .kind = kOptionButton, .caption = "Copy as formatted text (RTF)", .at = {120, 540, 3900, 285}, .in = "fraFormat"},
    {.name = "chkTab", .kind = kCheckBox, .caption = "Convert multiple spaces to Tab characters", .at = {120, 1140, 4200, 285}},
};
constexpr std::string_view kKept[] = {"optText", "optRTF", "chkTab"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_CopySpecial::kForm = {
    "dlg_CopySpecial", "Copy output in special format", kHelpContents, {0, 0, 6120, 2040}, kControls, kKept};

// The choices of the last OK come back with Reset only.
void dlg_CopySpecial::AfterLoad() {
  Named<ui::OptionButton>("optText").SetValue(true);
  Named<ui::CheckBox>("chkTab").SetValue(0);
}

bool dlg_CopySpecial::CarryOut() {
  ProgramContext& program = Services().program;
  const ClipboardContent content = CopySpecialContent(CurrentValues(), program.OutputSelection());
  if (content.richText) program.Clipboard().SetRichText(content.text);
  else program.Clipboard().SetText(content.text);
  program.ClipboardFilled();
  return true;
}

CommandOutcome dlg_CopySpecial::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // the selection goes to the clipboard (CarryOut); no command goes to the server
}

}  // namespace tolvar::dialogues::data
