// Text-encoding detection over hostile bytes, with the input's own length, every shorter
// one and as a terminated text (length -1): the answer is the byte-order mark within the
// length, and nothing past it is read (the input is copied into a block of exactly its size).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "common/text/LQText.h"
#include "support/FuzzCheck.h"

namespace {

TextEncoding ExpectedEncoding(const uint8_t* bytes, size_t length)
{
    const auto starts = [&](const char* mark, size_t markLength) {
        return length >= markLength && std::memcmp(bytes, mark, markLength) == 0;
    };
    if (starts("\xFF\xFE\0\0", 4))
        return TextEncoding::Utf32LittleEndian;
    if (starts("\0\0\xFE\xFF", 4))
        return TextEncoding::Utf32BigEndian;
    if (starts("\xEF\xBB\xBF", 3))
        return TextEncoding::Utf8;
    if (starts("\xFF\xFE", 2))
        return TextEncoding::Utf16LittleEndian;
    if (starts("\xFE\xFF", 2))
        return TextEncoding::Utf16BigEndian;
    return TextEncoding::None;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    std::memcpy(bytes.get(), data, size);
    for (size_t length = 0; length <= size && length <= 8; ++length) {
        FuzzCheck(DetectTextEncoding(bytes.get(), static_cast<int>(length)) == ExpectedEncoding(data, length),
                  "text_encoding", "the encoding of a counted text is not its byte-order mark");
    }
    FuzzCheck(DetectTextEncoding(bytes.get(), static_cast<int>(size)) == ExpectedEncoding(data, size),
              "text_encoding", "the encoding of the whole input is not its byte-order mark");
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzCheck(DetectTextEncoding(reinterpret_cast<const uint8_t*>(text.c_str()), -1) ==
                  ExpectedEncoding(data, std::strlen(text.c_str())),
              "text_encoding", "the encoding of a terminated text is not its byte-order mark");
    FuzzCheck(DetectTextEncoding(bytes.get(), -2) == TextEncoding::None, "text_encoding",
              "a negative length other than -1 gave an encoding");
    return 0;
}
