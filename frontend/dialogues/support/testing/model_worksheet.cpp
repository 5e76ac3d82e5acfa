/*
 * Points the host at a worksheet file before the window model reads that file.
 */
#include "frontend/dialogues/support/testing/model_worksheet.h"

namespace tolvar::dialogues::testing {

void ModelWorksheet::Open(const std::filesystem::path& path) {
  host_.currentPath = path.string();
  model_.ReadCurrent(host_.currentPath, host_.currentPath, false);
}

}  // namespace tolvar::dialogues::testing
