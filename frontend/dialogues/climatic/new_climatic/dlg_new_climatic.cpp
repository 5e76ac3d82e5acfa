#include "frontend/dialogues/climatic/new_climatic/dlg_new_climatic.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {
namespace {

constexpr std::string_view kWorksheetFilter = "Worksheets (*.wor)|*.wor";
// Ask before overwriting, hide the read-only box; with 0x1000 the file must exist.
constexpr std::uint32_t kNewFileFlags = 6;
constexpr std::uint32_t kExistingFileFlags = 4100;

}  // namespace

dlg_NewClimatic::dlg_NewClimatic(DialogueServices& services) : Dialogue(kForm, services) { SetTag("NoWorksheet"); }

void dlg_NewClimatic::WireControls() {
  OnClick("cmdBrowse", [this] { Browse("txtWsName", lastFolder_, kNewFileFlags, "New Worksheet"); });
  OnClick("cmdLikeBrowse", [this] { Browse("txtLike", lastLikeFolder_, kExistingFileFlags, "Worksheet"); });
  OnClick("cmdResize", [this] { SpecifySizes(); });
}

void dlg_NewClimatic::Browse(std::string_view textBox, std::string& lastFolder, std::uint32_t flags, const char* title) {
  const std::string chosen = Services().program.Choosers().ChooseFile(ui::FileMode::Open, flags, lastFolder, ".wor",
                                                                      std::string(kWorksheetFilter), 1, title, 0);
  if (chosen.empty()) return;  // cancelled: the text stays
  auto& box = Named<ui::TextBox>(textBox);
  box.SetText(chosen);
  box.SetSelStart(static_cast<int>(chosen.size()));
  if (const std::string folder = FolderOfPath(chosen); !folder.empty()) lastFolder = folder;
}

// The sizes dialogue starts from the climatic sizes, without its missing values; its Cancel
// leaves the climatic sizes requested.
void dlg_NewClimatic::SpecifySizes() {
  ProgramContext& program = Services().program;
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
