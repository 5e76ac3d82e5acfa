#pragma once
// MapInfo interchange files: the ".mif" file (header, column definitions and graphic
// objects) and the ".mid" file beside it (one data record per object, found without regard
// to letter case). Each point of each object becomes a row, with the object's kind, number,
// part and point number, and its data values repeated on each of its rows.

#include "converter/core/format_registry.h"

namespace tolvar::converter {

FormatFamily MapInfoFamily();

// The registry's reader: the ".mif" file, and the ".mid" file found beside it.
ReadResult ReadMifFile(ConverterState& state, const ByteSource& input);

namespace mapinfo {

// The ".mif" file's bytes and, when there is one, the ".mid" file's; `name` is the ".mif"
// file's name for messages.
ReadResult ReadMif(ConverterState& state, const ByteSource& mif, const ByteSource* mid);

}  // namespace mapinfo
}  // namespace tolvar::converter
