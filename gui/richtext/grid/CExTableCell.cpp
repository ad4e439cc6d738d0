#include "gui/richtext/grid/CExTableCell.h"

#include <new>

#include "common/object/LQObjectRef.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableColors.h"

CExTableCell::~CExTableCell()
{
    const auto owner = reinterpret_cast<uintptr_t>(this);
    if (CExTableColors* colors = GetSharedColorTable()) {
        CExTableColors::ReleaseFill(m_fill, GetFillKind(), colors->GetTable(), owner);
        (void)colors->GetTable()->RemoveOwner(owner);
    }
    DropContent();
}

void CExTableCell::GetEdges(uint8_t edges[4]) const
{
    for (int i = 0; i < 4; ++i)
        edges[i] = static_cast<uint8_t>((m_flags >> (4 * i)) & 0x0F);
}

void CExTableCell::SetEdges(const uint8_t edges[4])
{
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i)
        packed |= static_cast<uint32_t>(edges[i] & 0x0F) << (4 * i);
    m_flags = (m_flags & ~0xFFFFu) | packed;
}

void CExTableCell::SetHAlign(uint8_t align)
{
    m_flags = (m_flags & ~(0x0Fu << kHAlignShift)) | (static_cast<uint32_t>(align & 0x0F) << kHAlignShift);
}

void CExTableCell::SetVAlign(uint8_t align)
{
    m_flags = (m_flags & ~(0x0Fu << kVAlignShift)) | (static_cast<uint32_t>(align & 0x0F) << kVAlignShift);
}

void CExTableCell::SetFillKind(uint8_t kind)
{
    m_flags = (m_flags & ~kFillKindMask) | (static_cast<uint32_t>(kind & 0x03) << kFillKindShift);
}

CExTableCellTexter* CExTableCell::GetTexter() const
{
    return (m_flags & kObjectContent) != 0 ? nullptr : m_content.texter;
}

IQXVObject* CExTableCell::GetObject() const
{
    return (m_flags & kObjectContent) != 0 ? m_content.object : nullptr;
}

CExTableCellTexter* CExTableCell::EnsureTexter()
{
    if ((m_flags & kObjectContent) != 0)
        return nullptr;
    if (m_content.texter == nullptr)
        m_content.texter = new (std::nothrow) CExTableCellTexter;
    return m_content.texter;
}

void CExTableCell::DropEmptyTexter()
{
    CExTableCellTexter* texter = GetTexter();
    if (texter != nullptr && texter->IsEmpty()) {
        delete texter;
        m_content.texter = nullptr;
    }
}

void CExTableCell::DropContent()
{
    if ((m_flags & kObjectContent) != 0)
        AssignObjectRef(m_content.object, nullptr);
    else
        delete m_content.texter;
    m_content.texter = nullptr;
    m_flags &= ~kObjectContent;
}

void CExTableCell::SetText(const char* text)
{
    if ((m_flags & kObjectContent) != 0)
        DropContent();
    if (CExTableCellTexter* texter = EnsureTexter())
        texter->AppendText(text, 0);
}

void CExTableCell::SetObject(IQXVObject* object)
{
    if ((m_flags & kObjectContent) != 0 && m_content.object == object)
        return;
    DropContent();
    AssignObjectRef(nullptr, object);
    m_content.object = object;
    m_flags |= kObjectContent;
}
