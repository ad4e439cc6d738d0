#pragma once

#include <cstdint>

#include "resource/documents/rtf/model/CRtfObject.h"

// The handler of picture groups ("pict"): records the picture's sizes in pixels. A finished
// picture stays in its file and adds no element.
class CRtfObjOPicture final : public CRtfObject
{
public:
    CRtfObjOPicture() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetGoalWidth() const { return m_goalWidth; }
    int32_t GetGoalHeight() const { return m_goalHeight; }

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_goalWidth = 0;
    int32_t m_goalHeight = 0;
};
