#pragma once

#include <cstdint>

#include "EV/EVActionData.h"
#include "common/object/RefPtr.h"

class CLexByteCursor;
class CLexStateMachine;
class CLQStateTable;
class ICOByteStream;

// The lexer table stream (see note [lexer table stream] in LexTableStreamWriter.cpp).

// The target number of a state's end record.
constexpr uint16_t kLexTableEndTarget = 0xFFFF;

// Writes the machine to the stream (borrowed) and moves the stream back to where writing
// began. False when the stream took less, or the machine has more states than the stream
// numbers.
[[nodiscard]] bool WriteLexTable(CLexStateMachine& machine, ICOByteStream* stream);

// The records after the header of the machine form: states made when missing, transitions
// added. Stops at the end of the bytes, at an end-state record, or when memory runs out.
void ReadLexMachine(CLexByteCursor& cursor, CLexStateMachine& machine);
// The table of the table form, the cursor standing after the header's four bytes; null
// when the count asks for no table or memory runs out. Rows the bytes cannot describe are
// not made; what lies outside the rows made or beyond column 127 is left out.
RefPtr<CLQStateTable> ReadLexTableRows(CLexByteCursor& cursor);
