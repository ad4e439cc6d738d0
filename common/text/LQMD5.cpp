#include "common/text/LQMD5.h"

#include "common/text/LQText.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kBlockSize = 64;
constexpr size_t kBase64TextLength = 22;

uint32_t LoadLe32(const uint8_t* at)
{
    return uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24);
}

void StoreLe32(uint32_t value, uint8_t* at)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

// The four round functions of RFC 1321, in the forms that need fewest operations.
enum Round
{
    kF,
    kG,
    kH,
    kI,
};

// Word is uint32_t, or a vector of them whose lanes are independent digests. Vectors pass
// by reference only: passing them by value would tie the code to a calling convention
// that differs between targets.
template <Round kRound, typename Word>
[[gnu::always_inline]] inline void Step(Word& a, const Word& b, const Word& c, const Word& d,
                                        const Word& word, uint32_t constant, int shift)
{
    Word mixed;
    if constexpr (kRound == kF)
        mixed = d ^ (b & (c ^ d));
    else if constexpr (kRound == kG)
        mixed = c ^ (d & (b ^ c));
    else if constexpr (kRound == kH)
        mixed = b ^ c ^ d;
    else
        mixed = c ^ (b | ~d);
    const Word sum = a + mixed + word + constant;
    a = b + ((sum << shift) | (sum >> (32 - shift)));
}

// The compression function of RFC 1321 over one block of 16 words.
template <typename Word> [[gnu::always_inline]] inline void Compress(Word* state, const Word* x)
{
    Word a = state[0], b = state[1], c = state[2], d = state[3];

    Step<kF>(a, b, c, d, x[0], 0xd76aa478, 7);
    Step<kF>(d, a, b, c, x[1], 0xe8c7b756, 12);
    Step<kF>(c, d, a, b, x[2], 0x242070db, 17);
    Step<kF>(b, c, d, a, x[3], 0xc1bdceee, 22);
    Step<kF>(a, b, c, d, x[4], 0xf57c0faf, 7);
    Step<kF>(d, a, b, c, x[5], 0x4787c62a, 12);
    Step<kF>(c, d, a, b, x[6], 0xa8304613, 17);
    Step<kF>(b, c, d, a, x[7], 0xfd469501, 22);
    Step<kF>(a, b, c, d, x[8], 0x698098d8, 7);
    Step<kF>(d, a, b, c, x[9], 0x8b44f7af, 12);
    Step<kF>(c, d, a, b, x[10], 0xffff5bb1, 17);
    Step<kF>(b, c, d, a, x[11], 0x895cd7be, 22);
    Step<kF>(a, b, c, d, x[12], 0x6b901122, 7);
    Step<kF>(d, a, b, c, x[13], 0xfd987193, 12);
    Step<kF>(c, d, a, b, x[14], 0xa679438e, 17);
    Step<kF>(b, c, d, a, x[15], 0x49b40821, 22);

    Step<kG>(a, b, c, d, x[1], 0xf61e2562, 5);
    Step<kG>(d, a, b, c, x[6], 0xc040b340, 9);
    Step<kG>(c, d, a, b, x[11], 0x265e5a51, 14);
    Step<kG>(b, c, d, a, x[0], 0xe9b6c7aa, 20);
    Step<kG>(a, b, c, d, x[5], 0xd62f105d, 5);
    Step<kG>(d, a, b, c, x[10], 0x02441453, 9);
    Step<kG>(c, d, a, b, x[15], 0xd8a1e681, 14);
    Step<kG>(b, c, d, a, x[4], 0xe7d3fbc8, 20);
    Step<kG>(a, b, c, d, x[9], 0x21e1cde6, 5);
    Step<kG>(d, a, b, c, x[14], 0xc33707d6, 9);
    Step<kG>(c, d, a, b, x[3], 0xf4d50d87, 14);
    Step<kG>(b, c, d, a, x[8], 0x455a14ed, 20);
    Step<kG>(a, b, c, d, x[13], 0xa9e3e905, 5);
    Step<kG>(d, a, b, c, x[2], 0xfcefa3f8, 9);
    Step<kG>(c, d, a, b, x[7], 0x676f02d9, 14);
    Step<kG>(b, c, d, a, x[12], 0x8d2a4c8a, 20);

    Step<kH>(a, b, c, d, x[5], 0xfffa3942, 4);
    Step<kH>(d, a, b, c, x[8], 0x8771f681, 11);
    Step<kH>(c, d, a, b, x[11], 0x6d9d6122, 16);
    Step<kH>(b, c, d, a, x[14], 0xfde5380c, 23);
    Step<kH>(a, b, c, d, x[1], 0xa4beea44, 4);
    Step<kH>(d, a, b, c, x[4], 0x4bdecfa9, 11);
    Step<kH>(c, d, a, b, x[7], 0xf6bb4b60, 16);
    Step<kH>(b, c, d, a, x[10], 0xbebfbc70, 23);
    Step<kH>(a, b, c, d, x[13], 0x289b7ec6, 4);
    Step<kH>(d, a, b, c, x[0], 0xeaa127fa, 11);
    Step<kH>(c, d, a, b, x[3], 0xd4ef3085, 16);
    Step<kH>(b, c, d, a, x[6], 0x04881d05, 23);
    Step<kH>(a, b, c, d, x[9], 0xd9d4d039, 4);
    Step<kH>(d, a, b, c, x[12], 0xe6db99e5, 11);
    Step<kH>(c, d, a, b, x[15], 0x1fa27cf8, 16);
    Step<kH>(b, c, d, a, x[2], 0xc4ac5665, 23);

    Step<kI>(a, b, c, d, x[0], 0xf4292244, 6);
    Step<kI>(d, a, b, c, x[7], 0x432aff97, 10);
    Step<kI>(c, d, a, b, x[14], 0xab9423a7, 15);
    Step<kI>(b, c, d, a, x[5], 0xfc93a039, 21);
    Step<kI>(a, b, c, d, x[12], 0x655b59c3, 6);
    Step<kI>(d, a, b, c, x[3], 0x8f0ccc92, 10);
    Step<kI>(c, d, a, b, x[10], 0xffeff47d, 15);
    Step<kI>(b, c, d, a, x[1], 0x85845dd1, 21);
    Step<kI>(a, b, c, d, x[8], 0x6fa87e4f, 6);
    Step<kI>(d, a, b, c, x[15], 0xfe2ce6e0, 10);
    Step<kI>(c, d, a, b, x[6], 0xa3014314, 15);
    Step<kI>(b, c, d, a, x[13], 0x4e0811a1, 21);
    Step<kI>(a, b, c, d, x[4], 0xf7537e82, 6);
    Step<kI>(d, a, b, c, x[11], 0xbd3af235, 10);
    Step<kI>(c, d, a, b, x[2], 0x2ad7d2bb, 15);
    Step<kI>(b, c, d, a, x[9], 0xeb86d391, 21);

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// The compression function over blocks consecutive 64-byte blocks.
void TransformBlocks(uint32_t* state, const uint8_t* data, size_t blocks)
{
    for (; blocks > 0; --blocks, data += kBlockSize) {
        uint32_t x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = LoadLe32(data + 4 * i);
        Compress(state, x);
    }
}

} // namespace

