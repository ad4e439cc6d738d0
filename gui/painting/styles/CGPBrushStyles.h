/*
 * Supplies the brush side of the widget styles: final classes that map their interface's getters
 * onto the index helpers of the shared variant base. A getter turns state values into a variant
 * and hands out a pointer to a brush the style owns, so edits through it show the next time the
 * style is applied. Applying goes the other way: the state's variant, and in a separate pass the
 * default, are merged into a target brush. The simple style stands apart and holds its single
 * brush by value.
 */
#pragma once

#include "GP/IGPActiveBrushStyle.h"
#include "GP/IGPClickedBrushStyle.h"
#include "GP/IGPEnableBrushStyle.h"
#include "GP/IGPFocusBrushStyle.h"
#include "GP/IGPFullBrushStyle.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPMouseBrushStyle.h"
#include "GP/IGPSelectBrushStyle.h"
#include "GP/IGPSimpleBrushStyle.h"
#include "common/graphics/CGPBrush.h"
#include "gui/painting/styles/CGPStyleBase.h"
#include "gui/painting/styles/StyleVariants.h"

// The nine brush styles. Each starts with one reference; the variant ones make their
// variants on first access (see IGPStyleImpl). GetCode answers the style's kind code.

// One brush, without variants: both passes merge it, and links do nothing.
class CGPSimpleBrushStyle final
    : public CLQRefCountImpl<CGPSimpleBrushStyle, CLQObjectImpl<IGPSimpleBrushStyle>>
{
public:
    CGPSimpleBrushStyle() = default;
    // The state is ignored, so the brush is already merged in the state pass and there beats the
    // defaults of all stacked variant styles.
    void ApplyForState(WidgetStateRecord*, CGPBrush* target) override { ApplyDefault(target); }
    void ApplyDefault(CGPBrush* target) override;
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}
    CGPBrush* GetBrush() override { return &m_brush; }
    uint8_t GetCode() const { return kStyleSimple; }
    CGPBrush* GetNormalBrush() override { return GetBrush(); }

private:
    // Lets the counting base reach the private count and destructor; other code can neither delete
    // a style nor declare one as a local.
    friend CLQRefCountImpl;
    ~CGPSimpleBrushStyle() = default;

    int m_count = 1;
    CGPBrush m_brush;
};

// The mouse, select, focus and clicked styles: a variant per state of their one byte, an
// optional inactive variant and two optional enable-state variants.
template <typename Interface, uint8_t Kind>
class CGPTwoStateBrushStyle final
    : public CGPStyleBase<CGPTwoStateBrushStyle<Interface, Kind>, Interface, CGPBrush>
{
public:
    // The flags add variants after the state ones: a mouse style has states 0 to 3, so with both
    // flags the inactive brush is index 4 and the enable ones are 5 and 6.
    CGPTwoStateBrushStyle(bool inactive, bool enable)
        : CGPStyleBase<CGPTwoStateBrushStyle, Interface, CGPBrush>(Kind, inactive, enable)
    {
    }
    CGPBrush* GetBrush(int index) override { return this->GetTwoState(index); }
    // Without the enable flag, or for a value other than 0 and 1, this is the normal brush, and
    // writing to it then changes the default look.
    CGPBrush* GetEnableBrush(int stateTwo) override { return this->GetEnableState(stateTwo); }
    CGPBrush* GetInactiveBrush() override { return this->GetInactive(); }
    // Variant 0 is both the brush of state 0 and the default merged last, so what is set here also
    // fills gaps in the other states.
    CGPBrush* GetNormalBrush() override { return this->GetVariant(0); }

private:
    // The base depends on the template parameters, so its short name is not found here and must be
    // spelled out.
    friend CLQRefCountImpl<CGPTwoStateBrushStyle, CLQObjectImpl<Interface>>;
    ~CGPTwoStateBrushStyle() = default;
};

using CGPMouseBrushStyle = CGPTwoStateBrushStyle<IGPMouseBrushStyle, kStyleMouse>;
using CGPSelectBrushStyle = CGPTwoStateBrushStyle<IGPSelectBrushStyle, kStyleSelect>;
using CGPFocusBrushStyle = CGPTwoStateBrushStyle<IGPFocusBrushStyle, kStyleFocus>;
using CGPClickedBrushStyle = CGPTwoStateBrushStyle<IGPClickedBrushStyle, kStyleClicked>;

class CGPEnableBrushStyle final : public CGPStyleBase<CGPEnableBrushStyle, IGPEnableBrushStyle, CGPBrush>
{
public:
    CGPEnableBrushStyle() : CGPStyleBase(kStyleEnable, false, false) {}
    // States 2 and 3 pick variants 1 and 2; any other value picks variant 0.
    CGPBrush* GetBrush(int state) override { return GetByEnable(state); }
    CGPBrush* GetNormalBrush() override { return this->GetVariant(0); }

private:
    friend CLQRefCountImpl;
    ~CGPEnableBrushStyle() = default;
};

class CGPActiveBrushStyle final : public CGPStyleBase<CGPActiveBrushStyle, IGPActiveBrushStyle, CGPBrush>
{
public:
    CGPActiveBrushStyle() : CGPStyleBase(kStyleActive, false, false) {}
    // Only 0 picks variant 1, the inactive look; any other value means active and gives variant 0.
    CGPBrush* GetBrush(int active) override { return GetByActive(active); }
    CGPBrush* GetNormalBrush() override { return this->GetVariant(0); }

private:
    friend CLQRefCountImpl;
    ~CGPActiveBrushStyle() = default;
};

// Combines several states in one style, as blocks of indices: 0 to 15 for mouse, selected and
// focused, 16 to 19 clicked, 20 to 23 enable, 24 to 27 inactive, 28 to 31 inactive with enable.
class CGPMostBrushStyle final : public CGPStyleBase<CGPMostBrushStyle, IGPMostBrushStyle, CGPBrush>
{
public:
    CGPMostBrushStyle() : CGPStyleBase(kStyleMost, false, false) {}
    CGPBrush* GetBrush(int mouse, int selected, int focused) override
    {
        return GetMost(mouse, selected, focused);
    }
    // Shares variants 0 to 3 with GetBrush, so a change made through either is seen by both.
    CGPBrush* GetMouseBrush(int mouse) override { return GetMost(mouse, 0, 0); }
    CGPBrush* GetClickedBrush(int selected, int focused) override
    {
        return GetMostClicked(selected, focused);
    }
    CGPBrush* GetEnableBrush(int stateTwo, int selected) override
    {
        return GetMostEnable(stateTwo, selected);
    }
    CGPBrush* GetInactiveBrush(int selected, int focused) override
    {
        return GetMostInactive(selected, focused);
    }
    CGPBrush* GetInactiveEnableBrush(int stateTwo, int selected) override
    {
        return GetMostInactiveEnable(stateTwo, selected);
    }
    CGPBrush* GetNormalBrush() override { return this->GetVariant(0); }

private:
    friend CLQRefCountImpl;
    ~CGPMostBrushStyle() = default;
};

class CGPFullBrushStyle final : public CGPStyleBase<CGPFullBrushStyle, IGPFullBrushStyle, CGPBrush>
{
public:
    CGPFullBrushStyle() : CGPStyleBase(kStyleFull, false, false) {}
    // Uses the same index function as the state pass, so a brush set up with a record is the one
    // merged for an equal state.
    CGPBrush* GetBrush(WidgetStateRecord* state) override { return GetFull(state); }
    CGPBrush* GetNormalBrush() override { return this->GetVariant(0); }

private:
    friend CLQRefCountImpl;
    ~CGPFullBrushStyle() = default;
};
