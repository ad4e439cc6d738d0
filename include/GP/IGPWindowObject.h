#pragma once

#include "GP/ForwardGP.h"

// The domain that completes every named window query of the toolkit ("plugin_name@" +
// domain, ...).
#define GP_WINDOW_QUERY_DOMAIN "qxvsoft.com"

// The kind a window object answers to while the user can size its window.
inline constexpr char kGPWindowSizeableKind[] = "qui_window_sizeable";

// The window object as the window root sees it: it answers the toolkit's named queries
// and the window's kind queries. Not counted: the window object outlives its root.
// Names are UTF-8, borrowed for the call; user-interface thread only.
class IGPWindowObject
{
public:
    // The text answer of a named query ("plugin_name@" and "window_name@" + domain),
    // pointing into the window object until the answer changes; null when the name is
    // not known.
    virtual const char* QueryText(const char* name) = 0;
    // The popupper answer of a named query ("popuper@" + domain), borrowed; null when the
    // name is not known.
    virtual IGPPopupper* QueryPopupper(const char* name) = 0;
    // Kind queries (kGPWindowSizeableKind), compared without regard to case.
    virtual bool IsKindOf(const char* kind) = 0;

protected:
    ~IGPWindowObject() = default;
};
