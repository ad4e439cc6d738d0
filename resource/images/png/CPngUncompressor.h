#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "resource/compression/framework/CLQUncompressNotifier.h"

class CLQUncompress;
class ICOByteStream;
struct CPngDecodeState;
struct CPngPass;

// The image data of one decode: the IDAT chunks are noted and, when IEND arrives, go to
// a zlib decoder, whose output this object receives and runs through the row filters into
// the picture; a file that never reaches IEND keeps its opaque black picture. The output may come in
// pieces that end anywhere, also inside a row: the row position, the previous row and an
// incomplete row carry over. The decoder's output is limited to the bytes the rows use, so
// compressed data that inflates beyond them stops there.
class CPngUncompressor final : public CLQUncompressNotifier
{
public:
    // Makes the zlib decoder; see CLQImageFilePng.
    using DecoderMaker = CLQUncompress* (*)();

    // Rows of the header's layout (see PngPixelRows.h), pass by pass for an interlaced
    // picture; the state is borrowed for the decode.
    CPngUncompressor(CPngDecodeState& state, DecoderMaker makeDecoder);
    ~CPngUncompressor();
    CPngUncompressor(const CPngUncompressor&) = delete;
    CPngUncompressor& operator=(const CPngUncompressor&) = delete;

    // False when the decoder or the row buffers could not be made.
    bool IsReady() const { return m_decoder != nullptr && m_rows != nullptr; }
    // Where an IDAT chunk's compressed bytes lie in the stream: they are read again at Finish.
    void Keep(int64_t offset, uint32_t length);
    // The end of the image data: the kept chunks are read from the stream and go through the
    // decoder, which hands out its output; the stream is then where it was.
    void Finish(ICOByteStream* stream);
    // The row filter over a piece of decompressed data.
    void Filter(const uint8_t* data, size_t size);

    void OnOutput(const uint8_t* data, int32_t size, bool final) override;
    bool OnBlock(const uint8_t*, int32_t, bool, int32_t, int) override { return false; }

private:
    // The chunks' bytes go to the decoder in pieces of this size.
    static constexpr uint32_t kFinishPiece = 1 << 16;
    // Whether the data starts with a zlib header in the DEFLATE bit order; sets the decoder's.
    bool StartsAZlibStream(const uint8_t header[2]);
    // Forgets the chunks and puts the stream back at resume.
    void Abandon(ICOByteStream* stream, int64_t resume);
    // The bytes of every pass's rows with their filter bytes: the decoder's output limit.
    int64_t ImageDataBytes() const;
    // Starts the first pass from pass on that has pixels; past the last when none has.
    void StartPass(int pass);
    // Undoes the row's filter against the previous row and writes its pixels.
    void FinishRow();
    void WritePixels(const uint8_t* row);
    // Storage row y of the picture when pixels can be stored there directly (no hook, the
    // header's size); null otherwise.
    uint32_t* PictureRow(uint32_t y) const;

    CPngDecodeState& m_state;
    std::unique_ptr<CLQUncompress> m_decoder;
    std::vector<std::pair<int64_t, uint32_t>> m_chunks; // offset and length of each IDAT's data
    size_t m_rowBytes = 0;                              // a whole row, filter byte excluded
    std::unique_ptr<uint8_t[]> m_rows;                  // two rows, each after a filter byte's place
    uint8_t* m_filling = nullptr;         // in m_rows: the filter byte, then the row being filled
    uint8_t* m_above = nullptr;           // in m_rows: the previous row of the pass, unfiltered
    std::unique_ptr<uint32_t[]> m_pixels; // one row's converted pixels
    const CPngPass* m_passes = nullptr;   // static table
    int m_passCount = 0;
    int m_pass = 0; // m_passCount once every row has arrived
    uint32_t m_passWidth = 0;
    uint32_t m_passHeight = 0;
    size_t m_passRowBytes = 0; // filter byte excluded
    size_t m_filled = 0;       // bytes of the current row received, filter byte included
    uint32_t m_row = 0;        // within the pass, from its top
};
