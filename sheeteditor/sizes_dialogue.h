#pragma once
// The main program's worksheet sizes dialogue (dlg_Resize) in Gridpad, which has no server, no
// output window and no current worksheet: the dialogue's program context holds only what the
// dialogue reads (folders, the exchange area), and whatever would reach a server refuses.
//
//   SizesDialogue sizes(prompts, help, folders, host);
//   sizes.Show(area);   // modal; area.cancelled tells a Cancel

#include <memory>

#include "sheeteditor/gridpad_start.h"
#include "frontend/worksheet/model/worksheet_host.h"

namespace tolvar::ui {
class Form;
class Help;
class Prompts;
}  // namespace tolvar::ui

namespace tolvar::gridpad {

class SizesDialogue {
 public:
  SizesDialogue(ui::Prompts& prompts, ui::Help& help, const GridpadFolders& folders, worksheet::WorksheetHost& host);
  ~SizesDialogue();
  SizesDialogue(const SizesDialogue&) = delete;
  SizesDialogue& operator=(const SizesDialogue&) = delete;

  // Shows the dialogue modally over `request` (sizes, codes and limits); OK writes them back,
  // Cancel sets `cancelled`.
  void Show(worksheet::SizeExchange& request);
  // The dialogue's form (made on first use), for tests that drive it.
  ui::Form& Form();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tolvar::gridpad
