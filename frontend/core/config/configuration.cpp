/*
 * Turns the settings text into a Configuration and back. Reading starts from the defaults and
 * replaces what the text supplies. Single values go through Reader, which notes those it cannot
 * convert; TAB-separated lists go through Pieces and take 0 for a number they cannot read. Writing
 * escapes the texts so that a TAB or line break inside them is not taken for a separator, and sets
 * the Escapes flag so that the next reading undoes it. A key, a section name or the order of
 * pieces in a list has to change in the reader and the writer together.
 */
#include "frontend/core/config/configuration.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <type_traits>

#include "frontend/core/config/config_text.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::config {
namespace {

// Section names are matched with their case by reading and by IsConfigurationText; under another
// spelling the values in existing files would no longer be found.
constexpr std::string_view kSystem = "System";
constexpr std::string_view kDirectory = "Directory";
constexpr std::string_view kGraph = "Graph";
constexpr std::string_view kTable = "Table";
constexpr std::string_view kClimatic = "Climatic";
constexpr std::string_view kMenu = "Menu";
// [System] Escapes=True: the file's texts are escaped (EscapeConfigValue). Files without it
// hold their captions, margin heading and version text as they are and their macro tags in
// the older form (UnescapeMacroTag); their folders and recent files are escaped all the same.
constexpr std::string_view kEscapes = "Escapes";
constexpr char kTab = '\t';

// The order in which the window sections are read and written.
constexpr std::array<WindowKind, kWindowKinds> kWindowOrder{WindowKind::Main,   WindowKind::Worksheet,
                                                            WindowKind::Input,  WindowKind::Output,
                                                            WindowKind::Graph,  WindowKind::Table};

// The TAB-separated pieces of a list value; a last piece without its TAB counts too.
std::vector<std::string> Pieces(std::string_view value) {
  // "a", TAB, TAB, "b" gives three pieces with an empty one in the middle, so later pieces keep
  // their index; a closing TAB adds no empty piece, and an empty value gives none.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < value.size()) {
    std::size_t end = value.find(kTab, start);
    if (end == std::string_view::npos) end = value.size();
    pieces.emplace_back(value.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// A number inside a list: its leading number, 0 when there is none.
double ListNumber(const std::vector<std::string>& pieces, std::size_t index) {
  // A list shorter than expected reads as 0 in its missing places, so callers can index by
  // position without checking the length.
  if (index >= pieces.size()) return 0;
  try {
    return conv::Val(pieces[index]);
  } catch (const std::exception&) {
    return 0;
  }
}

std::int32_t ListWhole(const std::vector<std::string>& pieces, std::size_t index) {
  // The number is rounded and range-checked by CLng; when that throws, only this piece becomes 0
  // and the rest of the list is still used.
  try {
    return conv::CLng(ListNumber(pieces, index));
  } catch (const std::exception&) {
    return 0;
  }
}

std::string Whole(std::int64_t value) { return std::to_string(value); }
// ReadConfiguration compares the Escapes flag with exactly "True", so this spelling is part of the
// file format.
std::string Boolean(bool value) { return value ? "True" : "False"; }

// Reads single values with the strict conversions and notes the values it cannot take.
class Reader {
 public:
  // Both arguments are kept as references, so the parsed text and the problem list must outlive
  // the reader.
  Reader(const ConfigText& text, std::vector<std::string>& problems) : text_(text), problems_(problems) {}

  std::int16_t Int16(std::string_view section, std::string_view key, std::int16_t fallback) {
    return Convert<std::int16_t>(section, key, fallback, "a whole number from -32768 to 32767",
                                 [](const std::string& v) { return conv::CInt(std::string_view(v)); });
  }
  std::int32_t Int32(std::string_view section, std::string_view key, std::int32_t fallback) {
    return Convert<std::int32_t>(section, key, fallback, "a whole number",
                                 [](const std::string& v) { return conv::CLng(std::string_view(v)); });
  }
  bool Bool(std::string_view section, std::string_view key, bool fallback) {
    return Convert<bool>(section, key, fallback, "True, False or a number",
                         [](const std::string& v) { return conv::CBool(v); });
  }
  // A text value; `escaped` when the file escapes its texts. The fallback is taken as it is.
  std::string Text(std::string_view section, std::string_view key, std::string_view fallback, bool escaped) {
    if (!text_.Has(section, key)) return std::string(fallback);
    const std::string value = text_.Value(section, key);
    return escaped ? UnescapeConfigValue(value) : value;
  }

 private:
  template <class T, class Conversion>
  T Convert(std::string_view section, std::string_view key, T fallback, std::string_view expected,
            const Conversion& conversion) {
    // A missing or empty value is no problem and quietly gives the fallback; only a value that is
    // present and refused by the conversion is reported.
    if (!text_.Has(section, key)) return fallback;
    const std::string value = text_.Value(section, key);
    try {
      return conversion(value);
    } catch (const std::exception&) {
      std::string shown;
      // Whole would take a bool as well and show it as 1 or 0; the message has to name the
      // fallback in the form the file uses.
      if constexpr (std::is_same_v<T, bool>)
        shown = Boolean(fallback);
      else
        shown = Whole(fallback);
      problems_.push_back("[" + std::string(section) + "] " + std::string(key) + "=" + value + " is not " +
                          std::string(expected) + "; " + shown + " is used instead.");
      return fallback;
    }
  }

  const ConfigText& text_;
  std::vector<std::string>& problems_;
};

// Caption and tag pairs. Recent files are always escaped; macro items only in a file that says
// so (`escaped`).
std::vector<MenuListEntry> ReadMenuPairs(const std::string& value, bool macroTags, bool escaped) {
  std::vector<MenuListEntry> entries;
  const std::vector<std::string> pieces = Pieces(value);
  // Captions sit at even positions and tags at odd ones. A last caption without a tag is still
  // taken, with an empty tag: three pieces give two entries.
  for (std::size_t i = 0; i + 1 <= pieces.size(); i += 2) {
    // An empty caption ends the list; pairs behind it are not read.
    if (pieces[i].empty()) break;
    const std::string tag = i + 1 < pieces.size() ? pieces[i + 1] : std::string();
    // In the older form the caption is taken literally, since a backslash in it was never doubled;
    // only the tag has escapes to undo.
    if (macroTags && !escaped)
      entries.push_back({pieces[i], UnescapeMacroTag(tag), true});
    else
      entries.push_back({UnescapeConfigValue(pieces[i]), UnescapeConfigValue(tag), true});
  }
  return entries;
}

// A caption and tag list as the file stores it: each piece escaped and followed by a TAB.
std::string MenuPairs(const std::vector<MenuListEntry>& entries, bool visibleOnly) {
  // Escaping leaves no raw TAB in a caption or tag, so the TABs added here are the only ones
  // Pieces will split at. Visibility itself is not stored: every entry that is written comes back
  // visible.
  std::string pairs;
  for (const MenuListEntry& entry : entries)
    if (entry.visible || !visibleOnly) pairs += EscapeConfigValue(entry.caption) + kTab + EscapeConfigValue(entry.tag) + kTab;
  return pairs;
}

// Single-precision reals with "." whatever the locale (9999 as 9999).
std::string Real(double value) { return conv::CStrSingle(static_cast<float>(value)); }

}  // namespace

// These names are the window sections of the file, not only labels: a changed name makes the
// reading miss the positions saved under the old one.
std::string_view WindowName(WindowKind kind) {
  switch (kind) {
    case WindowKind::Main: return "frmMain";
    case WindowKind::Input: return "frmInput";
    case WindowKind::Output: return "frmOutput";
    case WindowKind::Graph: return "frmGraph";
    case WindowKind::Table: return "frmTable";
    case WindowKind::Worksheet: return "frmWorksheet";
  }
  return {};
}

Configuration DefaultConfiguration() {
  Configuration config;
  // Only the main window gets a position here; the others keep what a new Configuration gives
  // them. The saved positions are set first because the current ones are copied from them.
  config.savedWindowPositions[static_cast<std::size_t>(WindowKind::Main)] = kDefaultMainWindow;
  config.windowPositions = config.savedWindowPositions;
  config.climaticSizes.SetBoth(ClimaticSizesFrom({}));
  return config;
}

settings::WorksheetSizes ClimaticSizesFrom(settings::WorksheetSizes standard) {
  // Four entries are fixed for climatic worksheets and the others stay as in `standard`.
  // LoadConfiguration calls this again with the sizes of the binary settings when the text had
  // none.
  standard.number[3] = 100;
  standard.length[3] = 366;
  standard.length[1] = 36;
  standard.length[4] = 20;
  return standard;
}

std::string RecentFilePath(std::string_view tag) {
  // The search runs on an upper-case copy, so ":ded" is found too, but the cut is made in the tag
  // itself to keep the case of the path: "/data/Rain.wor:ded" gives "/data/Rain.wor". A tag
  // without the mark is returned whole.
  const std::size_t mark = conv::AsciiUpper(tag).find(":DED");
  return std::string(mark == std::string::npos ? tag : tag.substr(0, mark));
}

std::string EscapeConfigValue(std::string_view text) {
  // The backslash must be doubled along with the control characters: the path "C:\temp" is stored
  // as "C:\\temp", while stored unchanged its "\t" would be read back as a TAB.
  std::string stored;
  for (const char c : text) {
    switch (c) {
      case '\\': stored += "\\\\"; break;
      case '\t': stored += "\\t"; break;
      case '\r': stored += "\\r"; break;
      case '\n': stored += "\\n"; break;
      default: stored += c; break;
    }
  }
  return stored;
}

std::string UnescapeConfigValue(std::string_view stored) {
  std::string text;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const char c = stored[i];
    // A NUL stands for "nothing follows" and matches no case below, so a backslash at the very end
    // is kept as it is.
    const char next = i + 1 < stored.size() ? stored[i + 1] : '\0';
    const char* meant = nullptr;
    if (c == '\\') {
      switch (next) {
        case '\\': meant = "\\"; break;
        case 't': meant = "\t"; break;
        case 'r': meant = "\r"; break;
        case 'n': meant = "\n"; break;
        default: break;
      }
    }
    if (meant) {
      text += *meant;
      // Skips the second character of the pair, so that in "\\t" the second backslash is not taken
      // as the start of a TAB escape; the result is a backslash and "t".
      ++i;
    } else {
      text += c;
    }
  }
  return text;
}

// Differs from UnescapeConfigValue in two ways: "\n" becomes CR LF instead of LF alone, and "\r"
// is no escape and stays as two characters. The two cannot be exchanged without changing the line
// ends of stored macros.
std::string UnescapeMacroTag(std::string_view stored) {
  std::string tag;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const char c = stored[i];
    if (c != '\\' || i + 1 >= stored.size()) {
      tag += c;
      continue;
    }
    switch (stored[i + 1]) {
      case '\\': tag += '\\'; ++i; break;
      case 'n': tag += "\r\n"; ++i; break;
      case 't': tag += '\t'; ++i; break;
      default: tag += c; break;
    }
  }
  return tag;
}

