/*
 * Passes calls both ways between the server link and the worksheet window, adding only null
 * guards, fallbacks and small conversions. Calls from the link go straight to the attached window.
 * Requests from the window go to the link, the prompts, the path helper or functions installed
 * later through setters. The link's state is read afresh at each call and never cached here. The
 * path helper and the installed functions are optional, so every use of them has a fallback.
 */
#include "frontend/worksheet/window/link_adapter.h"

#include "platform/system/server_paths.h"
#include "platform/ui/prompts.h"

namespace tolvar::worksheet {

// The adapter keeps a bare pointer that nothing here resets, so an attached window must outlive
// the link's last call.
void WorksheetLinkAdapter::ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create) {
  if (window_) window_->ReadCurrent(currentWs, originalWs, create);
}

void WorksheetLinkAdapter::UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges,
                                           const std::string& changeString) {
  if (window_) window_->UpdateWorksheet(wsName, dataType, noOfChanges, changeString);
}

void WorksheetLinkAdapter::DisplayWindow(int state) {
  if (window_) window_->DisplayWindow(state);
}

void WorksheetLinkAdapter::ResetOrigin(int kindIndex, std::int32_t row, std::int32_t number, bool moveIfVisible) {
  if (window_) window_->ResetOrigin(kindIndex, row, number, moveIfVisible);
}

void WorksheetLinkAdapter::SetColumnFormat(std::int32_t column, const std::string& format) {
  if (window_) window_->SetColumnFormat(column, format);
}

void WorksheetLinkAdapter::SetColumnAlignment(std::int32_t column, std::int32_t alignment, std::int32_t columnWidth) {
  if (window_) window_->SetColumnAlignment(column, alignment, columnWidth);
}

void WorksheetLinkAdapter::Unload() {
  // The loaded check makes a repeated unload harmless, for example when the window has already
  // closed itself.
  if (window_ && window_->IsLoaded()) window_->Unload(ui::UnloadMode::Code);
}

// Nothing is owned: the link, prompts, flags and any path helper must outlive the host. A null
// helper is allowed and changes how both path methods answer.
LinkWorksheetHost::LinkWorksheetHost(link::ServerLink& link, ui::Prompts& prompts, WorksheetFlags& flags,
                                     sys::ServerPaths* paths)
    : link_(link), prompts_(prompts), flags_(flags), paths_(paths) {}

void LinkWorksheetHost::SubmitCommand(std::string_view text, bool discard) { link_.SubmitCommand(text, discard); }

void LinkWorksheetHost::ShowMessage(std::string_view text, std::string_view title) {
  prompts_.MessageBox(ui::MessageRequest{std::string(text), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                                         std::string(title)});
}

bool LinkWorksheetHost::AskYesNo(std::string_view text, std::string_view title) {
  // Any reply other than Yes counts as a refusal.
  return prompts_.MessageBox(ui::MessageRequest{std::string(text), ui::MessageButtons::YesNo, ui::MessageIcon::Question,
                                                std::string(title)}) == ui::Reply::Yes;
}

void LinkWorksheetHost::ShowSizesDialogue(SizeExchange& area) {
  // The installed function edits the area in place, so the caller reads the new sizes and the
  // cancelled flag from the object it passed.
  if (sizesDialogue_) sizesDialogue_(area);
  else WorksheetHost::ShowSizesDialogue(area);
}

bool LinkWorksheetHost::ServerClosedWorksheet() const { return link_.ServerClosedWorksheet(); }
void LinkWorksheetHost::SetServerClosedWorksheet(bool closed) { link_.SetServerClosedWorksheet(closed); }
std::string LinkWorksheetHost::CurrentWorksheetPath() const { return link_.CurrentWorksheetPath(); }
std::string LinkWorksheetHost::TransferFolder() const { return link_.TransferFolder(); }
std::string LinkWorksheetHost::WorkingFolder() const { return link_.WorkingFolder(); }

std::string LinkWorksheetHost::LogFileName() const { return link_.LogFileName(); }
bool LinkWorksheetHost::WarningsOn() const { return link_.WarningsOn(); }

std::string LinkWorksheetHost::ChooseWorksheetToSave(const std::string& name) {
  // An empty result means that no file was chosen.
  return chooseWorksheetToSave_ ? chooseWorksheetToSave_(name) : std::string();
}

void LinkWorksheetHost::AddToRecentFiles(const std::string& path) {
  if (addToRecentFiles_) addToRecentFiles_(path);
}

std::string LinkWorksheetHost::ServerPathName(const std::string& path) const {
  // A path the server's command language cannot carry goes through an alias, or not at all.
  if (!paths_) return sys::ServerPaths::IsSafeForServer(path) ? path : std::string();
  // An unsafe path becomes an empty string here, so callers test for empty instead of catching;
  // other exceptions still pass through.
  try {
    return paths_->ShortPathName(path);
  } catch (const sys::UnsafePathError&) {
    return {};
  }
}

bool LinkWorksheetHost::KeepWorksheetCopy() const { return link_.KeepWorksheetCopy(); }
void LinkWorksheetHost::ClearKeepWorksheetCopy() { link_.SetKeepWorksheetCopy(false); }
void LinkWorksheetHost::ClearCurrentWorksheetPath() { link_.SetCurrentWorksheetPath(""); }

SizeExchange LinkWorksheetHost::StandardSizes() const {
  return standardSizes_ ? standardSizes_() : WorksheetHost::StandardSizes();
}

std::optional<std::string> LinkWorksheetHost::AskText(std::string_view prompt, std::string_view title) {
  // Cancel gives "", which the callers refuse as they refuse an empty answer.
  return prompts_.InputBox(std::string(prompt), std::string(title));
}

std::string LinkWorksheetHost::LongPathName(const std::string& path) const {
  if (!paths_) return path;
  // An empty answer from the helper gives back the path as it came, so unlike ServerPathName this
  // never turns a non-empty path into an empty one.
  const std::string real = paths_->LongPathName(path);
  return real.empty() ? path : real;
}

}  // namespace tolvar::worksheet
