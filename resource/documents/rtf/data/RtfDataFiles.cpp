/*
 * Opens the readers' output files and turns hexadecimal text into the bytes written to them;
 * failures come back as a null file, an empty string or a count of 0.
 */
#include "resource/documents/rtf/data/RtfDataFiles.h"

#include <cstdlib>

#include "CO/ICOFileSystem.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQText.h"

RefPtr<ICOFile> OpenRtfDataFile(const std::string& path)
{
    ICOFileSystem* files = GetPlatformFileSystem();
    if (files == nullptr || path.empty())
        return nullptr;
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(files->OpenFile(path.c_str(), "wb", COFileLife::Kept));
    // A file object that is not open counts as a failure too, so callers need only test the
    // pointer.
    if (!file || !file->IsOpen())
        return nullptr;
    return file;
}

std::string RtfHexBytes(const char* text, int32_t length)
{
    // Fewer than two characters hold no pair, and a negative length must not reach the cast below,
    // where it would become a huge size.
    if (text == nullptr || length < 2)
        return {};
    // The text is bounded by its length, while the decoder takes no length, so it gets a
    // terminated copy. For example, "48656C" gives the three bytes of "Hel".
    const std::string digits(text, static_cast<size_t>(length));
    int count = 0;
    uint8_t* decoded = HexToBytes(digits.c_str(), &count);
    if (decoded == nullptr)
        return {};
    std::string bytes(reinterpret_cast<const char*>(decoded), static_cast<size_t>(count));
    std::free(decoded);
    return bytes;
}

int64_t WriteRtfHexBytes(ICOFile* file, const char* text, int32_t length)
{
    if (file == nullptr)
        return 0;
    const std::string bytes = RtfHexBytes(text, length);
    if (bytes.empty())
        return 0;
    return file->Write(bytes.data(), 1, static_cast<uint32_t>(bytes.size()));
}
