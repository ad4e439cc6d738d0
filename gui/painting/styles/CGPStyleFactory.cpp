/*
 * Creates the font, brush and text styles behind their interfaces and hands style text to a parser
 * supplied from outside. The create methods allocate with nothrow, so a caller gets null when
 * memory runs out and must check for it. A new style carries one reference that belongs to the
 * caller; the factory keeps no pointer to it, so the style does not depend on the factory's
 * lifetime.
 */
#include "gui/painting/styles/CGPStyleFactory.h"

#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPFontStyles.h"
#include "gui/painting/styles/CGPTextStyle.h"

QXV_DEBUG_CHANNEL("painting")

IGPSimpleFontStyle* CGPStyleFactory::CreateSimpleFontStyle()
{
    return new (std::nothrow) CGPSimpleFontStyle();
}

IGPMouseFontStyle* CGPStyleFactory::CreateMouseFontStyle(bool inactive, bool enable)
{
    // Both flags are settled here: they become part of the style's code, from which its variant
    // count is taken.
    return new (std::nothrow) CGPMouseFontStyle(inactive, enable);
}

IGPSelectFontStyle* CGPStyleFactory::CreateSelectFontStyle(bool inactive, bool enable)
{
    return new (std::nothrow) CGPSelectFontStyle(inactive, enable);
}

IGPFocusFontStyle* CGPStyleFactory::CreateFocusFontStyle(bool inactive, bool enable)
{
    return new (std::nothrow) CGPFocusFontStyle(inactive, enable);
}

IGPClickedFontStyle* CGPStyleFactory::CreateClickedFontStyle(bool inactive, bool enable)
{
    return new (std::nothrow) CGPClickedFontStyle(inactive, enable);
}

IGPEnableFontStyle* CGPStyleFactory::CreateEnableFontStyle()
{
    return new (std::nothrow) CGPEnableFontStyle();
}

IGPActiveFontStyle* CGPStyleFactory::CreateActiveFontStyle()
{
    return new (std::nothrow) CGPActiveFontStyle();
}

IGPMostFontStyle* CGPStyleFactory::CreateMostFontStyle()
{
    // This kind takes no flags because its index layout already has blocks for the enable and
    // inactive states.
    return new (std::nothrow) CGPMostFontStyle();
}

IGPFullFontStyle* CGPStyleFactory::CreateFullFontStyle()
{
    return new (std::nothrow) CGPFullFontStyle();
}

// The two flags are ignored: a simple style has a single brush and no variants to add.
IGPSimpleBrushStyle* CGPStyleFactory::CreateSimpleBrushStyle(bool, bool)
{
    return new (std::nothrow) CGPSimpleBrushStyle();
}

IGPMouseBrushStyle* CGPStyleFactory::CreateMouseBrushStyle(bool inactive, bool enable)
{
    return new (std::nothrow) CGPMouseBrushStyle(inactive, enable);
}

IGPSelectBrushStyle* CGPStyleFactory::CreateSelectBrushStyle(bool inactive, bool enable)
{
    return new (std::nothrow) CGPSelectBrushStyle(inactive, enable);
}

IGPFocusBrushStyle* CGPStyleFactory::CreateFocusBrushStyle(bool inactive, bool enable)
{
    return new (std::nothrow) CGPFocusBrushStyle(inactive, enable);
}

IGPClickedBrushStyle* CGPStyleFactory::CreateClickedBrushStyle(bool inactive, bool enable)
{
    return new (std::nothrow) CGPClickedBrushStyle(inactive, enable);
}

IGPEnableBrushStyle* CGPStyleFactory::CreateEnableBrushStyle()
{
    return new (std::nothrow) CGPEnableBrushStyle();
}

IGPActiveBrushStyle* CGPStyleFactory::CreateActiveBrushStyle()
{
    return new (std::nothrow) CGPActiveBrushStyle();
}

IGPMostBrushStyle* CGPStyleFactory::CreateMostBrushStyle()
{
    return new (std::nothrow) CGPMostBrushStyle();
}

IGPFullBrushStyle* CGPStyleFactory::CreateFullBrushStyle()
{
    return new (std::nothrow) CGPFullBrushStyle();
}

IGPTextStyle* CGPStyleFactory::CreateTextStyle()
{
    // Starts with both alignment values preset and with no border pens, shading or cover.
    return new (std::nothrow) CGPTextStyle();
}

// The answer is 0 with or without a parser; the parser type returns nothing, so there is no
// outcome to pass on.
int CGPStyleFactory::ParseCss(const char* text)
{
    // The text goes on unchecked, so a parser must accept null itself.
    if (m_parse != nullptr)
        m_parse(text);
    else
        QXV_WARN("no style-text parser was handed to this factory: the text is not parsed");
    return 0;
}
