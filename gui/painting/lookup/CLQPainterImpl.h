#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/painting/lookup/CLQMadePainter.h"

// True when the name equals the kind name without regard to case; a null name is false.
bool PainterKindMatches(const char* name, const char* kindName);

// What every painter shares, for a painter interface (IGPPainter or a kind's interface over
// it):
// - counting does nothing (AddRef, Release, Destroy) and Clone answers null, so widgets and
//   providers may keep a painter in counted slots;
// - IsKindOf answers the painter's kind name without regard to case;
// - GetPainter answers the painter itself, so a painter kept as a provider always yields it;
// - the painter operations' defaults: nothing drawn or measured, a hit anywhere inside the
//   rectangle (right and bottom edges outside), not opaque, no arrange adjuster.
// The kind and type names are constant texts; most painters answer the same text for both.
template <typename Interface> class CLQPainterImpl : public CLQObjectImpl<Interface>, public CLQMadePainter
{
public:
    CLQPainterImpl(const char* kindName, const char* typeName) : m_kindName(kindName), m_typeName(typeName) {}

    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char* name) override { return PainterKindMatches(name, m_kindName); }

    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }

    const char* GetTypeName() override { return m_typeName; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface*, const CGPRect*, PainterContext*) override {}
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect* rect, int x, int y) override
    {
        return rect != nullptr && rect->PtInRect(x, y, CGPRect::Edges::Exclusive);
    }
    bool IsOpaque(IGPWidget*) override { return false; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    IGPPainter* GetPainterPart() override { return this; }

private:
    const char* m_kindName; // constant text
    const char* m_typeName; // constant text
};
