#pragma once

#include <cstdint>

#include "CO/ForwardCO.h"

class CSyntaxFormular;

// Writes the little-endian fields of SaveTables to a stream and remembers whether every
// write went through.
class CSyntaxTableWriter
{
public:
    // stream: borrowed for the writer's lifetime; null makes every write fail.
    explicit CSyntaxTableWriter(ICOByteStream* stream) : m_stream(stream), m_good(stream != nullptr) {}

    void Byte(uint8_t value);
    void Word(uint16_t value);
    void Long(uint32_t value);
    // The production record: its number (4), its entry count (2), each entry's symbol id (2;
    // a non-terminal's number negated) and its production id (2).
    void Production(const CSyntaxFormular& production);

    [[nodiscard]] bool IsGood() const { return m_good; }

private:
    void Write(const uint8_t* bytes, uint32_t count);

    ICOByteStream* m_stream; // borrowed
    bool m_good;
};
