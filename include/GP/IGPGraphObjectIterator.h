#pragma once

class IGPGraphObject;

// A walk over a child list or a selection that skips objects marked deleted. Not counted:
// whoever made it frees it with Destroy, before the list it walks goes. User-interface
// thread only.
class IGPGraphObjectIterator
{
public:
    // Moves to the first object in the walk's direction.
    virtual void First() = 0;
    virtual void Next() = 0;
    // True past the last object.
    virtual bool IsEnd() = 0;
    // The object, borrowed; null at the end.
    virtual IGPGraphObject* GetCurrent() = 0;
    // The current entry of the walked ring, an opaque value for SetPosition.
    virtual void* GetPosition() = 0;
    // Makes an entry of the same ring current; null moves to the end.
    virtual void SetPosition(void* position) = 0;
    virtual void Destroy() = 0;

protected:
    virtual ~IGPGraphObjectIterator() = default;
};
