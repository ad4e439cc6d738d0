#pragma once

#include <cstdint>

#include "BD/IBDXmlNotifier.h"
#include "resource/vector/CLQVectorGraphBase.h"

class CBDXmlRobot;

// The SVG reader: recognises an XML document with an svg element near its start and reads
// it through the XML parser, but draws nothing of it: an SVG file loads as an empty
// drawing with bounds (0, 0, 0, 0).
class CLQVectorGraphSVG final : public CLQVectorGraphBase, public IBDXmlNotifier
{
public:
    static constexpr int kProbeBytes = 1024;

    // The robot (may be null) is the shared "xml" one, which the manager owns.
    explicit CLQVectorGraphSVG(CBDXmlRobot* robot) : m_robot(robot) {}
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;

    // The document's content is not drawn: every report is dropped.
    void SetOptions(IBDPropBag*) override {}
    void OnInstruction(const char*, const char*) override {}
    void OnDoctype(const char*, IBDStringArray*) override {}
    void OnElementBegin(const char*, IBDPropBag*) override {}
    void OnText(const char*, int32_t) override {}
    void OnEmptyElement(const char*, IBDPropBag*) override {}
    void OnElementEnd(const char*) override {}

protected:
    ~CLQVectorGraphSVG() override = default;
    int64_t MinimumSize() const override { return 2; }
    CLQVectorGraphBase* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    CBDXmlRobot* m_robot; // not owned
};
