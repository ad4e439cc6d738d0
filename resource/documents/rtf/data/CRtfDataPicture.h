#pragma once

#include <cstdint>

#include "CO/ICOFile.h"
#include "common/object/RefPtr.h"
#include "resource/documents/rtf/data/CRtfData.h"

// The bytes of a picture group: every token's hexadecimal pairs, written to the file opened
// when the picture is made (nothing when it could not be opened).
class CRtfDataPicture final : public CRtfData
{
public:
    CRtfDataPicture(const char* basePath, int32_t number);
    ~CRtfDataPicture() override;

    void Feed(int32_t kind, const char* text, int32_t length) override;
    void Finish() override;

private:
    RefPtr<ICOFile> m_file; // null once closed, or when it did not open
};
