/*
 * Runs a codec from creation to final state for the tests, so that they deal only in byte vectors.
 * Both directions set the options first, then call Reset, feed the pieces, call Finish and copy
 * the output out while the codec still exists.
 */
#include "resource/compression/codecs/CodecTestStreams.h"

#include <cstring>
#include <memory>
#include <random>

#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CodecFactory.h"

namespace {

// A template because the two codec classes share only the shape of Write. Empty input makes no
// Write call at all.
template <typename Codec>
void FeedInPieces(Codec& codec, const std::vector<uint8_t>& bytes, const PieceSizes& pieces)
{
    size_t at = 0;
    for (size_t turn = 0; at < bytes.size(); ++turn) {
        // The last size must be above 0, or at stops moving and the loop never ends. With {3, 5}
        // and 10 bytes the pieces are 3, 5 and 2.
        size_t piece =
            pieces.empty() ? bytes.size() : pieces[turn < pieces.size() ? turn : pieces.size() - 1];
        piece = piece < bytes.size() - at ? piece : bytes.size() - at;
        codec.Write(bytes.data() + at, int32_t(piece));
        at += piece;
    }
}

} // namespace

std::vector<uint8_t> CompressNamed(const char* name, const std::vector<uint8_t>& input,
                                   const PieceSizes& pieces, int32_t blockSize)
{
    std::unique_ptr<CLQCompress> codec(CreateCompressor(name));
    if (blockSize > 0)
        codec->SetBlockSize(blockSize);
    codec->Reset();
    FeedInPieces(*codec, input, pieces);
    codec->Finish();
    int32_t size = 0;
    const uint8_t* bytes = codec->GetOutput(&size);
    return bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

DecodedStream DecompressNamed(const char* name, const std::vector<uint8_t>& stream, const PieceSizes& pieces,
                              int32_t blockSize, int64_t limit)
{
    std::unique_ptr<CLQUncompress> codec(CreateDecompressor(name));
    if (blockSize > 0)
        codec->SetBlockSize(blockSize);
    codec->SetOutputLimit(limit);
    codec->Reset(0);
    FeedInPieces(*codec, stream, pieces);
    codec->Finish();
    DecodedStream result;
    int32_t size = 0;
    const uint8_t* bytes = codec->GetOutput(&size);
    if (bytes != nullptr)
        result.bytes.assign(bytes, bytes + size);
    result.state = codec->GetState();
    return result;
}

PieceSizes RandomPieceSizes(uint32_t seed)
{
    std::mt19937 random(seed);
    PieceSizes pieces(4096);
    // The standard fixes the output of mt19937 for a seed, and a plain remainder keeps the sizes
    // equal across libraries, which uniform_int_distribution does not promise.
    for (size_t& piece : pieces)
        piece = 1 + random() % 600;
    return pieces;
}

int32_t SharedBlockSize(const char* name)
{
    return std::strcmp(name, "rle13") == 0 || std::strcmp(name, "rle22") == 0 ? 16384 : 0;
}
