#include "common_dialog/files/CQcdFileRowStyle.h"

#include "QUI/IQuiPicture.h"
#include "common_dialog/kit/QcdKit.h"

// note [rows described when first seen]
// Under Wine the shell reads the registry for each file's display name and icon index, which
// costs a folder of thousands of files far more than the rest of its listing, while a paint
// shows a few dozen rows. The file panel therefore lists a folder briefly (paths and types)
// and asks the shell for a file's name and icon when its row is first to be seen, keeping
// the answers in the file's item for every row made of it later (another type chosen):
// - inside the folder's bracket, the rows from the top that the list's view can show, each
//   at least an icon high, before anything is arranged;
// - once arranged, any row in view still waiting, in a bracket of its own, so the paint that
//   follows shows every row in view with the shell's answers in their arranged places;
// - any other row the moment its background is painted, before its cells are: the row's
//   brush style is its own and tells it.
// Until then a row shows a blank name and type and a picture of the icons' size: the row
// has the height the described row has and both texts fill their columns, so that its
// answers fit the places it was arranged in (a row scrolled into view is drawn whole by the
// paint that describes it), and arranging it measures one blank for each text, not every
// character of the file's name and type.

CQcdFileRowStyle::CQcdFileRowStyle(IGPBrushStyle* shared, CQcdFileItem* item, IQuiControl* name,
                                   IQuiControl* icon, IQuiControl* type)
    : m_shared(shared), m_item(item), m_name(name), m_icon(icon), m_type(type),
      m_shown(item == nullptr || item->IsDescribed())
{
}

bool CQcdFileRowStyle::IsKindOf(const char* kind)
{
    return m_shared && m_shared->IsKindOf(kind);
}

bool CQcdFileRowStyle::IsTypeOf(int type)
{
    return m_shared && m_shared->IsTypeOf(type);
}

CGPBrush* CQcdFileRowStyle::GetNormalBrush()
{
    return m_shared ? m_shared->GetNormalBrush() : nullptr;
}

void CQcdFileRowStyle::LinkVariants(WidgetStateRecord* a, WidgetStateRecord* b)
{
    if (m_shared)
        m_shared->LinkVariants(a, b);
}

void CQcdFileRowStyle::ApplyForState(WidgetStateRecord* state, CGPBrush* brush)
{
    ShowDescribed();
    if (m_shared)
        m_shared->ApplyForState(state, brush);
}

void CQcdFileRowStyle::ApplyDefault(CGPBrush* brush)
{
    ShowDescribed();
    if (m_shared)
        m_shared->ApplyDefault(brush);
}

void CQcdFileRowStyle::ShowDescribed()
{
    if (m_shown)
        return;
    m_shown = true;
    m_item->Describe();
    QcdSetText(m_name.Get(), m_item->GetName().c_str());
    QcdSetText(m_type.Get(), m_item->GetType().c_str());
    if (auto* picture = dynamic_cast<IQuiPicture*>(m_icon.Get()))
        picture->SetImage(m_item->GetIcon());
}
