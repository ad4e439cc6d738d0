#pragma once

#include "BD/ForwardBD.h"
#include "CO/ForwardCO.h"

// note [database file]
// One entry per table up to the end of the file, no header, no terminator; integers are
// little-endian. An entry: the table name and the title (16-bit lengths); the field list
// (a 32-bit count, then per field an 8-bit-length name and a kind byte); a 32-bit index
// count; per index a 32-bit key-field count, the name (8-bit length), a unique byte and
// the key-field names (8-bit lengths). The table name is read by the caller, which finds
// or makes the table.

// Reads the rest of an entry (after its name) into the table: the title, the fields and the
// indexes, each marked unmodified once read. An index over the key fields of one the table
// already has is not added again: that one takes the stored name and unique flag. False at
// the first read that fails; what was read before it stays.
[[nodiscard]] bool ReadTableDefinition(IBDTableData* table, ICOByteStream* stream);

// Whether every name of the table's definition fits its stored form: table name and title
// 32767 bytes, field, index and key-field names 127.
[[nodiscard]] bool DefinitionFits(IBDTableData* table);

// Writes the table's entry; false when a write came short.
[[nodiscard]] bool WriteTableEntry(IBDTableData* table, ICOByteStream* stream);

// Drops the later of two indexes over the same key fields (a caller that defines its table
// after opening adds each stored index again), the earlier taking its name and unique flag,
// and drops indexes without key fields. Answers whether anything changed.
bool CleanIndexes(IBDTableData* table);

// Whether the table, its field list or any index is marked modified.
bool IsDefinitionModified(IBDTableData* table);

// Clears those marks after the entry was written.
void MarkDefinitionSaved(IBDTableData* table);
