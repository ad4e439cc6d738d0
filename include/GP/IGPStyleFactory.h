#pragma once

#include "GP/ForwardGP.h"

class IGPSimpleFontStyle;
class IGPMouseFontStyle;
class IGPSelectFontStyle;
class IGPFocusFontStyle;
class IGPClickedFontStyle;
class IGPEnableFontStyle;
class IGPActiveFontStyle;
class IGPMostFontStyle;
class IGPFullFontStyle;
class IGPSimpleBrushStyle;
class IGPMouseBrushStyle;
class IGPSelectBrushStyle;
class IGPFocusBrushStyle;
class IGPClickedBrushStyle;
class IGPEnableBrushStyle;
class IGPActiveBrushStyle;
class IGPMostBrushStyle;
class IGPFullBrushStyle;
class IGPTextStyle;

// Makes styles. Not counted: one per toolkit object, living as long as it. Every create
// answers a new object with one reference that the caller adopts, or null when memory runs
// out; the two flags give the style its inactive variant and its two enable-state variants.
// User-interface thread only.
class IGPStyleFactory
{
public:
    virtual IGPSimpleFontStyle* CreateSimpleFontStyle() = 0;
    virtual IGPMouseFontStyle* CreateMouseFontStyle(bool inactive, bool enable) = 0;
    virtual IGPSelectFontStyle* CreateSelectFontStyle(bool inactive, bool enable) = 0;
    virtual IGPFocusFontStyle* CreateFocusFontStyle(bool inactive, bool enable) = 0;
    virtual IGPClickedFontStyle* CreateClickedFontStyle(bool inactive, bool enable) = 0;
    virtual IGPEnableFontStyle* CreateEnableFontStyle() = 0;
    virtual IGPActiveFontStyle* CreateActiveFontStyle() = 0;
    virtual IGPMostFontStyle* CreateMostFontStyle() = 0;
    virtual IGPFullFontStyle* CreateFullFontStyle() = 0;
    // The simple brush style ignores both flags.
    virtual IGPSimpleBrushStyle* CreateSimpleBrushStyle(bool inactive, bool enable) = 0;
    virtual IGPMouseBrushStyle* CreateMouseBrushStyle(bool inactive, bool enable) = 0;
    virtual IGPSelectBrushStyle* CreateSelectBrushStyle(bool inactive, bool enable) = 0;
    virtual IGPFocusBrushStyle* CreateFocusBrushStyle(bool inactive, bool enable) = 0;
    virtual IGPClickedBrushStyle* CreateClickedBrushStyle(bool inactive, bool enable) = 0;
    virtual IGPEnableBrushStyle* CreateEnableBrushStyle() = 0;
    virtual IGPActiveBrushStyle* CreateActiveBrushStyle() = 0;
    virtual IGPMostBrushStyle* CreateMostBrushStyle() = 0;
    virtual IGPFullBrushStyle* CreateFullBrushStyle() = 0;
    virtual IGPTextStyle* CreateTextStyle() = 0;
    // Runs the style-text parser over the text (borrowed) and keeps nothing; always 0.
    virtual int ParseCss(const char* text) = 0;
    virtual ~IGPStyleFactory() = default;
};
