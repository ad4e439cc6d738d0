/*
 * Decodes one token per call for the formats made of runs and single bytes, checking that the
 * token's bytes are there before writing any output.
 */
#include "resource/compression/codecs/CURLE1Base.h"

int32_t CURLE10::DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output, int32_t)
{
    if (available < 2)
        return 0;
    output.EmitRepeated(input[1], input[0]);
    return 2;
}

int32_t CURLE11::DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output, int32_t)
{
    uint8_t first = input[0];
    if (first < 0xC0) {
        output.EmitRepeated(first, 1);
        return 1;
    }
    if (m_extendedCounts && first == 0xFF) {
        if (available < 3)
            return 0;
        output.EmitRepeated(input[2], input[1] + 63);
        return 3;
    }
    if (available < 2)
        return 0;
    // The low six bits are the count, so a single byte of 0xC0 or more needs a run of one: 0xC1
    // 0xC5 gives one 0xC5.
    output.EmitRepeated(input[1], first & 0x3F);
    return 2;
}

int32_t CURLE13::DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output, int32_t blockSize)
{
    if (m_frame.TakeEscape(input, blockSize))
        return 1;
    uint8_t escape = m_frame.escape;
    if (input[0] != escape) {
        output.EmitRepeated(input[0], 1);
        m_frame.Advance(1, blockSize);
        return 1;
    }
    if (available < 2)
        return 0;
    if (input[1] == escape) {
        output.EmitRepeated(escape, 1);
        m_frame.Advance(1, blockSize);
        return 2;
    }
    if (available < 3)
        return 0;
    // A count equal to the escape byte would read as a literal escape, so higher counts are stored
    // one up: with escape 5, a stored 6 means 5 and a stored 4 means 4.
    int32_t count = input[1] > escape ? input[1] - 1 : input[1];
    output.EmitRepeated(input[2], count);
    m_frame.Advance(count, blockSize);
    return 3;
}
