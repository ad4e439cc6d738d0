/*
 * Builds RIFF/WAVE files in memory as byte strings, little-endian whatever the host's byte order.
 * WaveFormat makes the content of a format chunk, WaveFile wraps contents with ids and sizes, and
 * PcmWave joins the two for plain PCM.
 */
#include "resource/support/WaveFileBytes.h"

namespace {

void AppendWaveLe32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

void AppendWaveLe16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value));
    out.push_back(static_cast<char>(value >> 8));
}

} // namespace

std::string WaveFile(const std::vector<WaveChunk>& chunks)
{
    std::string body = "WAVE";
    for (const WaveChunk& chunk : chunks) {
        body += chunk.id.substr(0, 4);
        // A declared size replaces the real one in the field alone; the content is still written
        // whole, so the two can disagree.
        AppendWaveLe32(body, chunk.declared >= 0 ? static_cast<uint32_t>(chunk.declared)
                                                 : static_cast<uint32_t>(chunk.content.size()));
        body += chunk.content;
        // The pad byte counts in the RIFF size but not in the chunk's own: 3 bytes of content
        // declare 3 and take 4.
        if (chunk.content.size() % 2 == 1)
            body.push_back('\0');
    }
    std::string file = "RIFF";
    AppendWaveLe32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

std::string WaveFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int extension)
{
    std::string format;
    AppendWaveLe16(format, tag);
    AppendWaveLe16(format, channels);
    AppendWaveLe32(format, rate);
    // Bits are rounded up to whole bytes: 12 bits in 2 channels give 2 * 2 = 4 bytes per frame.
    uint32_t align = channels * ((bits + 7u) / 8u);
    AppendWaveLe32(format, rate * align);
    AppendWaveLe16(format, align);
    AppendWaveLe16(format, bits);
    if (extension >= 0) {
        AppendWaveLe16(format, static_cast<uint32_t>(extension));
        format.append(static_cast<size_t>(extension), '\0');
    }
    return format;
}

std::string PcmWave(uint32_t rate, uint16_t channels, uint16_t bits, const std::string& data)
{
    return WaveFile({{"fmt ", WaveFormat(1, channels, rate, bits)}, {"data", data}});
}

std::string IrregularBytes(size_t count, uint32_t seed)
{
    std::string bytes(count, '\0');
    // The added constant keeps seed 0 from giving a state of 0, which the steps below would never
    // leave.
    uint32_t state = seed * 2654435761u + 12345u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}
