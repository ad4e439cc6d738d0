#pragma once

#include "gui/richtext/commands/CExEditCommandRemove.h"

// Backspace: cuts the selection, or else the caret's stop (a carriage return with the line
// feed after it in one step).
class CExEditCommandBack final : public CExEditCommandRemove
{
public:
    explicit CExEditCommandBack(CExTexter* texter) : CExEditCommandRemove(texter) {}

    void Do() override;
    void Undo() override;

private:
    ~CExEditCommandBack() override = default;
};
