#include "gui/widgets/decorations/CaretMark.h"

#include <memory>
#include <new>
#include <utility>

#include "GP/IGPPainterBackground.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/widgets/decorations/CLWBackground.h"

RefPtr<CLWBackground> MakeCaretMark()
{
    RefPtr<CLWBackground> mark = MakeRef<CLWBackground>(nullptr, 1);
    std::unique_ptr<CLQMadePainter> painter(new (std::nothrow) CLQBackgroundPainterDefault());
    if (!mark || !painter)
        return nullptr;
    IGPPainter* own = painter->GetPainterPart();
    mark->AdoptFirstPainter(std::move(painter));
    // Kept from the provider's painter, the mark would tint what it may share.
    if (mark->GetPainter() != own)
        return nullptr;
    return mark;
}

void TintCaretMark(CLWBackground* mark, uint32_t color)
{
    // The painter is the mark's own (see MakeCaretMark), so its brush is this caret's alone.
    auto* painter = mark != nullptr ? dynamic_cast<IGPPainterBackground*>(mark->GetPainter()) : nullptr;
    if (CGPBrush* brush = painter != nullptr ? painter->GetNormalBrush() : nullptr)
        brush->SetColor(color);
}
