/*
 * Supplies the font side of the widget styles, with the index rules of the brush styles but fonts
 * as values. Callers set a look by asking for the font of a state and editing the object behind
 * the pointer, which belongs to the style and lasts as long as it does. The passes inherited from
 * the variant base then merge those fonts into a target and leave attributes that are already set
 * alone. There is no separate getter for the normal font: a state getter called with its default
 * values reaches variant 0.
 */
#pragma once

#include "GP/IGPActiveFontStyle.h"
#include "GP/IGPClickedFontStyle.h"
#include "GP/IGPEnableFontStyle.h"
#include "GP/IGPFocusFontStyle.h"
#include "GP/IGPFullFontStyle.h"
#include "GP/IGPMostFontStyle.h"
#include "GP/IGPMouseFontStyle.h"
#include "GP/IGPSelectFontStyle.h"
#include "GP/IGPSimpleFontStyle.h"
#include "common/graphics/CGPFont.h"
#include "gui/painting/styles/CGPStyleBase.h"
#include "gui/painting/styles/StyleVariants.h"

// The nine font styles. Each starts with one reference; the variant ones make their
// variants on first access (see IGPStyleImpl). GetCode answers the style's kind code.

// One font, without variants: both passes merge it, and links do nothing.
class CGPSimpleFontStyle final : public CLQRefCountImpl<CGPSimpleFontStyle, CLQObjectImpl<IGPSimpleFontStyle>>
{
public:
    CGPSimpleFontStyle() = default;
    // Merging in the state pass as well means that the default pass finds nothing left to add from
    // this style.
    void ApplyForState(WidgetStateRecord*, CGPFont* target) override { ApplyDefault(target); }
    void ApplyDefault(CGPFont* target) override;
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}
    CGPFont* GetFont() override { return &m_font; }
    uint8_t GetCode() const { return kStyleSimple; }

private:
    friend CLQRefCountImpl;
    ~CGPSimpleFontStyle() = default;

    // This first reference belongs to the creator; a push and its matching pop leave it in place.
    int m_count = 1;
    CGPFont m_font;
};

// The mouse, select, focus and clicked styles: a variant per state of their one byte, an
// optional inactive variant and two optional enable-state variants.
template <typename Interface, uint8_t Kind>
class CGPTwoStateFontStyle final
    : public CGPStyleBase<CGPTwoStateFontStyle<Interface, Kind>, Interface, CGPFont>
{
public:
    CGPTwoStateFontStyle(bool inactive, bool enable)
        : CGPStyleBase<CGPTwoStateFontStyle, Interface, CGPFont>(Kind, inactive, enable)
    {
    }
    // A mouse style accepts 0 to 3 and the other three kinds 0 and 1; an index outside that gives
    // variant 0. The this-> is needed because the base depends on the template parameters.
    CGPFont* GetFont(int index) override { return this->GetTwoState(index); }
    CGPFont* GetEnableFont(int stateTwo) override { return this->GetEnableState(stateTwo); }
    // A style made without the inactive flag answers variant 0 here, so an edit would reach the
    // normal font.
    CGPFont* GetInactiveFont() override { return this->GetInactive(); }

private:
    friend CLQRefCountImpl<CGPTwoStateFontStyle, CLQObjectImpl<Interface>>;
    ~CGPTwoStateFontStyle() = default;
};

using CGPMouseFontStyle = CGPTwoStateFontStyle<IGPMouseFontStyle, kStyleMouse>;
using CGPSelectFontStyle = CGPTwoStateFontStyle<IGPSelectFontStyle, kStyleSelect>;
using CGPFocusFontStyle = CGPTwoStateFontStyle<IGPFocusFontStyle, kStyleFocus>;
using CGPClickedFontStyle = CGPTwoStateFontStyle<IGPClickedFontStyle, kStyleClicked>;

class CGPEnableFontStyle final : public CGPStyleBase<CGPEnableFontStyle, IGPEnableFontStyle, CGPFont>
{
public:
    CGPEnableFontStyle() : CGPStyleBase(kStyleEnable, false, false) {}
    // The value is shifted down by one: 2 gives variant 1 and 3 gives variant 2, while 0, 1 and
    // the rest give the default.
    CGPFont* GetFont(int state) override { return GetByEnable(state); }

private:
    friend CLQRefCountImpl;
    ~CGPEnableFontStyle() = default;
};

class CGPActiveFontStyle final : public CGPStyleBase<CGPActiveFontStyle, IGPActiveFontStyle, CGPFont>
{
public:
    CGPActiveFontStyle() : CGPStyleBase(kStyleActive, false, false) {}
    // Tests for 0 only, so 1 and any other non-zero value share the default font.
    CGPFont* GetFont(int active) override { return GetByActive(active); }

private:
    friend CLQRefCountImpl;
    ~CGPActiveFontStyle() = default;
};

class CGPMostFontStyle final : public CGPStyleBase<CGPMostFontStyle, IGPMostFontStyle, CGPFont>
{
public:
    CGPMostFontStyle() : CGPStyleBase(kStyleMost, false, false) {}
    // The three values form one index: mouse 1, selected 1 and focused 0 give 1 + 4 = 5. A
    // selected or focused value other than 0 or 1 gives variant 0.
    CGPFont* GetFont(int mouse, int selected, int focused) override
    {
        return GetMost(mouse, selected, focused);
    }
    CGPFont* GetMouseFont(int mouse) override { return GetMost(mouse, 0, 0); }
    CGPFont* GetClickedFont(int selected, int focused) override { return GetMostClicked(selected, focused); }
    // Any non-zero stateTwo counts as set here, unlike in the two-state styles, where values other
    // than 0 and 1 fall back to the default.
    CGPFont* GetEnableFont(int stateTwo, int selected) override { return GetMostEnable(stateTwo, selected); }
    CGPFont* GetInactiveFont(int selected, int focused) override
    {
        return GetMostInactive(selected, focused);
    }
    CGPFont* GetInactiveEnableFont(int stateTwo, int selected) override
    {
        return GetMostInactiveEnable(stateTwo, selected);
    }

private:
    friend CLQRefCountImpl;
    ~CGPMostFontStyle() = default;
};

class CGPFullFontStyle final : public CGPStyleBase<CGPFullFontStyle, IGPFullFontStyle, CGPFont>
{
public:
    CGPFullFontStyle() : CGPStyleBase(kStyleFull, false, false) {}
    // The record chooses the variant, so the caller needs no knowledge of the index layout.
    CGPFont* GetFont(WidgetStateRecord* state) override { return GetFull(state); }

private:
    friend CLQRefCountImpl;
    ~CGPFullFontStyle() = default;
};
