#include "common/runtime/CLQSerializeGuiObject.h"

#include <cstring>
#include <new>
#include <utility>

#include "common/object/MakeRef.h"
#include "common/runtime/CLQSerialNesting.h"
#include "common/values/CLQBDPropBag.h"

// note [seat nodes]
// A control writes each child inside the seat that holds it, so a stored tree reads
// control, "s." node, control. The enclosing control makes its own seat when it takes a
// child, so the seat node makes no seat: it reads as a pass-through that collects its
// children and its keys, and handing the pass-through to its parent hands over those
// children, in stored order, through the same placing rules, each with the keys of the
// seat node that held it, which the toolkit sets on the child's new seat (nested seat
// nodes flatten the same way, each child keeping its own seat node's keys).
// A child that neither a seat nor a control takes goes to the parent's "AddChild" by
// name, as the reader does for a direct child.

namespace {

// Seats answer IsTypeOf with this number.
constexpr int kSeatType = 13;
constexpr char kSeatPrefix[] = "s.";

} // namespace

CLQSeatPassThrough* CLQSeatPassThrough::From(IQXVObject* object)
{
    return dynamic_cast<CLQSeatPassThrough*>(object);
}

CLQSeatPassThrough::~CLQSeatPassThrough() = default;

// Without memory for the bag the keys are lost and the child keeps the seat's defaults.
void CLQSeatPassThrough::SetPropertyText(const char* name, const char* text)
{
    if (name == nullptr || text == nullptr)
        return;
    if (!m_keys)
        m_keys = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (m_keys)
        m_keys->SetString(name, text, BDSetMode::Replace);
}

void CLQSeatPassThrough::Keep(IQXVObject* child)
{
    if (CLQSeatPassThrough* inner = From(child)) {
        for (Held& grandchild : inner->TakeChildren())
            m_children.push_back(std::move(grandchild));
        return;
    }
    m_children.push_back({RefPtr<IQXVObject>(child), m_keys});
}

std::vector<CLQSeatPassThrough::Held> CLQSeatPassThrough::TakeChildren()
{
    return std::exchange(m_children, {});
}

CLQSerializeGuiObject::CLQSerializeGuiObject(CLQSerializeGuiToolkit* toolkit, IQXVObject* target)
    : m_toolkit(toolkit), m_target(target)
{
}

IQXVObject* CLQSerializeGuiObject::Read(ICOByteStream* stream, IBDSerialCluster* cluster)
{
    const bool beginsTree = CLQSerialNesting::From(cluster) == nullptr;
    auto root = RefPtr<IQXVObject>::Adopt(CLQSerializeObject::Read(stream, cluster));
    if (beginsTree && CLQSeatPassThrough::From(root.Get()) != nullptr)
        return nullptr; // its children go with it
    return root.Leak();
}

IQXVObject* CLQSerializeGuiObject::CreateObject(const char* identifier)
{
    // The target is not counted here: the caller receives a reference of its own.
    if (IQXVObject* target = std::exchange(m_target, nullptr))
        return RefPtr<IQXVObject>(target).Leak();
    if (identifier == nullptr)
        return nullptr;
    if (std::strncmp(identifier, kSeatPrefix, sizeof kSeatPrefix - 1) == 0)
        return new (std::nothrow) CLQSeatPassThrough();
    return m_toolkit != nullptr ? m_toolkit->CreateControl(identifier) : nullptr;
}

IQXVObject* CLQSerializeGuiObject::MapChild(IQXVObject* child)
{
    if (child == nullptr || child->IsTypeOf(kSeatType))
        return child;
    return m_toolkit != nullptr ? m_toolkit->GetPublicControl(child) : nullptr;
}

// See note [seat nodes].
bool CLQSerializeGuiObject::AddChildHook(IQXVObject* parent, IQXVObject* child)
{
    if (parent == nullptr || child == nullptr)
        return true;
    if (CLQSeatPassThrough* waiting = CLQSeatPassThrough::From(parent)) {
        waiting->Keep(child);
        return true;
    }
    CLQSeatPassThrough* seatNode = CLQSeatPassThrough::From(child);
    if (seatNode == nullptr)
        return Place(parent, child, nullptr);
    for (const CLQSeatPassThrough::Held& held : seatNode->TakeChildren()) {
        if (!Place(parent, held.child.Get(), held.seatKeys.Get()))
            (void)parent->Call("AddChild", nullptr, nullptr, held.child.Get(), 0);
    }
    return true;
}

void CLQSerializeGuiObject::AddProperties(IQXVObject* object, CLQBDPropBag* properties)
{
    if (m_toolkit != nullptr && object != nullptr && object->IsTypeOf(kSeatType))
        m_toolkit->AddSeatKeys(object, properties);
}

bool CLQSerializeGuiObject::Place(IQXVObject* parent, IQXVObject* child, IBDPropBag* seatKeys)
{
    if (m_toolkit == nullptr)
        return false;
    return parent->IsTypeOf(kSeatType) ? m_toolkit->PlaceInSeat(parent, child, seatKeys)
                                       : m_toolkit->PlaceUnder(parent, child, seatKeys);
}
