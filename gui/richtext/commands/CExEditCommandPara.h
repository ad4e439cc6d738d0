#pragma once

#include <cstdint>

#include "gui/richtext/commands/CExEditCommand.h"

class CExTextRowHeaderRichEx;

// A change of one paragraph property on its row header; only the header changes, so the
// caller asks for the new layout.
class CExEditCommandPara : public CExEditCommand
{
public:
    CExEditCommandPara(CExTexter* texter, CExTextRowHeaderRichEx* header, uint8_t which, uint8_t value);

protected:
    CExTextRowHeaderRichEx* m_header; // borrowed: a paragraph header of the texter
    uint8_t m_which;
    uint8_t m_oldValue = 0; // filled by Do
    uint8_t m_newValue;
};

// The horizontal (which non-zero) or vertical (which zero) alignment of the paragraph.
class CExEditCommandParaAlign final : public CExEditCommandPara
{
public:
    using CExEditCommandPara::CExEditCommandPara;
    void Do() override;
    void Undo() override;

private:
    ~CExEditCommandParaAlign() override = default;
};

// One indent of the paragraph (indexes outside 0..3 mean indent 0).
class CExEditCommandParaIndents final : public CExEditCommandPara
{
public:
    using CExEditCommandPara::CExEditCommandPara;
    void Do() override;
    void Undo() override;

private:
    ~CExEditCommandParaIndents() override = default;
};
