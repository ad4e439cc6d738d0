/*
 * Holds the process-wide table of makers and applies it, falling back to the widget's own core
 * when no lookup is set.
 */
#include "gui/controls/dataviews/DataViewMakers.h"

#include <memory>
#include <new>

#include "gui/graph/data/CLQGanttTask.h"
#include "gui/layouts/composites/CLQGraphPlotter.h"

namespace {

IQXVObject* MakeGanttRootTask()
{
    // The cast picks the IQXVObject base reached through IBDGanttTask.
    return static_cast<IBDGanttTask*>(new (std::nothrow) CLQGanttTask());
}

} // namespace

DataViewMakers& GetDataViewMakers()
{
    // Made on the first call; only the Gantt maker is set from the start.
    static DataViewMakers makers{&MakeGanttRootTask, nullptr, nullptr, nullptr};
    return makers;
}

IGPGraphPlotter* GraphPlotterOfWidget(CLQGraphPlotter* widget)
{
    if (widget == nullptr)
        return nullptr;
    // A set lookup has the final word, even when it answers null.
    if (auto plotterOf = GetDataViewMakers().graphPlotterOf)
        return plotterOf(widget);
    CLQGraphCore* core = widget->GetCore();
    return core != nullptr ? core->GetPlotter() : nullptr;
}

void GiveWidgetGraphCore(CLQGraphPlotter* widget)
{
    auto makeCore = GetDataViewMakers().makeGraphCore;
    if (widget != nullptr && makeCore != nullptr)
        widget->SetCore(std::unique_ptr<CLQGraphCore>(makeCore()));
}
