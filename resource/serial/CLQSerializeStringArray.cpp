#include "resource/serial/CLQSerializeStringArray.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CO/ICOByteStream.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQStringArray.h"
#include "resource/module/LQLocaleText.h"

// note [string-array text]
// The stream is read in chunks of kChunkSize bytes, each cut at its first zero byte (the
// rest of that chunk is skipped), and split at every '\r' and '\n'; a piece at the end of a
// chunk is joined to the start of the next. Empty lines are skipped. A line that is
// well-formed UTF-8 is added as it stands; any other line is text of the "chs" code page
// and is converted. So arrays this serializer wrote (UTF-8 items) read back unchanged, and
// code-page files whose non-ASCII lines are, but for rare short ones, never well-formed
// UTF-8 read as before. The last line is treated like every other, with or without a final
// line end.

namespace {

// Whether the bytes are UTF-8 as the standard defines it: no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsWellFormedUtf8(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t length = text.size();
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        size_t follow = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (length - i - 1 < follow || bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        for (size_t k = 2; k <= follow; ++k) {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF)
                return false;
        }
        i += follow + 1;
    }
    return true;
}

void AddTextLine(CLQStringArray* array, const std::string& line)
{
    if (line.empty() || line.size() > INT32_MAX)
        return;
    if (IsWellFormedUtf8(line)) {
        array->Add(line.c_str());
        return;
    }
    char* converted = LocaleBytesToUtf8(line.data(), static_cast<int>(line.size()), "chs");
    if (converted != nullptr)
        array->Add(converted);
    std::free(converted);
}

} // namespace

const char* CLQSerializeStringArray::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    if (buffer == nullptr || bufferSize == 0)
        return "";
    std::snprintf(buffer, bufferSize, GetObjectIdFormat(), "IBDStringArray", 1, "");
    return buffer;
}

IQXVObject* CLQSerializeStringArray::Read(ICOByteStream* stream, IBDSerialCluster*)
{
    if (stream == nullptr)
        return nullptr;
    RefPtr<CLQStringArray> array = MakeRef<CLQStringArray>(
        CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, nullptr);
    if (!array)
        return nullptr;
    char chunk[kChunkSize + 1];
    std::string pending; // the piece of a line not yet ended
    for (;;) {
        std::memset(chunk, 0, sizeof chunk);
        const uint32_t got = stream->Read(chunk, 1, kChunkSize);
        if (got == 0)
            break;
        const size_t used = std::strlen(chunk);
        size_t start = 0;
        for (size_t i = 0; i < used; ++i) {
            if (chunk[i] != '\r' && chunk[i] != '\n')
                continue;
            pending.append(chunk + start, i - start);
            AddTextLine(array.Get(), pending);
            pending.clear();
            start = i + 1;
        }
        pending.append(chunk + start, used - start);
        if (got < kChunkSize)
            break;
    }
    AddTextLine(array.Get(), pending);
    return array.Leak();
}

bool CLQSerializeStringArray::Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster*)
{
    if (object == nullptr || stream == nullptr)
        return false;
    auto* array = static_cast<IBDStringArray*>(object);
    bool written = true;
    const int count = array->GetCount();
    for (int i = 0; i < count; ++i) {
        const char* item = array->GetAt(i);
        const uint32_t length = item != nullptr ? static_cast<uint32_t>(std::strlen(item)) : 0;
        written = stream->Write("\r\n", 1, 2) == 2 && written;
        written = (length == 0 || stream->Write(item, 1, length) == length) && written;
    }
    stream->Flush();
    return written;
}
