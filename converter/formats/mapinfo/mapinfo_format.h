#pragma once
// MapInfo interchange files: the ".mif" file (header, column definitions and graphic
// objects) and the ".mid" file beside it (one data record per object, found without regard
// to letter case). Each point of each object becomes a row, with the object's kind, number,
// part and point number, and its data values repeated on each of its rows.

#include "converter/core/format_registry.h"

namespace tolvar::converter {

class EarlyMessages;  // converter/core/early_messages.h

FormatFamily MapInfoFamily();

// The registry's reader: the ".mif" file, and the ".mid" file found beside it.
ReadResult ReadMifFile(ConverterState& state, const ByteSource& input);
// The same, a block of rows at a time (see converter/core/row_stream.h).
ReadResult StreamMifFile(ConverterState& state, const ByteSource& input, RowSink& sink);

namespace mapinfo {

// The ".mif" file's bytes and, when there is one, the ".mid" file's; `name` is the ".mif"
// file's name for messages.
ReadResult ReadMif(ConverterState& state, const ByteSource& mif, const ByteSource* mid);
// The same, its early messages said through `say`: the whole way when `sink` is nullptr, else
// a block of rows at a time.
ReadResult ReadMif(EarlyMessages& say, const ByteSource& mif, const ByteSource* mid, RowSink* sink);

}  // namespace mapinfo
}  // namespace tolvar::converter
