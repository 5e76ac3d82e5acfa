#include "frontend/dialogues/data/exchange/converter_call.h"

#include <filesystem>
#include <optional>

#include "frontend/core/text/error_texts.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/frame/program_runs.h"
#include "platform/conventions/atomic_file.h"

namespace tolvar::dialogues::data {
namespace {

namespace fs = std::filesystem;

std::optional<fs::file_time_type> WrittenAt(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  const fs::file_time_type time = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return time;
}

// The converter writes to a new file beside the output (conv::FileReplacement) and renames it
// at the end; a run ended early leaves that file, and perhaps an output it had already renamed.
void RemovePartialOutput(const fs::path& output, const std::optional<fs::file_time_type>& before) {
  std::error_code error;
  const std::optional<fs::file_time_type> after = WrittenAt(output);
  if (after && (!before || *after != *before)) fs::remove(output, error);
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (conv::IsNewFileBeside(output, it->path().filename().string())) fs::remove(it->path(), error);
}

}  // namespace

ConverterCall CallConverter(DialogueServices& services, const std::vector<std::string>& arguments,
                            std::string_view waitingText, const std::string& output) {
  ConverterCall call;
  const std::string converter = FindConverter(services.program);
  if (converter.empty()) return call;
  const std::optional<fs::file_time_type> before = WrittenAt(output);
  const ProgramRun run =
      RunAndWait(services.prompts, converter, arguments, waitingText, services.program.WorkingFolder());
  call.exitCode = run.exitCode;
  call.cancelled = run.cancelled;
  call.messages = ConverterMessages(run.output);
  if (run.cancelled) RemovePartialOutput(output, before);
  return call;
}

std::string ConverterFailureText(std::string_view lead, const ConverterCall& call) {
  std::string text = std::string(lead) + ConverterErrorText(call.exitCode);
  if (!call.messages.empty()) text += "\r\n" + call.messages;
  return text;
}

void SendConversionNote(DialogueServices& services, const std::string& note, const std::string& caption) {
  try {
    services.commands.SendCommand(note);
  } catch (const std::exception& error) {
    services.prompts.MessageBox(error.what(), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation, caption);
  }
}

}  // namespace tolvar::dialogues::data
