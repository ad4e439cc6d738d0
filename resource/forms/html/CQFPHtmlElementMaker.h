#pragma once

#include <cstdint>

#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"
#include "resource/forms/html/CQFPHtmlDomNode.h"

class IBDHtmlListener;
class IBDPropBag;
class IQXVGui;
class IQuiAutonomy;
class IQuiWindow;

// The controls of one element: the one placed in the container (outer) and the one that
// receives the element's children (content); either may be null.
struct CQFPHtmlMade
{
    RefPtr<IQuiControl> outer;
    RefPtr<IQuiControl> content;
    bool placeOuter = true; // false when the element placed its controls itself
};

// Makes the toolkit controls of the HTML elements through the window's toolkit, and the
// line breaks and end marks between them, and tells the page's listener of each link and
// picture. Borrows the window and the toolkit.
class CQFPHtmlElementMaker
{
public:
    // listener: the object the window carries under kBDHtmlListenerAttachment, or null; when
    // it is an IBDHtmlListener the maker keeps a reference on it and calls it until the maker
    // goes, else it is ignored.
    CQFPHtmlElementMaker(IQuiWindow* window, IQXVGui* gui, IQXVObject* listener);

    CQFPHtmlMade Make(int32_t element, IBDPropBag* attributes, IQuiControl* container,
                      CQFPHtmlTextState& state);
    // What an element adds to its container when it ends.
    void End(int32_t element, IQuiControl* container, const CQFPHtmlTextState& saved,
             CQFPHtmlTextState& state);
    // A word box of the text, not yet placed.
    RefPtr<IQuiControl> MakeWordbox(const char* text);
    // The container's "AddItem" with the control as an object value.
    // The control's new seat in the container, null when the container answers none.
    IGPWidgetSeat* Place(IQuiControl* container, IQuiControl* control);
    void LineBreak(IQuiControl* container, CQFPHtmlTextState& state);
    // The page's autonomy control, which keeps the image maps (borrowed; the page's frame
    // holds it).
    void SetMapHolder(IQuiAutonomy* holder) { m_mapHolder = holder; }

private:
    void MarkLineEnd(IQuiControl* container, IGPWidgetSeat* seat);
    // A style sheet whose simple font style carries the element's font.
    CQFPHtmlMade MakeStyled(int32_t element);
    // The style sheet of div and span: their text colour.
    RefPtr<IQuiControl> MakeColouredSheet();
    // The size of the resource manager's font of the empty name; a fresh font's without one.
    int DefaultFontSize() const;
    // Tells the listener, when there is one, of a link (kind 0) or a picture (kind 1).
    void Report(const char* text, int32_t kind);
    CQFPHtmlMade MakeLink(IBDPropBag* attributes);
    CQFPHtmlMade MakeImage(IBDPropBag* attributes);
    // An area joins the map named after the enclosing map anchoret.
    void AddMapArea(IBDPropBag* attributes, IQuiControl* container);
    // The row proxy that the enclosing table makes; none outside a table.
    CQFPHtmlMade MakeRow(IQuiControl* container);
    CQFPHtmlMade MakeList(int32_t element, IQuiControl* container, CQFPHtmlTextState& state);
    CQFPHtmlMade MakeParagraph(IQuiControl* container, CQFPHtmlTextState& state);
    CQFPHtmlMade MakeInput(IBDPropBag* attributes, IQuiControl* container);
    CQFPHtmlMade MakeSubmit(const char* text);
    // The box of "p" and "noscript": a box with its first option set.
    RefPtr<IQuiControl> MakePageBox();
    CQFPHtmlMade MakeGreyBlock(IQuiControl* container, bool inlineFrame);
    CQFPHtmlMade MakeRule(IQuiControl* container, CQFPHtmlTextState& state);
    // outer holding middle holding inner, each through the wrapper's inner control.
    CQFPHtmlMade Chain(IQuiControl* outer, IQuiControl* middle, IQuiControl* inner);
    RefPtr<IQuiControl> Adopt(IQuiControl* control) { return RefPtr<IQuiControl>::Adopt(control); }

    IQuiWindow* m_window;                  // borrowed: the window outlives its document
    IQXVGui* m_gui;                        // borrowed: the process-wide toolkit
    RefPtr<IQXVObject> m_listenerObject;   // counted: keeps m_listener alive
    IBDHtmlListener* m_listener = nullptr; // m_listenerObject's listener part, or null
    IQuiAutonomy* m_mapHolder = nullptr;   // borrowed; null until the skeleton is built
};
