/*
 * Chooses the path of the file that takes a picture's or object's data and makes the folder for
 * it, but does not create the file. The constructor does this once; when no folder can be named
 * the path stays empty. The static helpers convert lengths and trim tokens.
 */
#include "resource/documents/rtf/data/CRtfData.h"

#include <string>

#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPResource.h"
#include "common/runtime/LQPlatformHolder.h"

namespace {

// Raised before each file made under the temporary folder, so the first is 1; shared by
// every reader of the library.
int32_t g_rtfTempFileCounter = 0;

std::string RtfTempFolder()
{
    ICOPlatform* platform = GetPlatform();
    IGPResource* manager = GetGPResource();
    if (platform == nullptr || manager == nullptr)
        return {};
    const std::string seconds = std::to_string(platform->GetStartSeconds());
    char buffer[kGPResourcePathBuffer] = {};
    const char* folder = manager->GetTempPath(seconds.c_str(), buffer);
    // Copied into a string because the local buffer ends with this call.
    return folder != nullptr ? std::string(folder) : std::string();
}

// An empty name, which is how RtfTempFolder reports failure, is refused here, so the caller leaves
// its path empty.
bool MakeRtfDataFolder(const std::string& folder)
{
    ICOFileSystem* files = GetPlatformFileSystem();
    if (files == nullptr || folder.empty())
        return false;
    (void)files->CreateFolder(folder.c_str()); // a folder that exists already is fine
    return true;
}

} // namespace

CRtfData::CRtfData(const char* basePath, int32_t number)
{
    const std::string base = basePath != nullptr ? basePath : "";
    if (!base.empty() && number == -1) {
        m_path = base + ".1";
    } else if (!base.empty()) {
        // Base "a.rtf" with number 3 gives "a.rtfdir/3".
        const std::string folder = base + "dir";
        if (MakeRtfDataFolder(folder))
            m_path = folder + "/" + std::to_string(number);
    } else {
        const std::string folder = RtfTempFolder();
        if (MakeRtfDataFolder(folder)) {
            // Not null here: without a platform the folder name would have been empty and refused
            // above.
            ICOPlatform* platform = GetPlatform();
            m_path = folder + "/" + std::to_string(platform->Random()) + "_" +
                     std::to_string(++g_rtfTempFileCounter);
        }
    }
}

CRtfData::~CRtfData() = default;

int32_t CRtfData::TwipsToPixels(int32_t twips)
{
    // The product is made in 64 bits so that it can't overflow; the division drops the fraction,
    // so 100 twips at 96 dpi give 6.
    return static_cast<int32_t>(int64_t{twips} * GetPlatformDpi(false) / 1440);
}

bool CRtfData::IsDelimiter(char byte)
{
    return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
}

int32_t CRtfData::TrimmedLength(const char* text, int32_t length)
{
    if (text == nullptr || length <= 0)
        return 0;
    // At most one delimiter goes, so "ab" and two blanks keep length 3.
    return IsDelimiter(text[length - 1]) ? length - 1 : length;
}
