#pragma once
// The new climatic worksheet dialogue (new_climatic_form.h) on the frame: at each opening the
// requested sizes are the climatic sizes in force and the code boxes show the climatic codes;
// "Specify sizes..." edits the requested sizes in the worksheet sizes dialogue; the Browse
// buttons remember their folders; OK sends the command with the size options.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/climatic/new_climatic/new_climatic_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/worksheet/view/size_exchange.h"

namespace tolvar::dialogues::climatic {

class dlg_NewClimatic final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kNewClimaticForm;
  explicit dlg_NewClimatic(DialogueServices& services);

  // The sizes the next OK asks for.
  const worksheet::SizeRecord& RequestedSizes() const { return requested_; }

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void Browse(std::string_view textBox, std::string& lastFolder, std::uint32_t flags, const char* title);
  void SpecifySizes();

  worksheet::SizeRecord requested_;
  std::string lastFolder_;
  std::string lastLikeFolder_;
};

}  // namespace tolvar::dialogues::climatic
