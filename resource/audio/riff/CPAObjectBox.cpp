#include "resource/audio/riff/CPAObjectBox.h"

#include <new>

void CPAObjectBox::AddChild(IPAObject* child)
{
    std::unique_ptr<IPAObject, PAObjectRelease> owned(child);
    child->SetContainer(this);
    m_children.push_back(std::move(owned));
}

bool CPAObjectBox::Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor)
{
    if (GetCapacity() == 0 || FillBuffer(bytes, length, cursor))
        cursor.chunkComplete = true;
    return true;
}

// Only a complete box hands its size on; until then it stays current for its children.
void CPAObjectBox::Finish(IPAObject*& current)
{
    current = this;
    if (m_accounted == GetSize())
        IPAObjectImpl::Finish(current);
}

IPAObject* CPAObjectBox::NewInstance() const
{
    return new (std::nothrow) CPAObjectBox(GetCapacity());
}
