#pragma once
// The unexpected-error box: an error that reaches a dialogue's showing or the handling of the
// server's messages is shown with its number and description, and the user may close the
// program down.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace tolvar::ui {
class Prompts;
}

namespace tolvar::shell {

struct ErrorReport {
  std::int32_t number = 0;
  std::string description;
};

// The number and description of an error, numbered as the old runtime numbered its errors:
// out of memory 7, subscript out of range 9, overflow 6, type mismatch 13, file errors by their
// file-error numbers (53 file not found, 75 path/file access ...), anything else 5.
ErrorReport ErrorReportOf(const std::exception& error);

// "Unexpected error <n> occurred <context>:" CR LF <description> CR LF
// "Do you want to close down the program and restart it?"
std::string UnexpectedErrorText(const ErrorReport& report, std::string_view context);

// Shows the box (Yes/No, exclamation icon, the program's title); true when the user chose to
// close the program.
bool AskAboutUnexpectedError(ui::Prompts& prompts, const ErrorReport& report, std::string_view context);

}  // namespace tolvar::shell
