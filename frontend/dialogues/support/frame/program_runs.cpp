/*
 * Runs an external program while the prompt service keeps the wait visible, and condenses a
 * converter's output into messages for the user. It also finds the converter and supplies the
 * path, private file and seed helpers of ProgramContext. A run's result travels in ProgramRun,
 * whose exitCode stays -1 unless the program ended normally without a cancel.
 */
#include "frontend/dialogues/support/frame/program_runs.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/conventions/ascii_case.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues {
namespace {

// How long a cancelled program has to end on its own, removing what it was writing, before it
// is killed; and how long a killed one is waited for.
constexpr int kEndingGraceMs = 2000;
constexpr int kKilledWaitMs = 5000;

}  // namespace

ProgramRun RunAndWait(ui::Prompts& prompts, const std::string& program, const std::vector<std::string>& arguments,
                      std::string_view waitingText, const std::string& folder, const std::string& temporaryFolder) {
  ProgramRun run;
  QProcess process;
  if (!temporaryFolder.empty()) {
    // Starts from a copy of the system environment because setProcessEnvironment replaces the
    // whole set; TMPDIR alone would drop PATH and the rest.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), QFile::decodeName(QByteArray::fromStdString(temporaryFolder)));
    process.setProcessEnvironment(environment);
  }
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  process.setProgram(QString::fromStdString(program));
  process.setArguments(list);
  process.setProcessChannelMode(QProcess::MergedChannels);
  // A program that reads its input gets end of file at once instead of waiting for input nobody
  // can give.
  process.setStandardInputFile(QProcess::nullDevice());
  if (!folder.empty()) process.setWorkingDirectory(QString::fromStdString(folder));
  process.start();
  if (!process.waitForStarted(10000)) {
    run.output = process.errorString().toStdString();
    return run;
  }
  // The condition polls with a zero timeout, so it never blocks the prompt. A false result from
  // WaitWhile means the user cancelled.
  const bool ended = prompts.WaitWhile({std::string(waitingText), {}}, [&process] {
    return process.state() != QProcess::NotRunning && !process.waitForFinished(0);
  });
  if (!ended) {
    run.cancelled = true;
    process.terminate();
    if (!process.waitForFinished(kEndingGraceMs)) {
      process.kill();
      process.waitForFinished(kKilledWaitMs);
    }
  }
  run.output = process.readAll().toStdString();
  // After a crash exitCode() is not meaningful, so -1 stays.
  if (!run.cancelled && process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
  return run;
}

// Only kept lines count towards maxLines: "12 records transferred.\r\nError: x\r\n" gives "Error:
// x" and uses one.
std::string ConverterMessages(std::string_view output, std::size_t maxLines) {
  std::string messages;
  std::size_t kept = 0;
  std::size_t start = 0;
  while (start < output.size() && kept < maxLines) {
    std::size_t end = output.find('\n', start);
    if (end == std::string_view::npos) end = output.size();
    std::string_view line = output.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // Progress notes ("12 records transferred.") say nothing about a failure.
    if (line.empty() || conv::EndsWithIgnoreCase(line, "records transferred.") ||
        conv::EndsWithIgnoreCase(line, "record transferred."))
      continue;
    messages += std::string(line) + "\r\n";
    ++kept;
  }
  // Drops the last line's CR LF, so the text ends without a line break.
  if (!messages.empty()) messages.resize(messages.size() - 2);
  return messages;
}

std::string FindConverter(const ProgramContext& program) {
  for (const std::string& folder : {program.ProgramFolder(), program.UtilityFolder()}) {
    // An empty folder would make the path relative to the current directory.
    if (folder.empty()) continue;
    const std::string path = folder + std::string(kConverterProgram);
    std::error_code error;
    // With the error_code overload, a folder that cannot be read counts as a miss instead of
    // throwing.
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

std::string ProgramContext::NewPrivateFolder() const {
  // The base class has no such folder; a context that offers work files must override this.
  throw std::runtime_error("There is no private temporary folder");
}

std::string ProgramContext::PrivateWorkFile(const std::string& name) const {
  return ServerPathName(NewPrivateFolder() + name);
}

int ProgramContext::RandomSeed() {
  // Static, so the generator is seeded once and later calls continue its sequence.
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 9999)(generator);
}

std::string InWorkingFolder(const ProgramContext& program, const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return program.WorkingFolder() + path;
}

}  // namespace tolvar::dialogues
