// The host rule BrowseFileInto: a Browse button that chooses a file for a text box and starts
// its next choice in the folder of the last.

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues {

// The forms name the boxes' flags without the platform's header.
static_assert(std::uint32_t{kBrowseOverwritePrompt} == std::uint32_t{ui::kFileOverwritePrompt});
static_assert(std::uint32_t{kBrowseHideReadOnly} == std::uint32_t{ui::kFileHideReadOnly});
static_assert(std::uint32_t{kBrowseMustExist} == std::uint32_t{ui::kFileMustExist});
static_assert(std::uint32_t{kBrowseCreatePrompt} == std::uint32_t{ui::kFileCreatePrompt});

void Dialogue::WireBrowseFileInto(const FormRule& rule) {
  const FileBrowse* how = BrowseOf(rule);
  // Thrown while the form is being wired, so a wrong rule shows up before anyone presses the
  // button.
  if (!how) throw std::logic_error(Name() + ": the button " + std::string(rule.button) + " browses for nothing");
  auto* box = &Named<ui::TextBox>(rule.target);
  const std::string_view button = rule.button;
  OnClick(button, [this, how, box, button] {
    // Worked out at each click, because typeOf may depend on what the form's other controls hold
    // at that moment.
    const BrowseType type = how->typeOf ? how->typeOf(CurrentValues()) : BrowseType{how->extension, how->filterIndex};
    // Held by reference so that the assignment at the end of the handler is what the button's next
    // click starts from. Each button has its own folder, empty until a choice has been made.
    std::string& folder = browsedFolders_[button];
    FileChoosers& choosers = services_.program.Choosers();
    // The input chooser would put its own remembered folder in place of an empty one, so the
    // working folder is filled in here and the button's memory stays separate from the chooser's.
    // ChooseFile falls back to the working folder by itself.
    const std::string chosen =
        how->box == BrowseBox::kInput
            ? choosers.ChooseInputFile(std::nullopt, how->flags, folder.empty() ? services_.program.WorkingFolder() : folder,
                                       std::string(type.extension), std::string(how->filter), type.filterIndex,
                                       std::string(how->title), how->helpContext)
            : choosers.ChooseFile(how->box == BrowseBox::kSave ? ui::FileMode::Save : ui::FileMode::Open, how->flags,
                                  folder, std::string(type.extension), std::string(how->filter), type.filterIndex,
                                  std::string(how->title), how->helpContext);
    // A cancelled box leaves the text alone unless the rule has cancelEmpties, in which case the
    // empty string goes on and clears it.
    if (chosen.empty() && !how->cancelEmpties) return;
    box->SetText(chosen);
    // Puts the caret at the end. The length is taken from the QString because the UTF-8 string
    // counts bytes: "é" is two there and one here.
    box->SetSelStart(static_cast<int>(QString::fromStdString(chosen).size()));
    if (std::string chosenFolder = FolderOfPath(chosen); !chosenFolder.empty()) folder = std::move(chosenFolder);
  });
}

}  // namespace tolvar::dialogues
