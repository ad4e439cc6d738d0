/*
 * Answers OLE's questions while a drag runs: whether to go on, and which cursor to show, the
 * latter passed on to the feedback function.
 */
#include "platform_win32/win32/transfer/CQXVDropSource.h"

CQXVDropSource::CQXVDropSource(IBDDragData* data, IGPDragSourceCallback* callback, QXVDragFeedback feedback)
    : m_data(data), m_callback(callback), m_feedback(feedback)
{
}

STDMETHODIMP CQXVDropSource::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
        *out = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CQXVDropSource::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_count));
}

STDMETHODIMP_(ULONG) CQXVDropSource::Release()
{
    LONG remaining = ::InterlockedDecrement(&m_count);
    if (remaining == 0)
        delete this;
    // Answers from the local: after the delete m_count no longer exists.
    return static_cast<ULONG>(remaining);
}

STDMETHODIMP CQXVDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    // Tested first, so Escape cancels even when the button came up in the same call.
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    return (keyState & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
}

STDMETHODIMP CQXVDropSource::GiveFeedback(DWORD effect)
{
    if (m_callback == nullptr || m_feedback == nullptr)
        return DRAGDROP_S_USEDEFAULTCURSORS;
    // Only the copy (1) and move (2) bits go on: 0x80000001, a copy while scrolling, becomes 1.
    return m_feedback(m_callback, m_data.Get(), effect & 3) ? S_OK : DRAGDROP_S_USEDEFAULTCURSORS;
}
