#pragma once

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// A source of painters by name. Painter managers ask their providers in turn; an
// application's own provider is chained in front of the default one. Used on the
// user-interface thread only.
class IGPPainterProvider : public IQXVObject
{
public:
    // The painter for the type name ("border", "edit" ...; null counts as "") and the style
    // name (null or "" for none), for the widget (borrowed) and the painter index. The
    // painter is borrowed: painters are not counted and live until the process ends. Null
    // when the provider has nothing for the request. A painter asked as a provider answers
    // itself.
    virtual IGPPainter* GetPainter(const char* typeName, IGPWidget* widget, const char* styleName,
                                   int index) = 0;

protected:
    ~IGPPainterProvider() = default;
};
