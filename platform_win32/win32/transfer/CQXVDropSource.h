#pragma once

#include <windows.h>
#include <ole2.h>

#include <cstdint>

#include "BD/IBDDragData.h"
#include "common/object/RefPtr.h"

class IGPDragSourceCallback;

// Shows a drag's feedback: asks the callback for a cursor for the effect and applies it
// by the window cursor rules; false when the callback left it empty (the system's drag
// cursors are shown then).
using QXVDragFeedback = bool (*)(IGPDragSourceCallback* callback, IBDDragData* data, uint32_t effect);

// The OLE drop source of outgoing drags. The drag goes on while the left button is down;
// Escape cancels it, releasing the button drops. Its count is atomic, since OLE may count it
// from its own code.
//
//   QueryContinueDrag: escape pressed   -> DRAGDROP_S_CANCEL
//                      left button down -> S_OK
//                      otherwise        -> DRAGDROP_S_DROP
//   GiveFeedback:      no callback or feedback, or no cursor given -> DRAGDROP_S_USEDEFAULTCURSORS
//                      a cursor applied                           -> S_OK
class CQXVDropSource final : public IDropSource
{
public:
    // Count 1, owned by the creator. data (may be null) gains a reference; callback (may be
    // null) is not counted and must outlive the drag.
    CQXVDropSource(IBDDragData* data, IGPDragSourceCallback* callback, QXVDragFeedback feedback);

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    STDMETHODIMP GiveFeedback(DWORD effect) override;

private:
    ~CQXVDropSource() = default;

    LONG m_count = 1;
    RefPtr<IBDDragData> m_data;
    IGPDragSourceCallback* m_callback; // not counted; may be null
    QXVDragFeedback m_feedback;        // may be null
};
