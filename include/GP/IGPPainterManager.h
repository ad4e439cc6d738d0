#pragma once

#include "GP/ForwardGP.h"

// The per-widget painter selector: the widget class's painter type, a style name and a
// chain of providers asked in turn. Not an object: it lives inside its widget. Arguments
// are borrowed; used on the user-interface thread only.
class IGPPainterManager
{
public:
    // The painter type name of the widget class, a constant text.
    virtual const char* GetPainterType() = 0;
    // The widget's painter of the index from the providers, borrowed; null when none has one.
    virtual IGPPainter* CreatePainter(IGPWidget* widget, int index) = 0;
    // The provider asked first, borrowed; may be null.
    virtual IGPPainterProvider* GetFirstProvider() = 0;
    // Counted: the new provider gains a reference, the old one loses one; the same object
    // changes nothing.
    virtual void SetFirstProvider(IGPPainterProvider* provider) = 0;
    // Further providers are not counted: the caller keeps them alive while they are listed.
    virtual void AddProvider(IGPPainterProvider* provider) = 0;
    virtual void RemoveProvider(IGPPainterProvider* provider) = 0;
    // The style name, "" when unset; points into the manager until the name changes.
    virtual const char* GetStyleName() = 0;
    // Copies the text; null or "" clears the style.
    virtual void SetStyleName(const char* styleName) = 0;
    // Null here; the calendar and data-object widgets answer a pointer of their own.
    virtual void* GetPainterData() = 0;
    // Does nothing here.
    virtual void SetPainterData(void* data) = 0;
    virtual ~IGPPainterManager() = default;
};
