/*
 * Decodes the hexadecimal text of a picture group, token by token, into a file opened at
 * construction, so the picture is not gathered in memory first.
 */
#include "resource/documents/rtf/data/CRtfDataPicture.h"

#include <cstdlib>
#include <string>

#include "CO/ICOFileSystem.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQText.h"
#include "resource/documents/rtf/data/RtfDataFiles.h"
#include "resource/documents/rtf/reader/CRtfRobot.h"

CRtfDataPicture::CRtfDataPicture(const char* basePath, int32_t number) : CRtfData(basePath, number)
{
    m_file = OpenRtfDataFile(GetPath());
}

CRtfDataPicture::~CRtfDataPicture()
{
    Finish();
}

void CRtfDataPicture::Feed(int32_t kind, const char* text, int32_t length)
{
    if (kind == CRtfRobot::kLineBreak || !m_file)
        return;
    (void)WriteRtfHexBytes(m_file.Get(), text, TrimmedLength(text, length));
}

void CRtfDataPicture::Finish()
{
    if (!m_file)
        return;
    m_file->Close(nullptr, COCloseAction::Keep);
    // With the pointer cleared, a later Finish, such as the destructor's, returns early and Feed
    // drops its tokens.
    m_file = nullptr;
}
