/*
 * Turns an exception into a number and a description, then into a yes/no question whose answer is
 * only returned to the caller.
 */
#include "frontend/shell/error_box.h"

#include <new>

#include "frontend/core/link/server_link.h"
#include "frontend/core/text/text_files.h"
#include "platform/ui/prompts.h"

namespace tolvar::shell {

ErrorReport ErrorReportOf(const std::exception& error) {
  ErrorReport report{coretext::RuntimeErrorNumberOf(error), error.what()};
  // The pointer cast gives null for other errors, which keep their what() text; types derived from
  // bad_alloc match too.
  if (dynamic_cast<const std::bad_alloc*>(&error)) report.description = "Out of memory";
  return report;
}

std::string UnexpectedErrorText(const ErrorReport& report, std::string_view context) {
  // The context must read on from "occurred": 7 and "in Import" give "Unexpected error 7 occurred
  // in Import:".
  return "Unexpected error " + std::to_string(report.number) + " occurred " + std::string(context) + ":\r\n" +
         report.description + "\r\nDo you want to close down the program and restart it?";
}

bool AskAboutUnexpectedError(ui::Prompts& prompts, const ErrorReport& report, std::string_view context) {
  return prompts.MessageBox(UnexpectedErrorText(report, context), ui::MessageButtons::YesNo,
                            ui::MessageIcon::Exclamation, std::string(link::kProgramTitle)) == ui::Reply::Yes;
}

}  // namespace tolvar::shell