void MD5Start(MD5Context* context)
{
    if (context == nullptr)
        return;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->bitCount = 0;
}

MD5Context* MD5Create(const void* bytes, size_t length)
{
    auto* context = static_cast<MD5Context*>(std::malloc(sizeof(MD5Context)));
    if (context == nullptr)
        return nullptr;
    MD5Start(context);
    if (length != 0)
        MD5Update(context, bytes, length);
    return context;
}

void MD5Update(MD5Context* context, const void* bytes, size_t length)
{
    if (context == nullptr || bytes == nullptr || length == 0)
        return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    size_t pending = static_cast<size_t>(context->bitCount / 8 % kBlockSize);
    context->bitCount += static_cast<uint64_t>(length) * 8;
    if (pending != 0) {
        size_t fill = kBlockSize - pending;
        if (length < fill) {
            std::memcpy(context->block + pending, in, length);
            return;
        }
        std::memcpy(context->block + pending, in, fill);
        TransformBlocks(context->state, context->block, 1);
        in += fill;
        length -= fill;
    }
    size_t blocks = length / kBlockSize;
    TransformBlocks(context->state, in, blocks);
    in += blocks * kBlockSize;
    length -= blocks * kBlockSize;
    if (length != 0)
        std::memcpy(context->block, in, length);
}

void MD5UpdateText(MD5Context* context, const char* text)
{
    if (text != nullptr)
        MD5Update(context, text, std::strlen(text));
}

void MD5Transform(MD5Context* context, const uint8_t* block)
{
    if (context != nullptr && block != nullptr)
        TransformBlocks(context->state, block, 1);
}

namespace {

// Pads the pending bytes: 0x80, zeros up to 56 bytes modulo 64, then the bit count
// little-endian, written into the pending block in place. A block that overflows is
// compressed here; the last one is left in the block for the caller to compress.
void PadLastBlock(MD5Context* context)
{
    size_t pending = static_cast<size_t>(context->bitCount / 8 % kBlockSize);
    context->block[pending++] = 0x80;
    if (pending > 56) {
        std::memset(context->block + pending, 0, kBlockSize - pending);
        TransformBlocks(context->state, context->block, 1);
        pending = 0;
    }
    std::memset(context->block + pending, 0, 56 - pending);
    StoreLe32(static_cast<uint32_t>(context->bitCount), context->block + 56);
    StoreLe32(static_cast<uint32_t>(context->bitCount >> 32), context->block + 60);
}

void StoreDigest(const uint32_t* state, uint8_t* digest)
{
    for (int i = 0; i < 4; ++i)
        StoreLe32(state[i], digest + 4 * i);
}

} // namespace

void MD5End(MD5Context* context, uint8_t* digest)
{
    if (context == nullptr)
        return;
    PadLastBlock(context);
    TransformBlocks(context->state, context->block, 1);
    if (digest != nullptr)
        StoreDigest(context->state, digest);
}

