#pragma once

#include <cstdint>

#include "resource/documents/rtf/model/CRtfObject.h"

// The handler of embedded objects ("object" and "objdata" groups): loads a finished object's
// file as a bitmap and appends it (a null bitmap when it does not load) and a paragraph end;
// records "objw" and "objh" in pixels.
class CRtfObjOle final : public CRtfObject
{
public:
    CRtfObjOle() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnObject(IGPDocument* document, CRtfFile* root, CRtfData* data) override;

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
};
