#include "gui/controls/dataviews/DataViewMakers.h"

#include <new>

#include "gui/graph/data/CLQGanttTask.h"

namespace {

IQXVObject* MakeGanttRootTask()
{
    return static_cast<IBDGanttTask*>(new (std::nothrow) CLQGanttTask());
}

} // namespace

DataViewMakers& GetDataViewMakers()
{
    static DataViewMakers makers{&MakeGanttRootTask, nullptr, nullptr};
    return makers;
}
