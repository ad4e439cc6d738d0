#pragma once

// A listener of a spin box: a click on the spin's bottom button steps down, on its top
// button steps up. The spin does not count its listeners: a listener removes itself
// before it goes, and may do so from inside a step. Called on the user-interface thread.
class IGPSpinner
{
public:
    virtual void StepDown() = 0;
    virtual void StepUp() = 0;
    virtual ~IGPSpinner() = default;
};
