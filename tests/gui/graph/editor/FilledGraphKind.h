#pragma once

#include <cstdint>

#include "common/patterns/IPATFactoryImpl.h"
#include "gui/graph/editor/CGraphObjRect.h"

// The graph tests' object kind: a rectangle that fills its bounds, made and described for
// graph files by the factory below under kFilledGraphFactoryName.
inline constexpr const char* kFilledGraphFactoryName = "FilledKinds";
inline constexpr const char* kFilledRectKind = "FilledRect";
inline constexpr const char* kFilledLayerKind = "FilledLayer";
inline constexpr uint32_t kFilledRectColor = 0xff2060c0;

class FilledGraphRect final : public CGraphObjRect
{
public:
    FilledGraphRect() = default;
    // Selector 1 the factory's name, 2 the kind.
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;

private:
    ~FilledGraphRect() override = default;
};

// Makes kFilledRectKind and kFilledLayerKind objects, and for the kind text "S" their field
// serializer. Its default name is kFilledRectKind, so a plotter given it creates rectangles.
// answerNull makes every Create answer null.
class FilledGraphFactory final : public IPATFactoryImpl
{
public:
    FilledGraphFactory();
    IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) override;

    bool answerNull = false;

private:
    ~FilledGraphFactory() override = default;
};
