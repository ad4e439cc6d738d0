/*
 * Serialises table fields byte by byte, lowest byte first, so the output does not depend on the
 * host's byte order. Byte, Word, Long and Production all end in Write, which keeps the shared
 * success flag.
 */
#include "parsing/grammar/CSyntaxTableWriter.h"

#include "CO/ICOByteStream.h"
#include "parsing/grammar/CSymbolVBase.h"
#include "parsing/grammar/CSyntaxFormular.h"

void CSyntaxTableWriter::Byte(uint8_t value)
{
    Write(&value, 1);
}

void CSyntaxTableWriter::Word(uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Write(bytes, 2);
}

void CSyntaxTableWriter::Long(uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Write(bytes, 4);
}

void CSyntaxTableWriter::Production(const CSyntaxFormular& production)
{
    Long(static_cast<uint32_t>(production.GetNumber()));
    Word(static_cast<uint16_t>(production.GetLength()));
    for (const CSyntaxEntry& entry : production.GetEntries()) {
        // The sign tells the kinds apart in 16 bits: terminal 3 is stored as 03 00, non-terminal 3
        // as FD FF.
        const int32_t id =
            entry.m_symbol->IsNonTerminal() ? -entry.m_symbol->GetId() : entry.m_symbol->GetId();
        Word(static_cast<uint16_t>(id));
    }
    Word(static_cast<uint16_t>(production.GetId()));
}

void CSyntaxTableWriter::Write(const uint8_t* bytes, uint32_t count)
{
    // After one failed or short write nothing more reaches the stream.
    if (m_good && m_stream->Write(bytes, 1, count) != count)
        m_good = false;
}
