/*
 * Sends the command for a new climatic worksheet, with the sizes held in requested_. AfterLoad
 * sets them from the climatic settings and fills the missing value boxes, the "cmdResize" button
 * can replace them through the sizes dialogue, and CarryOut passes them on with the standard sizes
 * to get the size options.
 */
#include "frontend/dialogues/climatic/new_climatic/dlg_new_climatic.h"

#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_NewClimatic::WireControls() { OnClick("cmdResize", [this] { SpecifySizes(); }); }

// The sizes dialogue starts from the climatic sizes, without its missing values; its Cancel
// leaves the climatic sizes requested.
void dlg_NewClimatic::SpecifySizes() {
  ProgramContext& program = Services().program;
  // Sizes accepted on an earlier click are dropped here, before the dialogue opens, so a second
  // click that ends in Cancel returns to the settings.
  requested_ = SizeRecordOf(program.Settings().climaticSizes.current);
  worksheet::SizeExchange request;
  request.sizes = requested_;
  program.EditSizes(request);
  if (!request.cancelled) requested_ = request.sizes;
}

void dlg_NewClimatic::AfterLoad() {
  ProgramContext& program = Services().program;
  const config::Configuration& settings = program.Settings();
  requested_ = SizeRecordOf(settings.climaticSizes.current);
  const std::array<std::string, 3> codes =
      NewClimaticCodeTexts(settings.climaticMissing.current, program.StandardMissingValues()[0]);
  for (int box = 0; box < 3; ++box) Named<ui::TextBox>("txtMissing", box).SetText(codes[box]);
}

bool dlg_NewClimatic::CarryOut(Trigger /*trigger*/) {
  const ProgramFacts facts = FactsOf(Services());
  const std::string sizeOptions =
      NewClimaticSizeOptions(requested_, SizeRecordOf(Services().program.Settings().standardSizes.current));
  return Send(NewClimaticCommand({CurrentValues(), Worksheet(), facts}, sizeOptions));
}

}  // namespace tolvar::dialogues::climatic