namespace {

// Wipes and frees a context MD5Create made. The empty asm statement claims to read the
// memory, so the wipe of a block about to be freed is not optimised away.
void FreeContext(MD5Context* context)
{
    std::memset(context, 0, sizeof(MD5Context));
    __asm__ __volatile__("" : : "r"(context) : "memory");
    std::free(context);
}

// The base64 form written directly: a table index makes one per record, and the general
// encoder's setup costs more than these 22 characters.
void WriteBase64(const uint8_t* digest, char* output)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";
    for (size_t group = 0; group < 5; ++group) {
        const uint8_t* in = digest + 3 * group;
        const uint32_t bits = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        char* out = output + 4 * group;
        out[0] = kDigits[bits >> 18];
        out[1] = kDigits[(bits >> 12) & 63];
        out[2] = kDigits[(bits >> 6) & 63];
        out[3] = kDigits[bits & 63];
    }
    output[20] = kDigits[digest[15] >> 2];
    output[21] = kDigits[(digest[15] & 3) << 4];
    output[kBase64TextLength] = '\0';
}

} // namespace

void MD5Finish(MD5Context* context, uint8_t* digest)
{
    if (context == nullptr)
        return;
    MD5End(context, digest);
    FreeContext(context);
}

void MD5FinishText(MD5Context* context, char* output, size_t outputSize, MD5TextForm form)
{
    if (context == nullptr)
        return;
    MD5EndText(context, output, outputSize, form);
    FreeContext(context);
}

namespace {

void WriteText(const uint8_t* digest, char* output, size_t outputSize, MD5TextForm form)
{
    if (output == nullptr || outputSize == 0)
        return;
    size_t needed = form == MD5TextForm::Base64 ? kBase64TextLength + 1 : 2 * kMD5DigestSize + 1;
    if (outputSize < needed) {
        output[0] = '\0';
        return;
    }
    if (form == MD5TextForm::Base64)
        WriteBase64(digest, output);
    else
        BytesToHex(digest, kMD5DigestSize, output, outputSize, form == MD5TextForm::HexUpper);
}

// Sixteen digests side by side: one digest is a chain of 64 dependent steps, which leaves
// most of the processor idle; independent chains in the lanes of vectors keep it busy (the
// compiler splits the vector into the registers the target has, or runs the lanes one
// after the other where it has none).
constexpr size_t kLanes = 16;
// Below this many digests the lanes cost more than compressing each alone.
constexpr size_t kFewestLanes = 4;
using LaneWord = uint32_t __attribute__((vector_size(sizeof(uint32_t) * kLanes)));

// Compresses the padded last blocks of count (at most kLanes) contexts at once. The words
// are gathered in plain arrays, as setting vector lanes one by one is slow.
void CompressLastBlocks(MD5Context* contexts, size_t count)
{
    uint32_t words[16][kLanes] = {};
    uint32_t states[4][kLanes] = {};
    for (size_t lane = 0; lane < count; ++lane) {
        for (int i = 0; i < 4; ++i)
            states[i][lane] = contexts[lane].state[i];
        for (int i = 0; i < 16; ++i)
            words[i][lane] = LoadLe32(contexts[lane].block + 4 * i);
    }
    LaneWord state[4];
    LaneWord x[16];
    static_assert(sizeof state == sizeof states && sizeof x == sizeof words, "one vector per row");
    std::memcpy(static_cast<void*>(state), states, sizeof state);
    std::memcpy(static_cast<void*>(x), words, sizeof x);
    Compress(state, x);
    std::memcpy(states, static_cast<const void*>(state), sizeof state);
    for (size_t lane = 0; lane < count; ++lane) {
        for (int i = 0; i < 4; ++i)
            contexts[lane].state[i] = states[i][lane];
    }
}

} // namespace

void MD5EndText(MD5Context* context, char* output, size_t outputSize, MD5TextForm form)
{
    if (context == nullptr)
        return;
    uint8_t digest[kMD5DigestSize];
    MD5End(context, digest);
    WriteText(digest, output, outputSize, form);
}

void MD5EndTextMany(MD5Context* contexts, size_t count, char* outputs, size_t outputSize, MD5TextForm form)
{
    if (contexts == nullptr)
        return;
    for (size_t first = 0; first < count; first += kLanes) {
        const size_t lanes = count - first < kLanes ? count - first : kLanes;
        for (size_t lane = 0; lane < lanes; ++lane)
            PadLastBlock(&contexts[first + lane]);
        if (lanes >= kFewestLanes) {
            CompressLastBlocks(contexts + first, lanes);
        } else {
            for (size_t lane = 0; lane < lanes; ++lane)
                TransformBlocks(contexts[first + lane].state, contexts[first + lane].block, 1);
        }
        for (size_t lane = 0; lane < lanes; ++lane) {
            uint8_t digest[kMD5DigestSize];
            StoreDigest(contexts[first + lane].state, digest);
            WriteText(digest, outputs != nullptr ? outputs + (first + lane) * outputSize : nullptr,
                      outputSize, form);
        }
    }
}
