/*
 * Both text setters go through one bounded copy that counts on each buffer being one byte longer
 * than the limit it is given.
 */
#include "gui/toolkit/content/CQuiBaseImpl.h"

#include <cstring>
#include <new>

#include "common/values/CLQBDPropBag.h"

namespace {

void CopyCutText(char* buffer, uint32_t length, const char* text)
{
    if (text == nullptr) {
        buffer[0] = '\0';
        return;
    }
    const size_t taken = strnlen(text, length);
    // The text may come from the buffer itself, as when a name read from the getter is set again,
    // so the copy must allow overlap.
    std::memmove(buffer, text, taken);
    buffer[taken] = '\0';
}

} // namespace

CQuiBaseImpl::CQuiBaseImpl()
{
    m_guid[0] = '\0';
    m_name[0] = '\0';
}

CQuiBaseImpl::~CQuiBaseImpl() = default;

void CQuiBaseImpl::SetGuid(const char* guid)
{
    CopyCutText(m_guid, kGuidLength, guid);
}

void CQuiBaseImpl::SetBaseName(const char* name)
{
    CopyCutText(m_name, kNameLength, name);
}

IBDPropBag* CQuiBaseImpl::GetBaseUserBag(bool create)
{
    if (!m_userBag && create)
        m_userBag = RefPtr<CLQBDPropBag>::Adopt(new (std::nothrow) CLQBDPropBag(CaseFold::On));
    return m_userBag.Get();
}
