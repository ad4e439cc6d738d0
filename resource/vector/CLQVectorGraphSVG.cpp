/*
 * Recognises SVG text by its first 1024 bytes and runs the XML parser over it, with this object as
 * a notifier that drops each report. Parse therefore returns the same empty drawing whatever the
 * parser finds, and also when there is no robot to parse with.
 */
#include "resource/vector/CLQVectorGraphSVG.h"

#include <cctype>
#include <new>
#include <string_view>

#include "CO/ICOByteStream.h"
#include "LEX/SyntaxTypes.h"
#include "parsing/xml/CBDXmlParser.h"
#include "resource/vector/CLQVectorData.h"

CLQVectorGraphBase* CLQVectorGraphSVG::ProbeHeader(ICOByteStream* stream, int64_t)
{
    char start[kProbeBytes];
    uint32_t read = stream->Read(start, 1, sizeof start);
    stream->Seek(0);
    if (read < 8)
        return nullptr;
    // Lower case makes both searches below ignore case; the unsigned char cast keeps bytes above
    // 127 valid for tolower.
    for (uint32_t i = 0; i < read; ++i)
        start[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(start[i])));
    // The buffer has no terminating zero, so the view carries the length.
    std::string_view text(start, read);
    if (text.find("<?xml ") == std::string_view::npos || text.find("<svg ") == std::string_view::npos)
        return nullptr;
    return new (std::nothrow) CLQVectorGraphSVG(m_robot);
}

IQXVObject* CLQVectorGraphSVG::Parse(ICOByteStream* stream, uintptr_t, uintptr_t, uintptr_t)
{
    if (stream == nullptr)
        return nullptr;
    auto* drawing = new (std::nothrow) CLQVectorData(0, 0, 0, 0);
    if (drawing == nullptr)
        return nullptr;
    if (m_robot != nullptr) {
        CBDXmlParser parser(nullptr, m_robot, this);
        parser.StartStream(stream, nullptr);
        parser.Stop(SyntaxEnd::Final);
    }
    return static_cast<IGPVector*>(drawing);
}
