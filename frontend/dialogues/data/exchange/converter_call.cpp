#include "frontend/dialogues/data/exchange/converter_call.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>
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

// The regular file at the output (a link followed into it) and a digest of its bytes, taken
// before the run: what a cancelled run is judged against.
struct OutputBefore {
  std::optional<struct stat> file;
  std::optional<QByteArray> digest;
};

std::optional<struct stat> RegularFileAt(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return st;
}

// Nothing when the file cannot be read (the writer cannot then write it in place either).
std::optional<QByteArray> ContentsDigest(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  std::array<char, 64 * 1024> buffer{};
  ssize_t n = 0;
  while ((n = ::read(fd, buffer.data(), buffer.size())) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    hash.addData(QByteArrayView(buffer.data(), n));
  }
  ::close(fd);
  if (n < 0) return std::nullopt;
  return hash.result();
}

OutputBefore ExamineOutput(const fs::path& output) {
  const std::optional<struct stat> file = RegularFileAt(output);
  return {file, file ? ContentsDigest(output) : std::nullopt};
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The converter's own temporary folder, made for this run: a private copy of old bytes found
// there after a cancel is this run's, never that of another write of a file of the same name.
// "" when there is no private temporary folder (the converter then keeps the system's).
std::string NewRunFolder(const ProgramContext& program) {
  try {
    return program.NewPrivateFolder();
  } catch (const std::runtime_error&) {
    return {};
  }
}

// The files the converter left in its temporary folder.
std::vector<fs::path> FilesIn(const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  if (folder.empty()) return files;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    files.push_back(it->path());
  return files;
}

void SayFinished(ui::Prompts& prompts, const fs::path& output, const OutputBefore& before) {
  prompts.MessageBox("The conversion had already finished when it was cancelled: " + output.string() +
                         " holds the whole new output" + (before.file ? ", and its old contents are gone." : "."),
                     ui::MessageButtons::Ok, ui::MessageIcon::Information);
}

// A converter cancelled while it wrote the output in place (still the same file) has changed
// it, perhaps only in part. Its old bytes are in the private copy the writer made first, which
// the writer removes once the whole new output is written (or the old bytes are back): a copy
// of the old bytes in this run's folder is put back through the same writer, which keeps the
// file's names, mode and owner; without one the file holds the whole new output. Where the
// copy cannot be put back it stays, and the user is told where it is: it is returned.
std::optional<fs::path> SettleWriteInPlace(ui::Prompts& prompts, const fs::path& output, const OutputBefore& before,
                                           const std::string& runFolder) {
  if (!before.digest || ContentsDigest(output) == before.digest) return std::nullopt;  // as it was
  // Without a folder of this run's own the copy is looked for among the system's, by its bytes.
  const bool ownFolder = !runFolder.empty() && fs::is_directory(runFolder);
  const std::vector<fs::path> candidates =
      ownFolder ? FilesIn(runFolder) : conv::OldContentsCopies(conv::ExamineFileToWrite(output).written);
  const auto copy = std::find_if(candidates.begin(), candidates.end(), [&](const fs::path& file) {
    return RegularFileAt(file) && ContentsDigest(file) == before.digest;
  });
  const std::string lead =
      "The conversion was cancelled while the converter wrote over " + output.string() + " in place";
  if (copy == candidates.end()) {
    if (ownFolder) {
      SayFinished(prompts, output, before);
    } else {
      prompts.MessageBox(lead + ", and its old contents were not found: the file may be cut.", ui::MessageButtons::Ok,
                         ui::MessageIcon::Exclamation);
    }
    return std::nullopt;
  }
  try {
    conv::CopyFileAtomically(*copy, output);
  } catch (const conv::FileWriteError& error) {
    prompts.MessageBox(lead + ", and its old contents cannot be put back (" + error.what() + "): they are kept in " +
                           copy->string() + ".",
                       ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
    return *copy;
  }
  std::error_code ignored;
  fs::remove(*copy, ignored);
  return std::nullopt;
}

// The converter writes the output through the one writer of files (conv::FileReplacement): to
// a new file beside the regular file written (a link's target), renamed over it only once
// whole, or, for a file with several names or in a folder that takes no new file, in place. A
// run ended early leaves that new file, a file written in place changed, and this run's copy of
// its old bytes. An output the writer has renamed into place is whole, and stays.
void SettleCancelledRun(ui::Prompts& prompts, const fs::path& output, const OutputBefore& before,
                        const std::string& runFolder) {
  const fs::path written = conv::ExamineFileToWrite(output).written;
  std::error_code error;
  const fs::path folder = written.has_parent_path() ? written.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (conv::IsNewFileBeside(written, it->path().filename().string())) fs::remove(it->path(), error);
  const std::optional<struct stat> after = RegularFileAt(output);
  std::optional<fs::path> kept;
  if (after && before.file && SameFile(*after, *before.file)) {
    kept = SettleWriteInPlace(prompts, output, before, runFolder);
  } else if (after) {
    SayFinished(prompts, output, before);
  }
  // Nothing else left there is of use: a copy of bytes that were never overwritten, or one
  // begun and not finished.
  for (const fs::path& left : FilesIn(runFolder))
    if (left != kept) fs::remove(left, error);
}

}  // namespace

ConverterCall CallConverter(DialogueServices& services, const std::vector<std::string>& arguments,
                            std::string_view waitingText, const std::string& output) {
  ConverterCall call;
  const std::string converter = FindConverter(services.program);
  if (converter.empty()) return call;
  const OutputBefore before = ExamineOutput(output);
  const std::string runFolder = NewRunFolder(services.program);
  const ProgramRun run = RunAndWait(services.prompts, converter, arguments, waitingText,
                                    services.program.WorkingFolder(), runFolder);
  call.exitCode = run.exitCode;
  call.cancelled = run.cancelled;
  call.messages = ConverterMessages(run.output);
  if (run.cancelled) SettleCancelledRun(services.prompts, output, before, runFolder);
  // A copy of old bytes that could not be put back stays, named in a message; else the folder goes.
  std::error_code ignored;
  if (!runFolder.empty()) fs::remove(runFolder, ignored);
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
