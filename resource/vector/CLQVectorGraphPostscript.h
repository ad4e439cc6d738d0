#pragma once

#include <cstdint>

#include "PA/IPAPostscriptNotifier.h"
#include "common/object/RefPtr.h"
#include "resource/vector/CLQVectorGraphBase.h"

class CLQVectorData;
class CPostscriptRobot;

// The PostScript reader: recognises a file by "%!ps" in any case, reads it through the
// PostScript front end, and turns the operators it reports into drawing items: gsave and grestore, translate
// and scale of the drawing offset, and image as a bitmap drawn at the offset.
class CLQVectorGraphPostscript final : public CLQVectorGraphBase, public IPAPostscriptNotifier
{
public:
    static constexpr int32_t kSave = 1;
    static constexpr int32_t kRestore = 2;
    static constexpr int32_t kImage = 33;
    static constexpr int32_t kTranslate = 65537;
    static constexpr int32_t kScale = 65538;

    // The robot (may be null) is the shared "ps" one, which the manager owns.
    explicit CLQVectorGraphPostscript(CPostscriptRobot* robot);
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;
    // Adds the operator's item to the drawing being built (made on first use); always 0.
    int OnOperator(int32_t id, const char* name, IBDValueList* operands) override;

    // The drawing being built, or null before the first operator.
    CLQVectorData* GetDrawing() const { return m_drawing.Get(); }
    int GetOffsetX() const { return m_offsetX; }
    int GetOffsetY() const { return m_offsetY; }

protected:
    ~CLQVectorGraphPostscript() override;
    int64_t MinimumSize() const override { return 3; }
    CLQVectorGraphBase* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    bool EnsureDrawing();
    void AddImage(IBDValueList* operands);

    CPostscriptRobot* m_robot; // not owned
    RefPtr<CLQVectorData> m_drawing;
    int m_offsetX = 0;
    int m_offsetY = 0;
};
