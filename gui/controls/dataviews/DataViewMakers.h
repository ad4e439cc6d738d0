#pragma once

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

class CLQGraphCore;
class CLQGraphPlotter;
class IGPGraphPlotter;

// Where the data-view and doodle kinds get the graph editor's objects. The Gantt root task
// and the chart painter are the graph data's and the chart library's own, made by the kinds
// unless a maker stands in for them; the graph core of a plotter or doodle widget is the
// graph editor's, which the toolkit object sets when it starts (until then the widgets have
// none and plotter operations answer 0). Tests put recording doubles here. User-interface
// thread only.
struct DataViewMakers
{
    // A new root task, one reference for the caller: a counted object that is also an
    // IBDGanttTask. The graph data's task unless a test stands in.
    IQXVObject* (*makeGanttTask)() = nullptr;
    // A stand-in chart painter provider, one reference for the caller; unset, the chart
    // view owns a new chart painter of its own.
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
