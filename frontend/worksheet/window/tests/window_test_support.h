#pragma once
// A main window for the worksheet window to live in, offscreen.

#include "platform/ui/mdi.h"

namespace tolvar::worksheet::test {

class MainFrame final : public ui::MdiFrame {
 public:
  MainFrame() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override {
    SetCaption("Tolvar");
    Move(0, 0, 14000, 10000);
  }
};

}  // namespace tolvar::worksheet::test
