/*
 * Forwards the bullet-list interface to its widget, where start, option, type and marker are kept.
 * The widget is looked up on each call; when it is missing, getters answer 0, false or null and
 * setters drop the value.
 */
#include "gui/controls/common/CQuiBulletList.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiBulletList::Create(IBDValueList*)
{
    return AttachNewControl<CQuiBulletList>(new (std::nothrow) CLQBulletList(1));
}

CQuiBulletList::CQuiBulletList(CLQBulletList* widget)
{
    AttachWidget(widget);
}

int32_t CQuiBulletList::CQuiBulletListImpl::GetStart()
{
    CLQBulletList* list = m_owner->List();
    return list != nullptr ? list->GetStart() : 0;
}

void CQuiBulletList::CQuiBulletListImpl::SetStart(int32_t start)
{
    if (CLQBulletList* list = m_owner->List())
        list->SetStart(start);
}

bool CQuiBulletList::CQuiBulletListImpl::GetOption()
{
    CLQBulletList* list = m_owner->List();
    // False stands both for a cleared flag and for a missing list widget.
    return list != nullptr && list->GetFlag();
}

void CQuiBulletList::CQuiBulletListImpl::SetOption(bool option)
{
    if (CLQBulletList* list = m_owner->List())
        list->SetFlag(option);
}

uint8_t CQuiBulletList::CQuiBulletListImpl::GetType()
{
    CLQBulletList* list = m_owner->List();
    return list != nullptr ? list->GetKind() : 0;
}

void CQuiBulletList::CQuiBulletListImpl::SetType(uint8_t type)
{
    if (CLQBulletList* list = m_owner->List())
        list->SetKind(type);
}

IQXVObject* CQuiBulletList::CQuiBulletListImpl::GetMarker()
{
    CLQBulletList* list = m_owner->List();
    return list != nullptr ? list->GetFormat() : nullptr;
}

void CQuiBulletList::CQuiBulletListImpl::SetMarker(IQXVObject* marker)
{
    // The cast turns a marker of another class into null, and SetFormat is still called with it,
    // so a wrong object does not simply leave the call without effect.
    if (CLQBulletList* list = m_owner->List())
        list->SetFormat(dynamic_cast<CLQBulletFormat*>(marker));
}
