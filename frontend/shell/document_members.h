#pragma once
// What the output window and the text windows share: the members the File, Edit and Window
// menus call on a window that holds a document, and the font of a rich text box's selection.

#include <cstdint>
#include <string_view>

#include "platform/ui/child_commands.h"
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
