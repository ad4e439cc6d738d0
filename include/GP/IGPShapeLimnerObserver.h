#pragma once

class IGPShapeLimner;

// Told when a limner that the observer's limner includes has changed. The limner is
// borrowed for the call. User-interface thread only.
class IGPShapeLimnerObserver
{
public:
    virtual void OnLimnerChanged(IGPShapeLimner* limner) = 0;

protected:
    ~IGPShapeLimnerObserver() = default;
};
