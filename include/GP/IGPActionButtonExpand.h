#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class IGPActionButtonSubject;

// An expand button: an open or closed state, an owner widget re-arranged when the state
// changes through its subject, and an optional subject told every state set. Only code 2
// binds; other codes change nothing. Pointers are borrowed for the call; a bound subject is
// kept with a reference of the button's own. User-interface thread only.
class IGPActionButtonExpand : public IQXVObject
{
public:
    static constexpr int kBindCode = 2;

    // Binds the subject and tells it the button's state when that differs from state.
    virtual void SetSubject(IGPActionButtonSubject* subject, int code, bool state) = 0;
    virtual void ClearSubject() = 0;
    // The subject's state changed: the button takes it and asks its owner to re-arrange
    // (argument non-zero) or redraw. Ignored when the sender is the button itself.
    virtual void OnSubjectChanged(IQXVObject* sender, int code, bool state, int32_t argument) = 0;
    virtual bool IsOpen() = 0;
    // Stores the state and tells the subject.
    virtual void SetOpen(bool open) = 0;

protected:
    ~IGPActionButtonExpand() = default;
};
