#pragma once

#include <cstdint>

#include "GP/IGPLayouterTree.h"

// The tree's default layouter: the seats flow along the tree's direction from the
// rectangle's start with no limit; across they take the whole length. Stateless.
class CLQTreeLayouterDefault final : public IGPLayouterTree
{
public:
    void* GetInfo() override { return nullptr; }
    void Measure(IGPWidgetImpl* tree, ArrangeContext* frame, int32_t* width, int32_t* height,
                 const TreeLayouterParams* params) override;
    int32_t ArrangeHorz(IGPWidgetImpl* tree, const CGPRect* rect, const TreeLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;
    int32_t ArrangeVert(IGPWidgetImpl* tree, const CGPRect* rect, const TreeLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;
};
