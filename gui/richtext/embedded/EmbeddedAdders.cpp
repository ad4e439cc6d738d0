// The texter's adders of objects and paired marks.

#include <new>

#include "gui/richtext/blocks/CExTextBlock.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/embedded/ObjectElements.h"
#include "gui/richtext/embedded/PairedMarks.h"
#include "gui/richtext/embedded/Sections.h"

// Builds the elements for objects and marks and hands them to InsertElement with the texter itself
// as first argument. Arguments an element cannot do without are checked before the allocation, and
// an element whose own setup failed is deleted before it reaches the text. The start and end of a
// pair are separate elements, so a caller adds the start, then the content, then the end, as
// AddHyperLink does. A null seat adds no widget.
void CExTexter::AddWidget(IGPWidgetSeatImpl* seat, bool fill, uint32_t)
{
    if (seat != nullptr)
        InsertElement(this, new (std::nothrow) CExTextWidget(seat, fill), nullptr);
}

void CExTexter::AddAttachment(const char* fileName, uint8_t value, uint32_t)
{
    if (fileName == nullptr || fileName[0] == '\0')
        return;
    auto* attachment = new (std::nothrow) CExTextAttachment(fileName, value);
    // The argument was found non-empty above, and GetFileName gives "" when the element holds no
    // name, so an empty name here means the copy failed.
    if (attachment != nullptr && attachment->GetFileName()[0] == '\0') {
        delete attachment; // the name could not be kept
        return;
    }
    InsertElement(this, attachment, nullptr);
}

void CExTexter::AddExternalSeat(IQXVObject* object, uint32_t)
{
    if (object != nullptr)
        InsertElement(this, new (std::nothrow) CExTextExternalSeat(object), nullptr);
}

IGPTextBlock* CExTexter::AddBlock(IGPWidgetSeatImpl* seat, uint32_t)
{
    // Null is returned here and after a failed allocation, so it tells the caller that no block
    // was added.
    if (seat == nullptr)
        return nullptr;
    auto* block = new (std::nothrow) CExTextBlock(seat, 1);
    if (block == nullptr)
        return nullptr;
    InsertElement(this, block, nullptr);
    return block->GetFace();
}

IGPTextUnblock* CExTexter::AddUnblock(IGPWidgetSeatImpl* seat, IQXVObject* object, uint32_t)
{
    // Unlike AddBlock, a null seat is not turned away: seat and object both go to the end mark as
    // given.
    auto* end = new (std::nothrow) CExTextUnblock(seat, object);
    if (end == nullptr)
        return nullptr;
    InsertElement(this, end, nullptr);
    return end->GetEndFace();
}

CExTextOpenshutExpand* CExTexter::AddOpenshut(IGPWidget2* owner, int32_t width, bool ownFlag, uint32_t)
{
    auto* section = new (std::nothrow) CExTextOpenshut(owner, width, ownFlag);
    if (section == nullptr)
        return nullptr;
    // The section can be allocated and still have no button. It is dropped before insertion, since
    // the caller is promised the button of a section handed to the text.
    if (section->GetButton() == nullptr) {
        delete section;
        return nullptr;
    }
    InsertElement(this, section, nullptr);
    return section->GetButton();
}

void CExTexter::AddOpenshutEnd(uint32_t)
{
    InsertElement(this, new (std::nothrow) CExTextUnopenshut(), nullptr);
}

void CExTexter::AddTabSetting(uint8_t width, uint8_t mode, uint8_t style)
{
    InsertElement(this, new (std::nothrow) CExTextTabSetting(width, mode, style), nullptr);
}

void CExTexter::AddTabSettingEnd()
{
    InsertElement(this, new (std::nothrow) CExTextUntabSetting(), nullptr);
}

void CExTexter::AddPauseDistribute(bool pause, uint32_t)
{
    InsertElement(this, new (std::nothrow) CExTextPauseDistribute(pause), nullptr);
}

void CExTexter::AddPauseInterval(bool pause, uint32_t)
{
    InsertElement(this, new (std::nothrow) CExTextPauseInterval(pause), nullptr);
}

void CExTexter::AddHyperLink(const char* text, int32_t kind, const char* target)
{
    // Both strings are checked before the begin mark goes in; returning after it would leave the
    // link open without its end.
    if (text == nullptr || target == nullptr)
        return;
    AddHyperLinkBegin(kind, target);
    AppendTextElements(nullptr, text, nullptr, nullptr, 0);
    AddHyperLinkEnd();
}

void CExTexter::AddHyperLinkBegin(int32_t kind, const char* target)
{
    if (target == nullptr)
        return;
    auto* link = new (std::nothrow) CExTextHyperLink(kind, target);
    // GetTarget is empty for a link given an empty target as well as for a failed copy. Looking at
    // the argument too tells them apart, so a link to "" is kept.
    if (link != nullptr && link->GetTarget()[0] == '\0' && target[0] != '\0') {
        delete link; // the target could not be kept
        return;
    }
    InsertElement(this, link, nullptr);
}

void CExTexter::AddHyperLinkEnd()
{
    InsertElement(this, new (std::nothrow) CExTextUnhyperLink(), nullptr);
}

void CExTexter::AddTooltip(IQXVObject* tooltip)
{
    if (tooltip != nullptr)
        InsertElement(this, new (std::nothrow) CExTextTooltip(tooltip), nullptr);
}

void CExTexter::AddTooltipEnd()
{
    InsertElement(this, new (std::nothrow) CExTextUntooltip(), nullptr);
}
