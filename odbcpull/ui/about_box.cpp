// The About box.
#include "odbcpull/ui/odbc_windows.h"
#include "odbcpull/ui/window_common.h"
#include "platform/ui/controls_buttons.h"

#include <QFont>
#include <QWidget>

namespace tolvar::odbcpull {
namespace {

// clang-format off
constexpr ControlRow kAboutControls[] = {
    {.name = "lblName", .kind = kLabel, .caption = "Tolvar ODBC Query", .at = {240, 240, 5160, 420}},
    {.name = "lblVersion", .kind = kLabel, .caption = "ODBCPULL version " ODBCPULL_VERSION, .at = {240, 780, 5160, 255}},
    {.name = "lblPurpose", .kind = kLabel, .caption = "Rows of an ODBC data source into a Tolvar worksheet.", .at = {240, 1140, 5160, 255}},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {2280, 1620, 1080, 375}},
};
// clang-format on

// OK, Enter and Escape close it, and so does the close box.
constinit const FormTable<> kAboutForm = {.name = "dlgOdbcAbout", .caption = "About Tolvar ODBC Query",
                                          .size = {0, 0, 5640, 2400}, .controls = kAboutControls,
                                          .buttons = {.ok = "cmdOK", .cancel = "cmdOK", .help = {}, .reset = {}}};

}  // namespace

// No click handler is wired in this class: kAboutForm names cmdOK as both its ok and its cancel
// button, and closing rests on that entry. A new name for the button has to go into the row and
// both entries.
dlgOdbcAbout::dlgOdbcAbout() : TableForm(kAboutForm) {}

void dlgOdbcAbout::WireControls() {
  QWidget* window = Window();
  // setWindowFlags replaces the whole set, so a flag left out here is gone. Qt also hides a window
  // whose flags are set while it is visible.
  window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The control rows here give no font, so the heading's is set on the Qt widget.
  Named<ui::Label>("lblName").Widget()->setFont(QFont(QStringLiteral("Times"), 14));
}

}  // namespace tolvar::odbcpull
