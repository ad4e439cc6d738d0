#pragma once

// Told by a graph plotter when its graph needs drawing again. Not counted: the hosting
// widget outlives the plotter it owns. User-interface thread only.
class IGPGraphNotifier
{
public:
    virtual void OnGraphChanged() = 0;

protected:
    ~IGPGraphNotifier() = default;
};
