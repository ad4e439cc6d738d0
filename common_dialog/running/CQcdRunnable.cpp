#include "QCD/CQcdRunnable.h"

#include <new>

#include "CO/ICOPlatform.h"
#include "QXV/IQXVObjectRef.h"
#include "common/containers/CLQObjectListIterator.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common_dialog/kit/QcdSharedPart.h"
#include "common_dialog/running/CQcdRunnableDynamicObjs.h"
#include "common_dialog/running/CQcdRunnableImpl.h"

namespace {

// Ids are made 22 characters long.
constexpr uint32_t kQcdMadeIdLength = 22;

const char* SubscriberListName(const char* list)
{
    return list != nullptr && *list != '\0' ? list : "0";
}

} // namespace

CQcdRunnable::CQcdRunnable() : CQcdRunnable(1) {}

CQcdRunnable::CQcdRunnable(int32_t initialCount)
    : m_count(initialCount), m_impl(new (std::nothrow) CQcdRunnableImpl())
{
}

CQcdRunnable::CQcdRunnable(const CQcdRunnable& other)
    : m_count(other.m_count), m_impl(QcdTakeShare(other.m_impl))
{
}

// The panel's ring names task objects while their parts hold the links: a task in a ring
// takes its place along into the part it is given, so that the ring never leads into a
// part that does not know it (or, freed with its last share, into nothing). A part that
// already has a place in a ring keeps it, and the task leaves its own ring instead.
CQcdRunnable& CQcdRunnable::operator=(const CQcdRunnable& other)
{
    if (this == &other || m_impl == other.m_impl) {
        m_count = other.m_count;
        return *this;
    }
    CQcdRunnable* prev = nullptr;
    CQcdRunnable* next = nullptr;
    if (m_impl != nullptr && m_impl->prev != nullptr && m_impl->next != nullptr &&
        m_impl->prev->m_impl->next == this) {
        prev = m_impl->prev;
        next = m_impl->next;
        m_impl->prev = nullptr;
        m_impl->next = nullptr;
    }
    QcdAssignShare(m_impl, other.m_impl);
    m_count = other.m_count;
    if (prev == nullptr)
        return *this;
    if (m_impl != nullptr && m_impl->prev == nullptr && m_impl->next == nullptr) {
        m_impl->prev = prev;
        m_impl->next = next;
    } else {
        prev->m_impl->next = next;
        next->m_impl->prev = prev;
    }
    return *this;
}

void CQcdRunnable::AddRef()
{
    ++m_count;
}

int CQcdRunnable::Release()
{
    if (m_count == 1) {
        delete this;
        return 0;
    }
    return --m_count;
}

// A task deleted while a ring still names it would leave the panel a dangling link: the last
// share unlinks it first.
CQcdRunnable::~CQcdRunnable()
{
    if (m_impl == nullptr || --m_impl->shares > 0)
        return;
    if (m_impl->next != nullptr && m_impl->prev != nullptr) {
        m_impl->prev->m_impl->next = m_impl->next;
        m_impl->next->m_impl->prev = m_impl->prev;
    }
    delete m_impl;
}

const char* CQcdRunnable::GetUniqueKey(char*)
{
    return nullptr;
}

bool CQcdRunnable::NeedSave()
{
    return true;
}

const char* CQcdRunnable::GetScript(CLQString&)
{
    return "";
}

const char* CQcdRunnable::GetClassNameW()
{
    return "CQcdRunnable";
}

void CQcdRunnable::Parse(const char*) {}

const char* CQcdRunnable::GetID()
{
    if (m_impl == nullptr)
        return "";
    if (m_impl->id[0] == '\0') {
        ICOPlatform* platform = GetPlatform();
        if (platform == nullptr)
            return "";
        char made[kQcdRunnableIdCapacity] = {};
        platform->MakeUniqueIdBase64(made, kQcdMadeIdLength);
        made[kQcdMadeIdLength] = '\0';
        QcdCopyRunnableId(m_impl->id, made);
    }
    return m_impl->id;
}

bool CQcdRunnable::SetID(const char* id)
{
    return m_impl != nullptr && QcdCopyRunnableId(m_impl->id, id);
}

void CQcdRunnable::AddSubsciber(IQXVObjectRef* observer, const char* list)
{
    if (m_impl == nullptr || observer == nullptr)
        return;
    std::unique_ptr<CLQObjectList>& entry = m_impl->subscribers[SubscriberListName(list)];
    if (!entry)
        entry.reset(new (std::nothrow) CLQObjectList());
    if (entry)
        (void)entry->AddTail(observer);
}

void CQcdRunnable::RemoveSubsciber(IQXVObjectRef* observer, const char* list)
{
    if (m_impl == nullptr)
        return;
    auto found = m_impl->subscribers.find(SubscriberListName(list));
    if (found != m_impl->subscribers.end() && found->second)
        found->second->Remove(observer);
}

IQXVObjectIterator* CQcdRunnable::CreateSubsciberIterator(const char* list)
{
    if (m_impl == nullptr)
        return nullptr;
    auto found = m_impl->subscribers.find(SubscriberListName(list));
    if (found == m_impl->subscribers.end() || !found->second)
        return nullptr;
    return new (std::nothrow) CLQObjectListIterator(found->second.get(), ListOwnership::Borrowed);
}

CQcdRunnableObjReg::CQcdRunnableObjReg(const char* className, QcdRunnableFactory factory)
{
    if (CQcdRunnableDynamicObjs* registry = GetRunnableRegistry())
        registry->RegisterRunnable(className, factory);
}

CQcdRunnableObjReg& CQcdRunnableObjReg::operator=(const CQcdRunnableObjReg&) = default;

CQcdRunnableObjReg::~CQcdRunnableObjReg() = default;
