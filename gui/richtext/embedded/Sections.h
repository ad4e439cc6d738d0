#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/grid/groups/CGPActionButtonExpand.h"

// The expand button of a collapsible section: besides the open state, the section's own
// flag (bit 0: shown inside a collapsed section), automatic width (bit 1) and hidden
// (bit 2), the collapse state around the section and the button's width.
class CExTextOpenshutExpand final : public CGPActionButtonExpand
{
public:
    static constexpr uint8_t kOwnFlag = 1;
    static constexpr uint8_t kAutoWidth = 2;
    static constexpr uint8_t kHidden = 4;

    CExTextOpenshutExpand(IGPWidget2* owner, int32_t width, bool ownFlag);

    // A section has no subject to re-arrange the text: its owner is asked instead.
    void SetOpen(bool open) override;

    uint8_t GetFlags() const { return m_flags; }
    void SetFlag(uint8_t flag, bool set);
    bool HasFlag(uint8_t flag) const { return (m_flags & flag) != 0; }
    uint8_t GetSavedState() const { return m_savedState; }
    void SetSavedState(uint8_t state) { m_savedState = state; }
    uint8_t GetButtonWidth() const { return m_width; }
    void SetButtonWidth(int32_t width);

private:
    ~CExTextOpenshutExpand() override = default;

    uint8_t m_flags;
    uint8_t m_savedState = 0;
    uint8_t m_width;
};

// The start of a collapsible section: collapsed, only its button shows and the text up to
// its end is hidden (see note [collapsible sections]).
class CExTextOpenshut final : public CExTextElement
{
public:
    static constexpr int32_t kButtonHeight = 3;

    // A width of -1 makes the width that of "A" in the current font.
    CExTextOpenshut(IGPWidget2* owner, int32_t width, bool ownFlag);
    CExTextOpenshut(const CExTextOpenshut& other);
    CExTextOpenshut& operator=(const CExTextOpenshut&) = delete;
    // Lets go of the button: its owner is cleared first, so that a button still held
    // elsewhere never asks a freed widget to re-arrange.
    ~CExTextOpenshut() override;
    int32_t GetKind() override { return kExKindOpenshut; }
    // 0 while hidden, else the button width.
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    // The "collapse" piece over the button.
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    CExTextOpenshutExpand* GetButton() const { return m_button.Get(); }

private:
    RefPtr<CExTextOpenshutExpand> m_button;
};

class CExTextUnopenshut final : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindUnopenshut; }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
};
