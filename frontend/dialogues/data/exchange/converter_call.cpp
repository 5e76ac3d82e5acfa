#include "frontend/dialogues/data/exchange/converter_call.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "frontend/core/text/error_texts.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/frame/program_runs.h"
#include "platform/conventions/atomic_file.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues::data {
namespace {

namespace fs = std::filesystem;

// The regular file at the output (a link followed into it), and its old-contents copies: what
// a cancelled run is judged against.
struct OutputBefore {
  std::optional<struct stat> file;
  std::vector<fs::path> copies;
};

std::optional<struct stat> RegularFileAt(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return st;
}

OutputBefore ExamineOutput(const fs::path& output) {
  const std::optional<struct stat> file = RegularFileAt(output);
  return {file, file ? conv::OldContentsCopies(conv::ExamineFileToWrite(output).written) : std::vector<fs::path>{}};
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A converter cancelled while it wrote the output in place (still the same file, but changed)
// leaves it cut, its old bytes in the private copy the writer made during the run: they are put
// back through the same writer, which keeps the file's names, mode and owner. Where that cannot
// be done the output stays, and the user is told where its old contents are.
void RestoreOldContents(ui::Prompts& prompts, const fs::path& output, const std::vector<fs::path>& copiesBefore) {
  std::optional<fs::path> copy;
  fs::file_time_type newest;
  for (const fs::path& candidate : conv::OldContentsCopies(conv::ExamineFileToWrite(output).written)) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(candidate, error);
    if (error || std::find(copiesBefore.begin(), copiesBefore.end(), candidate) != copiesBefore.end()) continue;
    if (!copy || time > newest) copy = candidate, newest = time;
  }
  const std::string lead =
      "The conversion was cancelled while the converter wrote over " + output.string() + " in place";
  if (!copy) {
    prompts.MessageBox(lead + ", and its old contents were not found: the file may be cut.", ui::MessageButtons::Ok,
                       ui::MessageIcon::Exclamation);
    return;
  }
  try {
    conv::CopyFileAtomically(*copy, output);
  } catch (const conv::FileWriteError& error) {
    prompts.MessageBox(lead + ", and its old contents cannot be put back (" + error.what() + "): they are kept in " +
                           copy->string() + ".",
                       ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
    return;
  }
  std::error_code ignored;
  fs::remove(*copy, ignored);
}

// The converter writes to a new file beside the output (conv::FileReplacement) and renames it
// at the end; a run ended early leaves that file, and perhaps an output it had already renamed.
// An output with several names, or in a folder that takes no new file, it writes in place.
void RemovePartialOutput(ui::Prompts& prompts, const fs::path& output, const OutputBefore& before) {
  std::error_code error;
  const std::optional<struct stat> after = RegularFileAt(output);
  if (after && before.file && after->st_dev == before.file->st_dev && after->st_ino == before.file->st_ino) {
    if (!SameTime(after->st_mtim, before.file->st_mtim)) RestoreOldContents(prompts, output, before.copies);
  } else if (after) {
    fs::remove(output, error);
  }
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
  const OutputBefore before = ExamineOutput(output);
  const ProgramRun run =
      RunAndWait(services.prompts, converter, arguments, waitingText, services.program.WorkingFolder());
  call.exitCode = run.exitCode;
  call.cancelled = run.cancelled;
  call.messages = ConverterMessages(run.output);
  if (run.cancelled) RemovePartialOutput(services.prompts, output, before);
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
