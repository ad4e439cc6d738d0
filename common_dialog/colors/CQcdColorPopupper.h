#pragma once

#include <cstdint>
#include <memory>

#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiControlEvent.h"
#include "common/object/RefPtr.h"

class CQcdColorDialog;

// The palette popupper: a docking popup window (no sash) over its body, sized to it, that
// owns the colour dialog its more-colours button opens. The dialog is made and centred with
// the popupper and goes with it. Made with count 1; user-interface thread only.
class CQcdColorPopupper final : public CQuiPopupper, public IQuiControlEvent
{
public:
    // body: the palette (borrowed; its widget is kept); more: the button whose clicks open
    // the dialog (held, and heard until the popupper goes; may be null).
    CQcdColorPopupper(IQuiControl* body, IQuiControl* more, uint32_t dialogColor);
    CQcdColorPopupper(const CQcdColorPopupper&) = delete;
    CQcdColorPopupper& operator=(const CQcdColorPopupper&) = delete;
    ~CQcdColorPopupper() override;

    // IQuiControlEvent: the more-colours button closes the palette and runs the dialog
    // modally, centred.
    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* parameters) override;

    // Null when it could not be made.
    CQcdColorDialog* GetDialog() const { return m_dialog.get(); }

private:
    RefPtr<IQuiControl> m_more;
    std::unique_ptr<CQcdColorDialog> m_dialog;
};
