#pragma once

#include <cstdint>

#include "gui/toolkit/popuppers/CQuiPopupperObject.h"

class CQuiPopupSash;

// The platform-side popupper of a popup sash: shows the sash placed beside its anchor in
// the owner window's fore layout and removes it again. Made and owned by its sash, which
// it does not count; the sash detaches it before it goes. Made with count 1.
class CQuiSashPopupper final : public CQuiPopupperObject
{
public:
    explicit CQuiSashPopupper(CQuiPopupSash* sash) : m_sash(sash) {}

    IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget*) override { return this; }
    // Whether the sash's widget lies under the screen point; false once detached.
    bool Contains(const CGPPoint& point) override;
    // See note [sash popup] in CQuiSashPopupper.cpp; answers 0.
    int32_t Start(IGPWindow* window, const CGPRect* anchorRect) override;
    // Removes the sash from its content; answers true.
    bool Close(uint32_t value) override;

    // The sash is going: clears the open mark, forgets the sash and drops the anchor.
    void Detach();
    CQuiPopupSash* GetSash() const { return m_sash; }

private:
    ~CQuiSashPopupper() override = default;

    CQuiPopupSash* m_sash; // not counted
};
