#pragma once
// What the output window and the text windows share: the members the File, Edit and Window
// menus call on a window that holds a document, the font of a rich text box's selection, the
// edited mark, the note a save leaves and where the save box starts.

#include <QStatusBar>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ui/child_commands.h"
#include "platform/ui/mdi.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/richtext/rich_text_box.h"

namespace tolvar::shell {

// Offers the window's SaveForm, SaveFormAs, CloseForm, ResetSize and SetFont.
template <class Window>
void OfferDocumentMembers(ui::ChildCommands& commands, Window& window) {
  commands.SaveForm = [&window] { window.SaveForm(); };
  commands.SaveFormAs = [&window] { window.SaveFormAs(); };
  commands.CloseForm = [&window] { return window.CloseForm(); };
  commands.ResetSize = [&window] { window.ResetSize(); };
  commands.SetFont = [&window](double size, std::string_view name, bool bold, bool italic, long colour) {
    window.SetFont(size, name, bold, italic, static_cast<std::uint32_t>(colour));
  };
}

// The edited mark: while a window holds changes not saved, its title shows " *" after its
// caption (Caption() itself stays as set). Shown again after every change of the caption.
inline void ShowEditedMark(ui::Form& window, bool edited) {
  if (QWidget* shown = window.Window())
    shown->setWindowTitle(QString::fromStdString(window.Caption() + (edited ? " *" : "")));
}

// What a saved window tells: "Saved " and the file, a passing note on the main window's status
// bar (the edited mark goes with the changes).
inline constexpr int kSavedNoteMilliseconds = 10000;
inline void ShowSaved(ui::ChildForm& window, const std::string& path) {
  if (QStatusBar* bar = window.Frame().Status().Widget())
    bar->showMessage(QString::fromStdString("Saved " + path), kSavedNoteMilliseconds);
}

// The folder (with its "/") and the name of the file a window holds, where its save box starts;
// both "" when it holds none, so that the box starts where the last one chose.
struct SaveBoxStart {
  std::string folder;
  std::string name;
};
inline SaveBoxStart SaveBoxStartFor(const std::string& path) {
  if (path.empty()) return {};
  const std::filesystem::path file(path);
  return {file.parent_path().empty() ? std::string() : file.parent_path().string() + "/", file.filename().string()};
}

// Font size, name, bold, italic and colour of the selection, or of what is typed next.
inline void SetSelectionFont(ui::RichTextBox& box, double fontSize, std::string_view fontName, bool bold, bool italic,
                             std::uint32_t colour) {
  box.SetSelFontSize(fontSize);
  box.SetSelFontName(fontName);
  box.SetSelBold(bold);
  box.SetSelItalic(italic);
  box.SetSelColor(colour);
}

}  // namespace tolvar::shell
