#pragma once

#include "gui/richtext/commands/CExEditCommandRemove.h"

// Delete: cuts the selection, or else everything from the caret up to and including the
// next caret stop (attribute marks on the way go with it).
class CExEditCommandDelete final : public CExEditCommandRemove
{
public:
    explicit CExEditCommandDelete(CExTexter* texter) : CExEditCommandRemove(texter) {}

    void Do() override;
    void Undo() override;

private:
    ~CExEditCommandDelete() override = default;
};
