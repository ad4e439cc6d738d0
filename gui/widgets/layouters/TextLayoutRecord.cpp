/*
 * Carries a style's font attributes over to a text target by way of a temporary font that the
 * style fills in.
 */
#include "gui/widgets/layouters/TextLayoutRecord.h"

#include "GP/IGPFontStyle.h"
#include "common/graphics/CGPFont.h"

void ApplyFontToTextStyle(const TextLayoutRecord* record, TextStyleTarget* target)
{
    if (record == nullptr || record->style == nullptr || target == nullptr)
        return;
    CGPFont font;
    record->style->ApplyDefault(&font);
    // Each attribute is passed on only if marked as set, so the target keeps its own value for the
    // others.
    if (font.IsFaceSet())
        target->SetFace(font.GetFace());
    if (font.IsFace2Set())
        target->SetFace2(font.GetFace2());
    if (font.IsSizeSet())
        target->SetSize(font.GetSize());
    // Being set is separate from the value: a style that sets bold to false still calls
    // SetBold(false).
    if (font.IsBoldSet())
        target->SetBold(font.IsBold());
    if (font.IsItalicSet())
        target->SetItalic(font.IsItalic());
    if (font.IsAequilateSet())
        target->SetAequilate(font.IsAequilate());
    if (font.IsBackColorSet())
        target->SetBackColor(font.GetBackColor());
    if (font.IsTextColorSet())
        target->SetTextColor(font.GetTextColor());
    if (font.IsUnderlineSet())
        target->SetUnderline(font.GetUnderline());
    if (font.IsStrikeOutSet())
        target->SetStrikeOut(font.GetStrikeOut());
    if (font.IsAngleSet())
        target->SetAngle(font.GetAngle());
}
