#pragma once

#include "GP/IGPStyleFactory.h"

// The style factory of a toolkit object. The style-text parse belongs to the library that
// links the parser: it hands its parse in; a factory made without one parses nothing.
class CGPStyleFactory final : public IGPStyleFactory
{
public:
    // Runs the style-text parser over the text (borrowed, may be null); keeps nothing.
    using CssParse = void (*)(const char* text);

    explicit CGPStyleFactory(CssParse parse = nullptr) : m_parse(parse) {}

    IGPSimpleFontStyle* CreateSimpleFontStyle() override;
    IGPMouseFontStyle* CreateMouseFontStyle(bool inactive, bool enable) override;
    IGPSelectFontStyle* CreateSelectFontStyle(bool inactive, bool enable) override;
    IGPFocusFontStyle* CreateFocusFontStyle(bool inactive, bool enable) override;
    IGPClickedFontStyle* CreateClickedFontStyle(bool inactive, bool enable) override;
    IGPEnableFontStyle* CreateEnableFontStyle() override;
    IGPActiveFontStyle* CreateActiveFontStyle() override;
    IGPMostFontStyle* CreateMostFontStyle() override;
    IGPFullFontStyle* CreateFullFontStyle() override;
    IGPSimpleBrushStyle* CreateSimpleBrushStyle(bool, bool) override;
    IGPMouseBrushStyle* CreateMouseBrushStyle(bool inactive, bool enable) override;
    IGPSelectBrushStyle* CreateSelectBrushStyle(bool inactive, bool enable) override;
    IGPFocusBrushStyle* CreateFocusBrushStyle(bool inactive, bool enable) override;
    IGPClickedBrushStyle* CreateClickedBrushStyle(bool inactive, bool enable) override;
    IGPEnableBrushStyle* CreateEnableBrushStyle() override;
    IGPActiveBrushStyle* CreateActiveBrushStyle() override;
    IGPMostBrushStyle* CreateMostBrushStyle() override;
    IGPFullBrushStyle* CreateFullBrushStyle() override;
    IGPTextStyle* CreateTextStyle() override;
    int ParseCss(const char* text) override;

private:
    CssParse m_parse;
};
