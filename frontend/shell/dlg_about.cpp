/*
 * Builds the About box from a fixed control table and adds what the table does not hold. The
 * constructor passes the table to the base form and keeps the texts; WireControls sets the frame,
 * size, title font and Details button, and AfterLoad fills in the version.
 */
#include "frontend/shell/dlg_about.h"

#include <QFont>
#include <QWidget>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"

namespace tolvar::shell {
namespace {

using ui::ControlRow;
using ui::kCommandButton;
using ui::kLabel;

// At 96 dpi a pixel is 15 twips, so the inside is 420 by 230 pixels. The controls end at 6000,
// leaving the same 300 margin as on the left.
constexpr int kInsideWidth = 6300;  // twips: the window's inside, which cannot be resized
constexpr int kInsideHeight = 3450;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblTitle", .kind = kLabel, .caption = "Tolvar+ for Windows", .at = {300, 240, 5700, 510}},
    // One text with a line break between its two lines.
    {.name = "lblDescription", .kind = kLabel, .caption = "The Windows version of Tolvar, \n- an interactive statistics package", .at = {300, 840, 5700, 660}},
    {.name = "lblVersion", .kind = kLabel, .at = {300, 1560, 5700, 330}},
    {.name = "lblMaker", .kind = kLabel, .caption = "Made by the Tolvar developers, 2026.", .at = {300, 1950, 5700, 600}},
    {.name = "cmdMore", .kind = kCommandButton, .caption = "Details", .at = {3150, 2760, 1350, 420}},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {4650, 2760, 1350, 420}},
};
// clang-format on

// OK is the default button and the cancel button too, so Enter and Esc both close the box.
constinit const ui::FormLayout kAboutForm = {.name = "dlg_About", .caption = "About Tolvar", .controls = kControls,
                                             .buttons = {.ok = "cmdOK", .cancel = "cmdOK", .help = {}, .reset = {}}};

}  // namespace

// `help` is kept by reference and must outlive this box.
dlg_About::dlg_About(std::string versionText, std::string helpFolder, ui::Help& help)
    : TableForm(kAboutForm), versionText_(std::move(versionText)), helpFolder_(std::move(helpFolder)), help_(help) {}

void dlg_About::WireControls() {
  QWidget* window = Window();
  // Replaces the whole set of flags, so the title bar has no minimise or maximise button.
  window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window->setFixedSize(ui::TwipsToPixels(kInsideWidth), ui::TwipsToPixels(kInsideHeight));
  QWidget* title = Named<ui::Label>("lblTitle").Widget();
  QFont font = title->font();
  // Scales the label's own size, 9 points becoming 14.4; the font must be sized in points, as
  // pointSizeF() gives -1 for one sized in pixels.
  font.setPointSizeF(font.pointSizeF() * 1.6);
  font.setBold(true);
  title->setFont(font);
  Named<ui::Label>("lblDescription").SetWordWrap(true);
  Named<ui::Label>("lblMaker").SetWordWrap(true);
  OnClick("cmdMore", [this] { help_.ShowContents(helpFolder_ + "GetStart.hlp"); });
}

void dlg_About::AfterLoad() { Named<ui::Label>("lblVersion").SetCaption(" " + versionText_); }

}  // namespace tolvar::shell
