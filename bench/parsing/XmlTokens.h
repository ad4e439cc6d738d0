#pragma once

#include <cstddef>
#include <cstdint>

// The XML-like token set the scanning benchmark runs: the token ids of the XML reader's
// scanner, the tally every scanner of the benchmark reports, and the flex-generated
// scanner of the same set (XmlTokens.l).

enum XmlToken : int16_t
{
    kDecl = 1,       // <?xml, any case
    kPiOpen = 2,     // <?
    kPiClose = 3,    // ?>
    kTagOpen = 4,    // <
    kTagClose = 5,   // >
    kEndTagOpen = 6, // </
    kEmptyClose = 7, // />
    kName = 8,
    kQuote = 9,
    kEqual = 10,
    kEscapedRun = 11, // a run of characters that start no other token
    kSpecial = 12,    // one of / - + & % ?
    kReference = 13,  // &name; (the semicolon may be missing)
    kParameterReference = 14,
    kDecimalReference = 15,
    kHexReference = 16,
    kBlanks = 17,
    kNumber = 18,
    kCdata = 19,
    kDeclOpen = 20, // <!
    kComment = 21,
    kTokenLimit = 22,
};

// What a scan produced: enough to prove two scanners agree token by token and to keep
// the work alive.
struct TokenTally
{
    uint64_t m_tokens = 0;
    uint64_t m_bytes = 0;
    uint64_t m_sequence = 0; // a hash of every (kind, length) in order
    uint64_t m_kinds[kTokenLimit] = {};

    void Put(int token, int length)
    {
        ++m_tokens;
        m_bytes += static_cast<uint64_t>(length);
        m_sequence =
            m_sequence * 1000003u + static_cast<uint64_t>(token) * 65599u + static_cast<uint64_t>(length);
        ++m_kinds[token > 0 && token < kTokenLimit ? token : 0];
    }
    bool operator==(const TokenTally& other) const = default;
};

// Scans size bytes of text with the flex scanner. buffer holds the text followed by two
// NUL bytes, as flex's in-place scanning wants.
TokenTally FlexScanXml(char* buffer, size_t size);
