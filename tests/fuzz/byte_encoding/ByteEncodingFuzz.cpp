// The hex and base64 code over hostile input. The input as text goes through HexToBytes.
// Base64EncodedSize is checked against exact arithmetic for a length and line length of any
// size; then the input's bytes are encoded as base64 (with options and an output size the
// input chooses, checked against the size promised), as hex (and read back), as
// low-nibble-first hex and as base32.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "common/text/LQByteEncoding.h"
#include "common/text/LQText.h"
#include "support/FuzzCheck.h"

namespace {

void ReadHexText(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int count = -1;
    uint8_t* bytes = HexToBytes(text.c_str(), &count);
    FuzzCheck(bytes != nullptr && count == static_cast<int>(std::strlen(text.c_str()) / 2), "byte_encoding",
              "HexToBytes answered the wrong count");
    FreeAndNull(bytes);
}

void CheckHexReadsBack(const std::string& bytes)
{
    std::vector<char> text(2 * bytes.size() + 1);
    const int count = static_cast<int>(bytes.size());
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    FuzzCheck(BytesToHex(in, count, text.data(), text.size(), (count & 1) != 0) == 2 * count, "byte_encoding",
              "BytesToHex wrote the wrong length");
    int read = -1;
    uint8_t* back = HexToBytes(text.data(), &read);
    FuzzCheck(read == count && std::memcmp(back, in, bytes.size()) == 0, "byte_encoding",
              "hex did not read back as its bytes");
    FreeAndNull(back);
}

// The size Base64EncodedSize must answer, in exact arithmetic: 0 when the text would have
// more than INT_MAX characters, which Base64Encode could not count.
uint64_t ExpectedBase64Size(int length, Base64Padding padding, int lineLength)
{
    if (length <= 0)
        return 1;
    const uint64_t groups = static_cast<uint64_t>(length) / 3;
    const uint64_t rest = static_cast<uint64_t>(length) % 3;
    const uint64_t perLine = lineLength > 0 ? (static_cast<uint64_t>(lineLength) + 3) / 4 : 0;
    const uint64_t characters = groups * 4 +
                                (rest == 0                       ? 0
                                 : padding == Base64Padding::Add ? 4
                                                                 : rest + 1) +
                                (perLine == 0 ? 0 : 2 * (groups / perLine));
    return characters > INT_MAX ? 0 : characters + 1;
}

// Sizes of any length and line length, huge ones included, without encoding.
void CheckBase64Size(FuzzedDataProvider& input)
{
    const int length = input.ConsumeIntegral<int>();
    const auto padding = input.ConsumeBool() ? Base64Padding::Add : Base64Padding::Omit;
    const int lineLength = input.ConsumeIntegral<int>();
    FuzzCheck(Base64EncodedSize(length, padding, lineLength) ==
                  ExpectedBase64Size(length, padding, lineLength),
              "byte_encoding", "Base64EncodedSize answered another size");
}

// outputSize SIZE_MAX stands for the size Base64EncodedSize answers.
void CheckBase64(const std::string& bytes, Base64Padding padding, int lineLength, size_t outputSize)
{
    const int length = static_cast<int>(bytes.size());
    const size_t needed = Base64EncodedSize(length, padding, lineLength);
    if (outputSize == SIZE_MAX)
        outputSize = needed;
    std::vector<char> output(outputSize);
    const int written =
        Base64Encode(bytes.data(), length, output.data(), outputSize, '/', padding, lineLength);
    if (outputSize < needed || length == 0) {
        FuzzCheck(written == 0 && (outputSize == 0 || output[0] == '\0'), "byte_encoding",
                  "base64 wrote into a buffer that is too small");
        return;
    }
    FuzzCheck(static_cast<size_t>(written) + 1 == needed && output[written] == '\0', "byte_encoding",
              "base64 wrote other than Base64EncodedSize promised");
}

void CheckOtherForms(const std::string& bytes, size_t outputSize)
{
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    const int count = static_cast<int>(bytes.size());
    std::vector<char> output(outputSize);
    (void)BytesToHexLowFirst(in, count, output.data(), outputSize);
    const int written = BytesToBase32(in, count, output.data(), outputSize);
    FuzzCheck(written == 0 || static_cast<size_t>(written) == (bytes.size() * 8 + 4) / 5, "byte_encoding",
              "base32 wrote the wrong length");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadHexText(data, size);
    FuzzedDataProvider input(data, size);
    CheckBase64Size(input);
    const auto padding = input.ConsumeBool() ? Base64Padding::Add : Base64Padding::Omit;
    const int lineLength = input.ConsumeIntegralInRange<int>(-2, 100);
    const bool exactSize = input.ConsumeBool();
    const size_t outputSize = input.ConsumeIntegralInRange<size_t>(0, 2 * size + 8);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    CheckBase64(bytes, padding, lineLength, exactSize ? SIZE_MAX : outputSize);
    CheckHexReadsBack(bytes);
    CheckOtherForms(bytes, outputSize);
    return 0;
}
