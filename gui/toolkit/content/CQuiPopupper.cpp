#include "QUI/CQuiPopupper.h"

#include <algorithm>
#include <new>
#include <vector>

#include "QUI/IQuiControl.h"
#include "QUI/IQuiWindow.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/popuppers/CQuiPopupperImpl.h"
#include "gui/toolkit/popuppers/CQuiSashPopupper.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [popupper record]
// Every field of a popupper lives in one record the constructor makes. A copy (copy
// constructor or assignment) points at the same record, as a window base shares its window
// object; the record counts the popupper objects that point at it, and the last one to go
// frees it with its body. The reference count of the popupper is a field of the record
// too, so AddRef and Release count the shared popupper, whichever copy is asked. The body
// is always a widget: a control given as body is kept as its internal widget.
//
// note [platform popupper]
// The record keeps at most one platform-side popupper, uncounted: a sash popupper (owned
// by its sash in the owner window) or a window popupper (owned by a new popup window
// whose event object deletes itself once its native window is destroyed). The popupper
// tells its provider, one of the popupper objects of the record, when it goes, and the
// record forgets it. A popupper object that goes while the popupper lives hands the
// provider link to another holder of the record; the last one ends the link and closes
// the popup with 0, so that nothing later reports into freed memory.

namespace {

// Records made and not yet freed: a popupper kept past its owner shows here.
int32_t g_livePopuppers = 0;
// Platform popups made: a request that should make none shows here.
CQuiPopupper::MadeCount g_madePopups = {0, 0};

} // namespace

struct QuiPopupperRecord
{
    QuiPopupperRecord() { ++g_livePopuppers; }
    QuiPopupperRecord(const QuiPopupperRecord&) = delete;
    QuiPopupperRecord& operator=(const QuiPopupperRecord&) = delete;
    ~QuiPopupperRecord() { --g_livePopuppers; }

    bool sashMode = false;
    bool docking = false;
    bool doModal = false;
    bool bodySet = false;
    bool ignoreClickActive = false;
    bool extendRightBottom = true;
    int32_t count = 0;
    RefPtr<IGPWidgetImpl> body;
    IGPPopupper* current = nullptr; // not counted; see note [platform popupper]
    CQuiArrangeSetting arrangement;
    IGPPopupSettingImpl popupSetting;
    // The popupper objects pointing at this record.
    std::vector<CQuiPopupper*> holders;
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

IGPPopupperImpl* SharedPopupperOf(IGPPopupper* popupper)
{
    return dynamic_cast<IGPPopupperImpl*>(popupper);
}

// The owner content of a sash popup: the window of the first widget from the anchor up
// that fronts a public control.
IQuiContent* PopupOwnerOfAnchor(IGPWidget* anchor)
{
    for (auto* widget = dynamic_cast<IGPWidget2*>(anchor); widget != nullptr; widget = widget->GetParent()) {
        auto* impl = dynamic_cast<IGPWidgetImpl*>(widget);
        IQuiControl* control = impl != nullptr ? ControlFromWidget(impl, false) : nullptr;
        if (control != nullptr)
            return dynamic_cast<IQuiContent*>(control->GetWindow());
    }
    return nullptr;
}

// One axis of the arrangement on the sash's seat: the size mode (a widget for mode 15),
// the alignment as its arrange type, the minimum and the maximum.
void ApplyPopupAxis(IGPWidgetSeatImpl* seat, const QuiArrangeAxis& axis, bool horizontal)
{
    if (axis.mode == CQuiArrangeSetting::kModeRelative && axis.HeldWidget() != nullptr)
        seat->SetConsult(horizontal, axis.HeldWidget(), axis.relativeFlag);
    else if (horizontal)
        seat->SetHorzMode(axis.mode, axis.value);
    else
        seat->SetVertMode(axis.mode, axis.value);
    seat->SetAlign(horizontal, axis.alignment);
    seat->SetMinSize(horizontal, axis.minimum);
    seat->SetMaxSize(horizontal, axis.maximum);
}

uint8_t PopupInset(int8_t margin)
{
    return static_cast<uint8_t>(std::max<int8_t>(margin, 0));
}

} // namespace

