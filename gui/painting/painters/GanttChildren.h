#pragma once

#include <memory>

#include "BD/IBDGanttTask.h"
#include "QXV/IQXVObjectIterator.h"

// Calls visit(child) for each child of the task in order until it answers true; answers
// whether one did. The iterator is destroyed before this returns.
template <typename Visit> bool ForEachGanttChild(IBDGanttTask& task, Visit&& visit)
{
    struct Destroyer
    {
        void operator()(IQXVObjectIterator* iterator) const { iterator->Destroy(); }
    };
    if (!task.HasChildren())
        return false;
    std::unique_ptr<IQXVObjectIterator, Destroyer> children(task.CreateIterator());
    if (children == nullptr)
        return false;
    for (children->First(0); !children->IsEnd(0); children->Next()) {
        auto* child = static_cast<IBDGanttTask*>(children->GetCurrent());
        if (child != nullptr && visit(*child))
            return true;
    }
    return false;
}
