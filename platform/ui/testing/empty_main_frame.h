#pragma once
// An empty main window for the tests of child windows and the dialogues they open.

#include <string>
#include <utility>

#include "platform/ui/mdi.h"

namespace tolvar::ui::test {

class EmptyMainFrame final : public MdiFrame {
 public:
  explicit EmptyMainFrame(std::string caption = "Tolvar+ for Windows")
      : MdiFrame("frmMain"), caption_(std::move(caption)) {}

 protected:
  void CreateControls() override { SetCaption(caption_); }

 private:
  std::string caption_;
};

}  // namespace tolvar::ui::test
