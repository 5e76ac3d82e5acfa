#include "frontend/shell/session_program.h"

#include "frontend/core/startup/program_session.h"
#include "platform/system/server_paths.h"

namespace tolvar::shell {

std::string SessionProgram::ProgramFolder() const { return session_.Folders().programFolder; }
std::string SessionProgram::UtilityFolder() const { return session_.Folders().utilityFolder; }
std::string SessionProgram::WorkingFolder() const { return session_.Config().workingFolder.saved; }
std::string SessionProgram::SettingsFolder() const { return session_.SettingsFolder(); }
bool SessionProgram::WarningsOn() const { return session_.Config().warningsOn.current; }

std::array<float, 3> SessionProgram::StandardMissingValues() const {
  const config::MissingCodes& codes = session_.Config().missingCodes.current;
  return {static_cast<float>(codes[0]), static_cast<float>(codes[1]), static_cast<float>(codes[2])};
}

std::string SessionProgram::ServerPathName(const std::string& path) const {
  return session_.Paths().ShortPathName(path);
}

std::string SessionProgram::LongPathName(const std::string& path) const {
  const std::string real = session_.Paths().LongPathName(path);
  return real.empty() ? path : real;
}

int SessionProgram::StartMonth() const { return session_.Config().startMonth.current; }

ui::richtext::RichDocument SessionProgram::OutputSelection() const {
  return outputSelection ? outputSelection() : ui::richtext::RichDocument{};
}

ui::Clipboard& SessionProgram::Clipboard() { return ui::SystemClipboard(); }

void SessionProgram::ClipboardFilled() {
  if (clipboardFilled) clipboardFilled();
}

}  // namespace tolvar::shell