CQuiPopupper::CQuiPopupper(bool sashMode, int32_t initialCount)
    : CQuiPopupper(sashMode, nullptr, initialCount)
{
}

CQuiPopupper::CQuiPopupper(bool sashMode, IQXVObject* body, int32_t initialCount)
    : m_record(new QuiPopupperRecord)
{
    m_record->holders.push_back(this);
    m_record->sashMode = sashMode;
    m_record->count = initialCount;
    m_record->body = PopupperBodyOf(body);
}

CQuiPopupper::CQuiPopupper(const CQuiPopupper& other) : IQuiPopupper(other), m_record(other.m_record)
{
    m_record->holders.push_back(this);
}

CQuiPopupper& CQuiPopupper::operator=(const CQuiPopupper& other)
{
    if (other.m_record == m_record)
        return *this;
    other.m_record->holders.push_back(this);
    LeaveRecord();
    m_record = other.m_record;
    return *this;
}

CQuiPopupper::~CQuiPopupper()
{
    LeaveRecord();
}

void CQuiPopupper::LeaveRecord()
{
    QuiPopupperRecord* record = m_record;
    std::vector<CQuiPopupper*>& holders = record->holders;
    holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
    IGPPopupperImpl* current = SharedPopupperOf(record->current);
    if (current != nullptr && current->GetOwner() == this) {
        if (!holders.empty()) {
            current->SetOwner(holders.front());
        } else {
            // See note [platform popupper]: the popup goes before the record does.
            current->SetOwner(nullptr);
            record->current = nullptr;
            RefPtr<IGPPopupperImpl> closing(current);
            closing->Close(0);
        }
    }
    if (holders.empty())
        delete record;
}

int32_t CQuiPopupper::GetLiveCount()
{
    return g_livePopuppers;
}

