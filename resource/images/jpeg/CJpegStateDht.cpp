/*
 * Turns the Huffman tables of DHT segments into code trees and lookups for decoding, and into a
 * text listing. Parse stores counts and symbols by class and index, then BuildTrees runs
 * BuildTable on each defined table that still lacks a tree. A non-empty tree marks a table as
 * usable: without one, GetTree and GetLookup answer null. Reset empties the tables, so a tree or
 * lookup obtained earlier loses its codes.
 */
#include "resource/images/jpeg/CJpegStateDht.h"

#include "resource/compression/bits/BitCodes.h"

bool CJpegStateDht::Parse(ICOByteStream* stream, int)
{
    std::vector<uint8_t> body;
    if (!ReadJpegSegment(stream, &body))
        return false;
    size_t position = 0;
    bool parsed = true;
    while (position < body.size()) {
        // A segment may hold several tables, each led by a class and index byte: 0x11 is AC table
        // 1.
        int tableClass = body[position] >> 4 & 1;
        int index = body[position] & 15;
        ++position;
        // With the 16 count bytes known to be present, the subtraction of 16 below cannot wrap.
        if (index > 3 || body.size() - position < 16) {
            parsed = false;
            break;
        }
        Table& table = m_tables[tableClass][index];
        size_t total = 0;
        for (int length = 0; length < 16; ++length)
            total += body[position + static_cast<size_t>(length)];
        if (body.size() - position - 16 < total) {
            parsed = false;
            break;
        }
        // Nothing is stored before both length checks pass, so a table cut short leaves the slot's
        // earlier definition intact.
        for (int length = 0; length < 16; ++length)
            table.counts[length] = body[position + static_cast<size_t>(length)];
        position += 16;
        table.symbols.assign(body.begin() + static_cast<std::ptrdiff_t>(position),
                             body.begin() + static_cast<std::ptrdiff_t>(position + total));
        table.defined = true;
        position += total;
    }
    // The qualified call drops only the cached dump; this class's own Reset would wipe the tables
    // just read. Trees are made even after a bad table, so those stored before it can be used.
    CJpegState::Reset();
    BuildTrees();
    return parsed;
}

void CJpegStateDht::Reset()
{
    CJpegState::Reset();
    for (auto& tables : m_tables)
        for (Table& table : tables)
            table = Table();
}

bool CJpegStateDht::BuildTable(Table& table)
{
    CJpegHuffmanLookup& lookup = table.lookup;
    lookup = CJpegHuffmanLookup();
    lookup.symbols = table.symbols;
    uint32_t code = 0;
    int32_t symbol = 0;
    for (int length = 1; length <= 16; ++length) {
        int count = table.counts[length - 1];
        // Canonical codes of this length run from code up; past 2^length they overflow.
        if (code + static_cast<uint32_t>(count) > (1u << length))
            return false;
        // Code plus offset gives the symbol's position. With one code of 2 bits and five of 3
        // bits, the 3-bit codes start at 2 and their symbols at 1, so the offset is -1 and the
        // largest code is 6.
        lookup.symbolOffset[length] = symbol - static_cast<int32_t>(code);
        for (int i = 0; i < count; ++i, ++code, ++symbol) {
            uint8_t value = table.symbols[static_cast<size_t>(symbol)];
            if (!table.tree.Insert(code, length, value))
                return false;
            if (length <= CJpegHuffmanLookup::kFastBits) {
                // A short code owns every 9-bit prefix that begins with it: the 3-bit code 010
                // fills entries 128 to 191.
                int spread = CJpegHuffmanLookup::kFastBits - length;
                for (uint32_t fill = 0; fill < (1u << spread); ++fill)
                    lookup.fast[code << spread | fill] = static_cast<uint16_t>(length << 8 | value);
            }
        }
        lookup.largestCode[length] = count > 0 ? static_cast<int32_t>(code) - 1 : -1;
        code <<= 1;
    }
    // Ends a search by length, since no code exceeds it; symbolOffset has no entry 17, so reaching
    // it means no code matched.
    lookup.largestCode[17] = INT32_MAX;
    return true;
}

void CJpegStateDht::BuildTrees()
{
    for (auto& tables : m_tables) {
        for (Table& table : tables) {
            if (!table.defined || !table.tree.IsEmpty())
                continue;
            // A failed build may leave some codes inserted; freeing the tree keeps the half-filled
            // lookup out of reach too.
            if (!BuildTable(table))
                table.tree.Free();
        }
    }
}

const CHuffmanCodeTree* CJpegStateDht::GetTree(bool ac, int index) const
{
    if (index < 0 || index > 3)
        return nullptr;
    const Table& table = m_tables[ac ? 1 : 0][index];
    return table.tree.IsEmpty() ? nullptr : &table.tree;
}

const CJpegHuffmanLookup* CJpegStateDht::GetLookup(bool ac, int index) const
{
    if (GetTree(ac, index) == nullptr)
        return nullptr;
    return &m_tables[ac ? 1 : 0][index].lookup;
}

void CJpegStateDht::BuildText(char* text, size_t size)
{
    CJpegTextWriter writer(text, size);
    for (int tableClass = 0; tableClass < 2; ++tableClass) {
        for (int index = 0; index < 4; ++index) {
            const Table& table = m_tables[tableClass][index];
            if (!table.defined)
                continue;
            writer.Write(tableClass == 0 ? "DC No.%d\r\n" : "AC No.%d\r\n", index);
            // Codes are numbered afresh from the counts, as in BuildTable, so a table whose tree
            // was refused is listed as well.
            uint32_t code = 0;
            size_t symbol = 0;
            for (int length = 1; length <= 16; ++length) {
                for (int i = 0; i < table.counts[length - 1]; ++i, ++code, ++symbol) {
                    char bits[17];
                    BitsToText(code, length, bits);
                    writer.Write("%d\t -- \t%s\r\n", table.symbols[symbol], bits);
                }
                code <<= 1;
            }
            writer.Write("\r\n");
        }
    }
}
