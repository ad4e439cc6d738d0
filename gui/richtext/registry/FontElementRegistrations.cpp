/*
 * Fills the element registry with one factory for each listed font attribute kind. Constructing
 * the array runs each row's ElementRegistration constructor, which stores a function pointer under
 * the kind; no element is made until CreateElement asks for that kind.
 */
#include "gui/richtext/registry/FontElementRegistrations.h"

#include "gui/richtext/elements/FontElements.h"

// The rows are constructed in place, because ElementRegistration cannot be copied. It has no
// default constructor either, so the list must match kRowCount exactly: a row added or removed
// without changing the count does not compile.
FontElementRegistrations::FontElementRegistrations() noexcept
    : m_rows{
          {kExKindFontBold, &MakeNeutralElement<CExFontBold>},
          {kExKindFontItalic, &MakeNeutralElement<CExFontItalic>},
          {kExKindFontUnderline, &MakeNeutralElement<CExFontUnderline>},
          {kExKindFontAequilate, &MakeNeutralElement<CExFontAequilate>},
          {kExKindFontCarve, &MakeNeutralElement<CExFontCarve>},
          {kExKindFontInterval, &MakeNeutralElement<CExFontInterval>},
          {kExKindFontPosition, &MakeNeutralElement<CExFontPosition>},
          {kExKindFontScale, &MakeNeutralElement<CExFontScale>},
          {kExKindFontScript, &MakeNeutralElement<CExFontScript>},
          {kExKindFontShadow, &MakeNeutralElement<CExFontShadow>},
          {kExKindFontShowStyle, &MakeNeutralElement<CExFontShowStyle>},
          {kExKindFontFace, &MakeNeutralElement<CExFontFace>},
          {kExKindFontSize, &MakeNeutralElement<CExFontSize>},
          {kExKindFontColorBack, &MakeNeutralElement<CExFontColorBack>},
          {kExKindFontColorCover, &MakeNeutralElement<CExFontColorCover>},
          {kExKindFontColorStrikeOut, &MakeNeutralElement<CExFontColorStrikeOut>},
          {kExKindFontColorText, &MakeNeutralElement<CExFontColorText>},
          {kExKindFontColorUnderline, &MakeNeutralElement<CExFontColorUnderline>},
          {kExKindFontParsing, &MakeNeutralElement<CExFontParsingEat>},
      }
{
}