CQuiPopupper::MadeCount CQuiPopupper::GetMadeCount()
{
    return g_madePopups;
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

IGPPopupper* CQuiPopupper::GetGPPopupper(uint32_t, int32_t, IGPWidget* anchor)
{
    bool existed = false;
    IGPPopupper* popupper = MakePopupper(nullptr, anchor, NeedCheckWidget(), &existed);
    if (popupper == nullptr || existed)
        return popupper;
    OnPrepare();
    // OnPrepare may have closed what it was given.
    IGPPopupperImpl* shared = SharedPopupperOf(m_record->current);
    if (shared == nullptr)
        return m_record->current;
    shared->SetOwner(this);
    if (auto* widget = dynamic_cast<IGPWidget2*>(anchor))
        shared->SetAnchorService(widget->GetPopupper());
    return shared;
}

IGPPopupper* CQuiPopupper::MakePopupper(IQuiContent* owner, IGPWidget* anchor, bool check, bool* existed)
{
    QuiPopupperRecord& record = *m_record;
    if (check && anchor == nullptr)
        return record.current;
    if (record.current != nullptr) {
        *existed = true;
        return record.current;
    }
    if (record.sashMode) {
        if (owner == nullptr)
            owner = PopupOwnerOfAnchor(anchor);
        if (owner != nullptr)
            record.current = MakeSashPopupper(owner);
    }
    if (record.current == nullptr)
        record.current = MakeWindowPopupper();
    return record.current;
}

IGPPopupper* CQuiPopupper::MakeSashPopupper(IQuiContent* owner)
{
    QuiPopupperRecord& record = *m_record;
    auto* sash = dynamic_cast<CQuiPopupSash*>(owner->CreateSash(false));
    if (sash == nullptr)
        return nullptr;
    ++g_madePopups.sashes;
    sash->GetSashWidget()->SetInnerWidget(record.body.Get());
    if (IGPWidgetSeatImpl* seat = sash->GetSeat()) {
        ApplyPopupAxis(seat, record.arrangement.GetAxis(true), true);
        ApplyPopupAxis(seat, record.arrangement.GetAxis(false), false);
        int8_t margins[4] = {0, 0, 0, 0};
        record.arrangement.GetMargins(&margins[0], &margins[1], &margins[2], &margins[3]);
        if (CLKLayoutFore* layout = sash->FindLayout())
            layout->SetSeatInsets(seat, PopupInset(margins[0]), PopupInset(margins[1]),
                                  PopupInset(margins[2]), PopupInset(margins[3]));
    }
    auto* popupper = dynamic_cast<CQuiSashPopupper*>(sash->GetPopupper());
    if (popupper == nullptr) {
        sash->RemoveSelf();
        return nullptr;
    }
    popupper->GetSetting() = record.popupSetting;
    sash->SetExclusive(!record.docking);
    sash->SetNoActivate(record.ignoreClickActive);
    sash->SetCloseMode(record.docking ? CQuiPopupSash::kCloseRemove : CQuiPopupSash::kCloseNone);
    sash->SetTopGroup(record.doModal);
    return popupper;
}

IGPPopupper* CQuiPopupper::MakeWindowPopupper()
{
    QuiPopupperRecord& record = *m_record;
    auto* events = new (std::nothrow)
        CQuiPopupperImpl(record.docking, record.ignoreClickActive, record.extendRightBottom);
    if (events == nullptr)
        return nullptr;
    ++g_madePopups.windows;
    CQuiWindowImpl* window = events->GetWindowImpl();
    auto* popupper = window != nullptr ? dynamic_cast<CQuiWindowPopupper*>(window->GetPopupper()) : nullptr;
    if (popupper == nullptr) {
        events->OnAfterDestroy(); // no native window will ever destroy it
        return nullptr;
    }
    window->SetWindowKind(1);
    window->SetDoModal(record.doModal);
    if (CQuiPopupSash* main = window->GetActivity()->GetMainSash()) {
        main->GetSashWidget()->SetInnerWidget(record.body.Get());
        // The fore layout sizes only anchored or maximized seats: anchored with fill, the
        // body fills the window.
        main->SetAlignment(7, true);
    }
    window->GetWindowArrange().CopyFrom(record.arrangement);
    popupper->GetSetting() = record.popupSetting;
    return popupper;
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

int32_t CQuiPopupper::Popup(IQuiWindow* owner, IQuiControl* anchor)
{
    if (owner == nullptr && anchor != nullptr)
        owner = dynamic_cast<IQuiWindow*>(anchor->GetWindow());
    bool existed = false;
    RefPtr<IGPPopupper> popupper(MakePopupper(owner, nullptr, false, &existed));
    if (!popupper)
        return -1;
    if (!existed) {
        OnPrepare();
        // OnPrepare may have closed what it was given.
        if (m_record->current != popupper.Get())
            return -1;
    }
    IGPPopupperImpl* shared = SharedPopupperOf(popupper.Get());
    if (shared != nullptr) {
        shared->SetOwner(this);
        IGPWidgetImpl* anchorWidget = WidgetFromControl(anchor);
        if (anchorWidget != nullptr)
            shared->SetAnchorService(anchorWidget->GetPopupper());
    }
    return popupper->Start(owner != nullptr ? owner->GetGPWindow() : nullptr, nullptr);
}

IGPPopupper* CQuiPopupper::GetOpenPopupper()
{
    IGPPopupperImpl* shared = SharedPopupperOf(m_record->current);
    return shared != nullptr && shared->IsRunning() ? shared : nullptr;
}

bool CQuiPopupper::CloseOpenPopup()
{
    RefPtr<IGPPopupper> open(GetOpenPopupper());
    if (!open)
        return false;
    open->Close(0);
    return true;
}

void CQuiPopupper::Close()
{
    if (RefPtr<IGPPopupper> popupper = RefPtr<IGPPopupper>(m_record->current))
        (void)popupper->Close(0);
}

void CQuiPopupper::SetBodyControl(IQuiControl* body, bool replace)
{
    SetBodyWidget(WidgetFromControl(body), replace);
}

void CQuiPopupper::SetBodyWidget(IGPWidgetImpl* body, bool replace)
{
    m_record->bodySet = true;
    if (m_record->body && !replace)
        return;
    m_record->body = body;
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
