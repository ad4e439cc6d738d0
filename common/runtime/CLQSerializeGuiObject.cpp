#include "common/runtime/CLQSerializeGuiObject.h"

#include <cstring>
#include <utility>

#include "common/object/RefPtr.h"

namespace {

// Seats answer IsTypeOf with this number.
constexpr int kSeatType = 13;
constexpr char kSeatPrefix[] = "s.";

} // namespace

CLQSerializeGuiObject::CLQSerializeGuiObject(CLQSerializeGuiToolkit* toolkit, IQXVObject* target)
    : m_toolkit(toolkit), m_target(target)
{
}

IQXVObject* CLQSerializeGuiObject::CreateObject(const char* identifier)
{
    // The target is not counted here: the caller receives a reference of its own.
    if (IQXVObject* target = std::exchange(m_target, nullptr))
        return RefPtr<IQXVObject>(target).Leak();
    if (identifier == nullptr || std::strncmp(identifier, kSeatPrefix, sizeof kSeatPrefix - 1) == 0)
        return nullptr;
    return m_toolkit != nullptr ? m_toolkit->CreateControl(identifier) : nullptr;
}

IQXVObject* CLQSerializeGuiObject::MapChild(IQXVObject* child)
{
    if (child == nullptr || child->IsTypeOf(kSeatType))
        return child;
    return m_toolkit != nullptr ? m_toolkit->GetPublicControl(child) : nullptr;
}

bool CLQSerializeGuiObject::AddChildHook(IQXVObject* parent, IQXVObject* child)
{
    if (m_toolkit == nullptr || parent == nullptr || child == nullptr)
        return true;
    if (parent->IsTypeOf(kSeatType))
        m_toolkit->PlaceInSeat(parent, child);
    else
        m_toolkit->PlaceUnder(parent, child);
    return true;
}
