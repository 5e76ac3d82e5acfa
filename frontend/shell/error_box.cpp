#include "frontend/shell/error_box.h"

#include <new>
#include <stdexcept>
#include <system_error>

#include "frontend/core/link/server_link.h"
#include "frontend/dialogues/support/text_files.h"
#include "platform/ui/prompts.h"

namespace tolvar::shell {

ErrorReport ErrorReportOf(const std::exception& error) {
  ErrorReport report{5, error.what()};
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    report.number = 7;
    report.description = "Out of memory";
  } else if (dynamic_cast<const std::out_of_range*>(&error) || dynamic_cast<const std::length_error*>(&error)) {
    report.number = 9;
  } else if (dynamic_cast<const std::overflow_error*>(&error) || dynamic_cast<const std::range_error*>(&error)) {
    report.number = 6;
  } else if (dynamic_cast<const std::invalid_argument*>(&error)) {
    report.number = 13;
  } else if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
    report.number = dialogues::RuntimeFileErrorFrom(system->code().value()).number;
  }
  return report;
}

std::string UnexpectedErrorText(const ErrorReport& report, std::string_view context) {
  return "Unexpected error " + std::to_string(report.number) + " occurred " + std::string(context) + ":\r\n" +
         report.description + "\r\nDo you want to close down the program and restart it?";
}

bool AskAboutUnexpectedError(ui::Prompts& prompts, const ErrorReport& report, std::string_view context) {
  return prompts.MessageBox(UnexpectedErrorText(report, context), ui::MessageButtons::YesNo,
                            ui::MessageIcon::Exclamation, std::string(link::kProgramTitle)) == ui::Reply::Yes;
}

}  // namespace tolvar::shell
