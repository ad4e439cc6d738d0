/*
 * Decodes the formats whose tokens are either a literal block, marked by a clear top bit in the
 * first byte, or a run. CURLE22 also tracks the block frame, because its short run form repeats
 * the current block's escape byte without storing it.
 */
#include "resource/compression/codecs/CURLE2Base.h"

int32_t DecodeRleLiteralBlock(const uint8_t* input, int32_t available, CRLEUncompress& output)
{
    int32_t n = input[0];
    if (available < 1 + n)
        return 0;
    output.EmitBytes(input + 1, n);
    return 1 + n;
}

int32_t CURLE20::DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output, int32_t)
{
    uint8_t first = input[0];
    if ((first & 0x80) == 0)
        return DecodeRleLiteralBlock(input, available, output);
    if (m_extendedCounts && first == 0xFF) {
        if (available < 3)
            return 0;
        // Extended counts carry on from the 7-bit range: 0xFF 0x00 means 127 copies and 0xFF 0xFF
        // means 382.
        output.EmitRepeated(input[2], input[1] + 127);
        return 3;
    }
    if (available < 2)
        return 0;
    output.EmitRepeated(input[1], first & 0x7F);
    return 2;
}

int32_t CURLE22::DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output, int32_t blockSize)
{
    if (m_frame.TakeEscape(input, blockSize))
        return 1;
    int64_t produced = 0;
    int32_t taken = DecodeToken(input, available, output, &produced);
    // An incomplete token is decoded again later, so its output must not be counted yet.
    if (taken > 0)
        m_frame.Advance(produced, blockSize);
    return taken;
}

int32_t CURLE22::DecodeToken(const uint8_t* input, int32_t available, CRLEUncompress& output,
                             int64_t* produced)
{
    uint8_t first = input[0];
    if ((first & 0x80) == 0) {
        *produced = first;
        return DecodeRleLiteralBlock(input, available, output);
    }
    bool escapeRun = (first & 0x40) != 0;
    bool extended = first == 0xBF || first == 0xFF;
    // Examples: 0x85 0x41 is five 0x41 in 2 bytes, 0xC5 is five escape bytes in 1, and 0xBF 0x0A
    // 0x41 is 10 + 63 = 73 copies in 3.
    int32_t length = 1 + (extended ? 1 : 0) + (escapeRun ? 0 : 1);
    if (available < length)
        return 0;
    int32_t count = extended ? input[1] + 63 : first & 0x3F;
    output.EmitRepeated(escapeRun ? m_frame.escape : input[length - 1], count);
    *produced = count;
    return length;
}
