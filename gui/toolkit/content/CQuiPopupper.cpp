#include "gui/toolkit/content/CQuiPopupper.h"

#include <new>

#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"

// note [popupper record]
// Every field of a popupper lives in one record the constructor makes. A copy (copy
// constructor or assignment) points at the same record, as a window base shares its window
// object; the record counts the popupper objects that point at it, and the last one to go
// frees it with its body. The reference count of the popupper is a field of the record
// too, so AddRef and Release count the shared popupper, whichever copy is asked. The body
// is always a widget: a control given as body is kept as its internal widget.

struct QuiPopupperRecord
{
    bool sashMode = false;
    bool docking = false;
    bool doModal = false;
    bool bodySet = false;
    bool ignoreClickActive = false;
    bool extendRightBottom = true;
    int32_t count = 0;
    RefPtr<IGPWidgetImpl> body;
    // FIXME: stays null until "Popuppers: ..." makes the platform-side popupper on demand.
    IGPPopupper* current = nullptr;
    CQuiArrangeSetting arrangement;
    IGPPopupSettingImpl popupSetting;
    // The popupper objects pointing at this record.
    int32_t holders = 1;
};

namespace {

// A widget stays as it is, a control gives its widget, anything else no body.
IGPWidgetImpl* PopupperBodyOf(IQXVObject* body)
{
    if (body == nullptr)
        return nullptr;
    if (body->IsKindOf("check_widget"))
        return dynamic_cast<IGPWidgetImpl*>(body);
    return WidgetFromControl(dynamic_cast<IQuiControl*>(body));
}

} // namespace

CQuiPopupper::CQuiPopupper(bool sashMode, int32_t initialCount)
    : CQuiPopupper(sashMode, nullptr, initialCount)
{
}

CQuiPopupper::CQuiPopupper(bool sashMode, IQXVObject* body, int32_t initialCount)
    : m_record(new QuiPopupperRecord)
{
    m_record->sashMode = sashMode;
    m_record->count = initialCount;
    m_record->body = PopupperBodyOf(body);
}

CQuiPopupper::CQuiPopupper(const CQuiPopupper& other) : IQuiPopupper(other), m_record(other.m_record)
{
    ++m_record->holders;
}

CQuiPopupper& CQuiPopupper::operator=(const CQuiPopupper& other)
{
    if (other.m_record == m_record)
        return *this;
    ++other.m_record->holders;
    if (--m_record->holders == 0)
        delete m_record;
    m_record = other.m_record;
    return *this;
}

CQuiPopupper::~CQuiPopupper()
{
    if (--m_record->holders == 0)
        delete m_record;
}

void CQuiPopupper::AddRef()
{
    ++m_record->count;
}

int CQuiPopupper::Release()
{
    const int32_t remaining = --m_record->count;
    if (remaining == 0)
        delete this;
    return remaining;
}

IGPPopupper* CQuiPopupper::GetGPPopupper(uint32_t, int32_t, IGPWidget*)
{
    // FIXME: "Popuppers: ..." makes the sash or window popupper here; until then none.
    return m_record->current;
}

void CQuiPopupper::OnPopupperClosed(IGPPopupper* closed)
{
    if (closed != nullptr && closed == m_record->current)
        m_record->current = nullptr;
}

IGPPopupSetting* CQuiPopupper::GetPopupSetting()
{
    return &m_record->popupSetting;
}

IQuiArrangeSetting* CQuiPopupper::GetArrangeSetting()
{
    return &m_record->arrangement;
}

bool CQuiPopupper::IsDocking()
{
    return m_record->docking;
}

void CQuiPopupper::SetDocking(bool docking)
{
    m_record->docking = docking;
}

bool CQuiPopupper::IgnoreClickActive()
{
    return m_record->ignoreClickActive;
}

void CQuiPopupper::SetIgnoreClickActive(bool ignore)
{
    m_record->ignoreClickActive = ignore;
}

bool CQuiPopupper::IsExtendRB()
{
    return m_record->extendRightBottom;
}

void CQuiPopupper::SetExtendRB(bool extend)
{
    m_record->extendRightBottom = extend;
}

bool CQuiPopupper::IsDoModal()
{
    return m_record->doModal;
}

void CQuiPopupper::SetDoModal(bool modal)
{
    m_record->doModal = modal;
}

int32_t CQuiPopupper::Popup(IQuiWindow*, IQuiControl*)
{
    // FIXME: "Popuppers: ..." shows the body in a sash or a popup window; until then no
    // popupper can be made.
    return -1;
}

void CQuiPopupper::Close()
{
    // FIXME: "Popuppers: ..." closes the current popupper, which never exists before it.
}

void CQuiPopupper::SetBodyControl(IQuiControl* body, bool replace)
{
    m_record->bodySet = true;
    if (m_record->body && !replace)
        return;
    m_record->body = WidgetFromControl(body);
}

IQuiControl* CQuiPopupper::GetBodyControl()
{
    return ControlFromWidget(m_record->body.Get(), false);
}

bool CQuiPopupper::BodyHaveSet(void** body)
{
    if (body != nullptr)
        *body = m_record->body.Get();
    return m_record->bodySet;
}

bool CQuiPopupper::IsSashMode()
{
    return m_record->sashMode;
}

void CQuiPopupper::SetSashMode(bool sashMode)
{
    m_record->sashMode = sashMode;
}

IGPWidgetImpl* CQuiPopupper::GetInitialBody()
{
    return m_record->bodySet ? nullptr : m_record->body.Get();
}
