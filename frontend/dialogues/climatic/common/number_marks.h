#pragma once
// What reads the climatic dialogues' number boxes, beyond the kit's marks
// (platform/forms/number_boxes.h).

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

// A count the front end reads (of days, months, years, lines): only a whole number has a meaning
// there, so a fraction is refused rather than rounded to a count nobody typed. The count's own
// limits are its builder's to say, with the messages its dialogue gives them.
constexpr NumberBox ReadCount(std::string_view what) {
  return ui::ReadWhole(what, -ui::kLargestNumber, ui::kLargestNumber);
}

}  // namespace tolvar::dialogues::climatic
