#pragma once

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

class CLQGraphCore;
class CLQGraphPlotter;
class IGPGraphPlotter;

// Where the data-view and doodle kinds get the graph editor's objects: the Gantt root task,
// the chart painter and the graph core of a plotter widget. The graph subsystem sets its
// makers here when the toolkit starts; until then each is null and the kinds make nothing
// of it (a Gantt view without tasks, a chart without its painter, plotter operations that
// answer 0). The Gantt kind makes the graph data's task from the start. Tests put recording
// doubles here. User-interface thread only.
struct DataViewMakers
{
    // A new root task, one reference for the caller: a counted object that is also an
    // IBDGanttTask.
    IQXVObject* (*makeGanttTask)() = nullptr;
    // A new chart painter provider, one reference for the caller.
    IGPPainterProvider* (*makeChartPainter)() = nullptr;
    // The graph core of the widget, borrowed from it; null when it has none. Unset, the
    // kinds ask the widget's own core.
    IGPGraphPlotter* (*graphPlotterOf)(CLQGraphPlotter* widget) = nullptr;
    // A new editing core for a plotter or doodle widget, owned by the caller; unset, the
    // widgets are made without one.
    CLQGraphCore* (*makeGraphCore)() = nullptr;
};

// The widget's core plotter: graphPlotterOf's answer when it is set, else the widget's own.
IGPGraphPlotter* GraphPlotterOfWidget(CLQGraphPlotter* widget);
// Gives the widget a new core from makeGraphCore, when it is set.
void GiveWidgetGraphCore(CLQGraphPlotter* widget);

// The process's makers; a changed maker serves the controls made afterwards (graph cores
// are asked on every call).
DataViewMakers& GetDataViewMakers();
