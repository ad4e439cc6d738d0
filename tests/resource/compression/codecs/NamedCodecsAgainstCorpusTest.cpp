// The named codecs over the compression corpus: each decodes its own stream back to the
// input whatever the pieces it is fed in.
#include <vector>

#include "resource/compression/codecs/CodecTestStreams.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/support/CompressionCorpus.h"

#include <gtest/gtest.h>

namespace {

const char* const kCorpusCodecs[] = {"rle10", "rle11", "rle12", "rle13", "rle20",
                                     "rle21", "rle22", "huff",  "lz78",  "lzw"};

} // namespace

TEST(NamedCodecsAgainstCorpusTest, EveryCodecGivesTheInputBackInEveryPieceSize)
{
    const std::vector<CorpusInput> corpus = LoadCompressionCorpus(65536, size_t(1) << 20);
    // Too small a corpus would let the loops below pass while testing little or nothing.
    ASSERT_GE(corpus.size(), 4u);
    for (const char* name : kCorpusCodecs) {
        SCOPED_TRACE(name);
        const int32_t blockSize = SharedBlockSize(name);
        for (const CorpusInput& input : corpus) {
            SCOPED_TRACE(input.name);
            const std::vector<uint8_t> stream = CompressNamed(name, input.bytes, {}, blockSize);
            // The stream must not depend on how the input was cut. Once that holds, decoding this
            // one stream is enough.
            ASSERT_EQ(CompressNamed(name, input.bytes, RandomPieceSizes(11), blockSize), stream);
            for (const PieceSizes& pieces :
                 {PieceSizes{1}, PieceSizes{3}, PieceSizes{7}, RandomPieceSizes(17), PieceSizes{}}) {
                // Tells the piece lists apart in a failure message: a single size shows as itself,
                // the random list as -4096 and the empty list as 0.
                SCOPED_TRACE(pieces.size() == 1 ? int(pieces[0]) : -int(pieces.size()));
                DecodedStream decoded = DecompressNamed(name, stream, pieces, blockSize);
                // ASSERT leaves the whole test at the first mismatch, so the codecs and inputs
                // after it are not run.
                ASSERT_EQ(decoded.state, CLQUncompress::kRunning);
                ASSERT_EQ(decoded.bytes, input.bytes);
            }
        }
    }
}
