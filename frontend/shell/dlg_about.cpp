#include "frontend/shell/dlg_about.h"

#include <QFont>
#include <QWidget>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"

namespace tolvar::shell {
namespace {

// Places a control by pixels.
void Place(ui::Control& control, int left, int top, int width, int height) {
  control.Move(ui::PixelsToTwips(left), ui::PixelsToTwips(top), ui::PixelsToTwips(width), ui::PixelsToTwips(height));
}

}  // namespace

dlg_About::dlg_About(std::string versionText, std::string helpFolder, ui::Help& help)
    : Form("dlg_About"), versionText_(std::move(versionText)), helpFolder_(std::move(helpFolder)), help_(help) {}

void dlg_About::CreateControls() {
  SetCaption("About Tolvar");
  Window()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Window()->setFixedSize(420, 230);

  lblTitle = &Add<ui::Label>("lblTitle");
  QFont title = lblTitle->Widget()->font();
  title.setPointSizeF(title.pointSizeF() * 1.6);
  title.setBold(true);
  lblTitle->Widget()->setFont(title);
  Place(*lblTitle, 20, 16, 380, 34);
  lblDescription = &Add<ui::Label>("lblDescription");
  lblDescription->SetWordWrap(true);
  Place(*lblDescription, 20, 56, 380, 44);
  lblVersion = &Add<ui::Label>("lblVersion");
  Place(*lblVersion, 20, 104, 380, 22);
  lblMaker = &Add<ui::Label>("lblMaker");
  lblMaker->SetWordWrap(true);
  Place(*lblMaker, 20, 130, 380, 40);

  cmdMore = &Add<ui::CommandButton>("cmdMore");
  cmdMore->SetCaption("Details");
  Place(*cmdMore, 210, 184, 90, 28);
  cmdMore->OnClick = [this] { cmdMore_Click(); };
  cmdOK = &Add<ui::CommandButton>("cmdOK");
  cmdOK->SetCaption("OK");
  cmdOK->SetDefault(true);
  cmdOK->SetCancel(true);
  Place(*cmdOK, 310, 184, 90, 28);
  cmdOK->OnClick = [this] { cmdOK_Click(); };
}

void dlg_About::Form_Load() {
  lblTitle->SetCaption("Tolvar+ for Windows");
  // One text with a line break between its two lines.
  lblDescription->SetCaption("The Windows version of Tolvar, \n- an interactive statistics package");
  lblVersion->SetCaption(" " + versionText_);
  lblMaker->SetCaption("Made by the Tolvar developers, 2026.");
}

void dlg_About::cmdMore_Click() { help_.ShowContents(helpFolder_ + "GetStart.hlp"); }

void dlg_About::cmdOK_Click() { Unload(); }

}  // namespace tolvar::shell
