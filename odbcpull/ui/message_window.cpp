// The message window of the driver's diagnostics.
#include "odbcpull/ui/odbc_windows.h"
#include "odbcpull/ui/window_common.h"
#include "platform/forms/caption_from.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"

#include <cstdint>
#include <cstdio>

namespace tolvar::odbcpull {
namespace {

// clang-format off
constexpr ControlRow kMessageControls[] = {
    {.name = "lblState", .kind = kLabel, .caption = "SQL Error:", .at = {120, 165, 1100, 255}},
    {.name = "lblStateValue", .kind = kLabel, .at = {1260, 165, 1200, 255}},
    {.name = "lblCode", .kind = kLabel, .caption = "Error Code:", .at = {2640, 165, 1100, 255}},
    {.name = "lblCodeValue", .kind = kLabel, .at = {3780, 165, 2460, 255}},
    {.name = "lblMessage", .kind = kLabel, .caption = "ODBC Error Message:", .at = {120, 540, 3000, 255}},
    {.name = "txtMessage", .kind = kTextBox, .at = {120, 820, 6120, 1800}, .multiLine = true, .readOnly = true},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {2640, 2760, 1100, 375}},
};
// clang-format on

// The record's state and the driver's native error number, as the owner gives them.
constexpr ui::FormRule kMessageRules[] = {
    ui::CaptionFromHost("lblStateValue", "state"),
    ui::CaptionFromHost("lblCodeValue", "code"),
};

// OK and Escape close it; there is nothing to cancel.
constexpr ui::StandardButtons kOkOnly = {.ok = "cmdOK", .cancel = "cmdOK", .help = {}, .reset = {}};

constinit const FormTable<> kErrorMessageForm = {.name = "frmOdbcMessage", .caption = "Tolvar ODBC Error Message",
                                                 .size = {0, 0, 6480, 3660}, .controls = kMessageControls,
                                                 .rules = kMessageRules, .buttons = kOkOnly};
constinit const FormTable<> kWarningMessageForm = {.name = "frmOdbcMessage", .caption = "Tolvar ODBC Warning Message",
                                                   .size = {0, 0, 6480, 3660}, .controls = kMessageControls,
                                                   .rules = kMessageRules, .buttons = kOkOnly};

}  // namespace

frmOdbcMessage::frmOdbcMessage(Diagnostic record, bool warning)
    : TableForm(warning ? kWarningMessageForm : kErrorMessageForm), record_(std::move(record)) {}

std::string frmOdbcMessage::HostCaption(std::string_view key, const ui::ControlValues& /*values*/) const {
  if (key == "state") return record_.state;
  // The driver's native error number as the driver's documentation gives it: 32 bits, hexadecimal.
  char code[16];
  std::snprintf(code, sizeof code, "%lX", static_cast<unsigned long>(static_cast<std::uint32_t>(record_.nativeError)));
  return code;
}

void frmOdbcMessage::AfterLoad() {
  Named<ui::TextBox>("txtMessage").SetText(record_.message);
  cmdOkay->SetFocus();
}

}  // namespace tolvar::odbcpull
