/*
 * Forwards the bullet interface to a bullet widget, fetched again on each call. Without such a
 * widget, getters answer 0 or null and setters do nothing.
 */
#include "gui/controls/common/CQuiBullet.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiBullet::Create(IBDValueList*)
{
    return AttachNewControl<CQuiBullet>(new (std::nothrow) CLQBullet(1));
}

CQuiBullet::CQuiBullet(CLQBullet* widget)
{
    AttachWidget(widget);
}

int32_t CQuiBullet::CQuiBulletImpl::GetStartIndex()
{
    CLQBullet* bullet = m_owner->Bullet();
    // A 0 may be the real index or mean that there is no bullet widget; the caller can't tell
    // which.
    return bullet != nullptr ? bullet->GetIndex() : 0;
}

void CQuiBullet::CQuiBulletImpl::SetStartIndex(int32_t index)
{
    if (CLQBullet* bullet = m_owner->Bullet())
        bullet->SetIndex(index);
}

uint8_t CQuiBullet::CQuiBulletImpl::GetType()
{
    CLQBullet* bullet = m_owner->Bullet();
    return bullet != nullptr ? bullet->GetKind() : 0;
}

void CQuiBullet::CQuiBulletImpl::SetType(uint8_t type)
{
    if (CLQBullet* bullet = m_owner->Bullet())
        bullet->SetKind(type);
}

IQXVObject* CQuiBullet::CQuiBulletImpl::GetMarker()
{
    CLQBullet* bullet = m_owner->Bullet();
    return bullet != nullptr ? bullet->GetFormat() : nullptr;
}

void CQuiBullet::CQuiBulletImpl::SetMarker(IQXVObject* marker)
{
    // An object that is not a CLQBulletFormat is cast to null, so it reaches SetFormat just as a
    // null marker does.
    if (CLQBullet* bullet = m_owner->Bullet())
        bullet->SetFormat(dynamic_cast<CLQBulletFormat*>(marker));
}