ReadResult ReadConfiguration(std::string_view text, const ReadOptions& options) {
  ReadResult result;
  Configuration& c = result.config;
  // The defaults come first because several values below are set only when the text has them; an
  // empty text therefore gives a complete configuration.
  c = DefaultConfiguration();
  const ConfigText config(text);
  Reader read(config, result.problems);

  // Has to be known before any text value is read. The comparison is exact, so "true" or "1"
  // counts as a file without escapes.
  const bool escaped = config.Value(kSystem, kEscapes) == "True";
  c.versionText = read.Text(kSystem, "Tolvar", "", escaped);
  c.serverMemory.SetBoth(read.Int16(kSystem, "Memory", 4));

  c.workingFolder.SetBoth(read.Text(kDirectory, "Working", "", true));
  c.libraryFolder.SetBoth(read.Text(kDirectory, "Library", options.defaultLibraryFolder, true));

  const std::string main(WindowName(WindowKind::Main));
  c.showToolbar.SetBoth(read.Bool(main, "Toolbar", true));
  c.showStatusbar.SetBoth(read.Bool(main, "Statusbar", true));
  c.saveOutputOnExit.SetBoth(read.Bool(main, "SaveOutput", true));

  for (WindowKind kind : kWindowOrder) {
    const std::string section(WindowName(kind));
    // Each of the four numbers falls back on its own, so a section with only a Height keeps that
    // height and takes the rest from the fallback.
    const WindowGeometry fallback = kind == WindowKind::Main ? kDefaultMainWindow : WindowGeometry{};
    WindowGeometry g;
    g.height = read.Int16(section, "Height", fallback.height);
    g.width = read.Int16(section, "Width", fallback.width);
    g.left = read.Int16(section, "Left", fallback.left);
    g.top = read.Int16(section, "Top", fallback.top);
    c.savedWindowPositions[static_cast<std::size_t>(kind)] = g;
  }
  c.windowPositions = c.savedWindowPositions;

  // Without this check an absent list would be read as zeros and replace the default colours. A
  // list that is present but short does give 0 for the missing colours.
  if (config.Has(kGraph, "Colours")) {
    const std::vector<std::string> pieces = Pieces(config.Value(kGraph, "Colours"));
    GraphTableSettings colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = ListWhole(pieces, i);
    c.graphTableSettings.SetBoth(colours);
  }
  c.graphLineType.SetBoth(read.Int16(kGraph, "LineType", 1));
  c.graphLineStyle.SetBoth(read.Int16(kGraph, "LineStyle", 1));
  c.graphSymbolType.SetBoth(read.Int16(kGraph, "SymbolType", 1));
  c.graphSymbolSize.SetBoth(read.Int16(kGraph, "SymbolSize", 2));

  c.tableMarginColour.SetBoth(static_cast<std::uint32_t>(read.Int32(kTable, "MarginColour", 14737632)));
  c.tableHeadingSize.SetBoth(read.Int16(kTable, "HeadingSize", 10));
  c.tableDataSize.SetBoth(read.Int16(kTable, "DataSize", 10));
  c.tableMarginHeading.SetBoth(read.Text(kTable, "MarginHeading", "All", escaped));

  if (config.Has(kClimatic, "Missing")) {
    const std::vector<std::string> pieces = Pieces(config.Value(kClimatic, "Missing"));
    MissingCodes missing{};
    bool fits = true;
    for (std::size_t i = 0; i < missing.size(); ++i) {
      missing[i] = ListNumber(pieces, i);
      // One number that does not fit drops the whole list: 1e39 is finite as a double but infinite
      // as a float, so all the codes then stay at their defaults.
      fits = fits && std::isfinite(static_cast<float>(missing[i]));
    }
    // They are kept in single precision: a larger number would be written as "Inf" and lost.
    if (fits) {
      c.climaticMissing.SetBoth(missing);
    } else {
      std::string shown;
      // SetBoth has not been called on this path, so the saved codes are still the defaults that
      // the message promises.
      for (double code : c.climaticMissing.saved) shown += (shown.empty() ? "" : ", ") + Real(code);
      result.problems.push_back("[Climatic] Missing=" + config.Value(kClimatic, "Missing") +
                                " holds a number beyond the single-precision range; " + shown + " are used instead.");
    }
  }
  if (config.Has(kClimatic, "WsSizes")) {
    const std::vector<std::string> pieces = Pieces(config.Value(kClimatic, "WsSizes"));
    settings::WorksheetSizes sizes;
    for (std::size_t kind = 0; kind < 5; ++kind) {
      // Number and length alternate, so kind 3 is read from pieces 6 and 7, the order in which
      // WriteConfiguration puts them.
      const std::int32_t number = ListWhole(pieces, 2 * kind);
      // Limited before narrowing: 40000 becomes 32767, where the bare cast would wrap it to
      // -25536.
      sizes.number[kind] = static_cast<std::int16_t>(std::clamp(number, -32768, 32767));
      sizes.length[kind] = ListWhole(pieces, 2 * kind + 1);
    }
    c.climaticSizes.SetBoth(sizes);
  } else {
    // The sizes are still the built-in ones here; the flag tells the caller to derive them from
    // the standard sizes once it has read those.
    result.climaticSizesMissing = true;
  }
  std::int16_t month = read.Int16(kClimatic, "StartMonth", 1);
  // A whole number outside 1 to 12, such as 13, becomes January without an entry in the problem
  // list; only text that is no number is reported by the reader.
  if (month < 1 || month > 12) month = 1;
  c.startMonth.SetBoth(month);

  c.showClimaticMenu.SetBoth(read.Bool(kMenu, "Climatic", true));

  for (MenuListEntry& entry : ReadMenuPairs(config.Value(kMenu, "FileList"), false, escaped)) {
    // Counts the files already accepted, so a missing file takes up no place and a later one that
    // exists can still get in.
    if (c.fileList.size() >= kMaxRecentFiles) break;
    bool exists = false;
    try {
      const std::string path = RecentFilePath(entry.tag);
      // The tag may carry more than the path, so the test uses the part before the mark, while the
      // entry keeps its full tag.
      exists = options.fileExists ? options.fileExists(path) : std::filesystem::is_regular_file(path);
    } catch (const std::exception&) {
      exists = false;  // a file that cannot be tested is skipped like a missing one
    }
    if (exists) c.fileList.push_back(std::move(entry));
  }
  c.macroList = ReadMenuPairs(config.Value(kMenu, "MacroList"), true, escaped);
  c.climaticList = ReadMenuPairs(config.Value(kMenu, "ClimaticList"), true, escaped);
  return result;
}

// One known section header is enough, even with no keys below it. LoadConfiguration uses this to
// refuse an empty or foreign file, which ReadConfiguration alone would accept as all defaults.
bool IsConfigurationText(std::string_view text) {
  const ConfigText config(text);
  for (const std::string_view section : {kSystem, kDirectory, kGraph, kTable, kClimatic, kMenu})
    if (config.HasSection(section)) return true;
  for (const WindowKind kind : kWindowOrder)
    if (config.HasSection(WindowName(kind))) return true;
  return false;
}

std::string WriteConfiguration(const Configuration& c) {
  ConfigWriter w;
  w.WriteValue(kSystem, "Tolvar", EscapeConfigValue(c.versionText));
  w.WriteValue(kSystem, "Memory", Whole(c.serverMemory.saved));
  // Must stay together with the EscapeConfigValue calls in this function: without the flag the
  // next reading would leave the version text, margin heading and captions escaped.
  w.WriteValue(kSystem, kEscapes, Boolean(true));
  w.WriteValue(kDirectory, "Working", EscapeConfigValue(c.workingFolder.saved));
  w.WriteValue(kDirectory, "Library", EscapeConfigValue(c.libraryFolder.saved));

  // The main window's switches share the section of its position. That works because the main
  // window comes first in kWindowOrder, so its position continues the same section; otherwise a
  // second header would be written and the position never found again.
  const std::string main(WindowName(WindowKind::Main));
  w.WriteValue(main, "Toolbar", Boolean(c.showToolbar.saved));
  w.WriteValue(main, "Statusbar", Boolean(c.showStatusbar.saved));
  w.WriteValue(main, "SaveOutput", Boolean(c.saveOutputOnExit.saved));
  for (WindowKind kind : kWindowOrder) {
    const WindowGeometry& g = c.savedWindowPositions[static_cast<std::size_t>(kind)];
    // A height of 0 marks a window without a stored position; its section is left out and the next
    // reading uses the fallback.
    if (g.height == 0) continue;
    const std::string section(WindowName(kind));
    w.WriteValue(section, "Height", Whole(g.height));
    w.WriteValue(section, "Top", Whole(g.top));
    w.WriteValue(section, "Width", Whole(g.width));
    w.WriteValue(section, "Left", Whole(g.left));
  }

  // Colours are kept as they are: 16 stands for "none" and must not become 0.
  std::string colours;
  // TABs stand only between the colours here, while the lists below end each piece with one;
  // Pieces reads both forms alike.
  for (std::size_t i = 0; i < c.graphTableSettings.saved.size(); ++i) {
    if (i > 0) colours += kTab;
    colours += Whole(c.graphTableSettings.saved[i]);
  }
  w.WriteValue(kGraph, "Colours", colours);
  // The line and symbol settings are written from their current values, unlike the colours above,
  // which come from the saved ones.
  w.WriteValue(kGraph, "LineType", Whole(c.graphLineType.current));
  w.WriteValue(kGraph, "LineStyle", Whole(c.graphLineStyle.current));
  w.WriteValue(kGraph, "SymbolType", Whole(c.graphSymbolType.current));
  w.WriteValue(kGraph, "SymbolSize", Whole(c.graphSymbolSize.current));

  // Read as a 32-bit whole number, so written as one ("-1" stays "-1", not "4294967295").
  w.WriteValue(kTable, "MarginColour", Whole(static_cast<std::int32_t>(c.tableMarginColour.saved)));
  w.WriteValue(kTable, "HeadingSize", Whole(c.tableHeadingSize.saved));
  w.WriteValue(kTable, "DataSize", Whole(c.tableDataSize.saved));
  w.WriteValue(kTable, "MarginHeading", EscapeConfigValue(c.tableMarginHeading.saved));

  std::string missing;
  // The codes pass through single precision, which is why ReadConfiguration refuses numbers that
  // only a double can hold.
  for (double code : c.climaticMissing.saved) missing += Real(code) + kTab;
  w.WriteValue(kClimatic, "Missing", missing);
  std::string sizes;
  for (std::size_t kind = 0; kind < 5; ++kind)
    sizes += Whole(c.climaticSizes.saved.number[kind]) + kTab + Whole(c.climaticSizes.saved.length[kind]) + kTab;
  w.WriteValue(kClimatic, "WsSizes", sizes);
  w.WriteValue(kClimatic, "StartMonth", Whole(c.startMonth.saved));

  w.WriteValue(kMenu, "Climatic", Boolean(c.showClimaticMenu.saved));
  // Recent files are written whether visible or not, but hidden macro and climatic entries are
  // left out and so are gone at the next start.
  w.WriteValue(kMenu, "FileList", MenuPairs(c.fileList, false));
  w.WriteValue(kMenu, "MacroList", MenuPairs(c.macroList, true));
  w.WriteValue(kMenu, "ClimaticList", MenuPairs(c.climaticList, true));
  return w.Text();
}

}  // namespace tolvar::config
