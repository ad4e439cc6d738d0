#pragma once

#include <cstdint>
#include <string>

#include "BD/IBDTableData.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/painters/CGPPainterManager.h"

class CLDDataObject;

// What answers a click on a data object for one widget id: the widget, its rectangle in
// window coordinates, the point and the table data (may be null). True: handled, and the
// widget asks for arrangement.
class CLDDataObjectResponder
{
public:
    virtual bool Respond(CLDDataObject* widget, const CGPRect* rectInWindow, int32_t x, int32_t y,
                         IBDTableData* table) = 0;

protected:
    ~CLDDataObjectResponder() = default;
};

// The application side of a data view's clicks: the responder for a widget id, null for
// none. Kept by the data object without a reference; its owner outlives the widget.
class CLDDataObjectClickHandler
{
public:
    virtual CLDDataObjectResponder* GetResponder(uint32_t id) = 0;

protected:
    ~CLDDataObjectClickHandler() = default;
};

// Formats a data view's values: called with the widget, the caller's three values, the
// widget's default text measurer (its window surface, null outside a window) and the table
// data (may be null).
class CLDDataObjectFormatter
{
public:
    virtual void Format(CLDDataObject* widget, uintptr_t a, uintptr_t b, uintptr_t c, IGPSurface* measurer,
                        IBDTableData* table) = 0;

protected:
    ~CLDDataObjectFormatter() = default;
};

// A leaf that shows a data object through the painter of its name: the widget's painter type
// is the name given at construction, so charts, Gantt charts and custom views share it.
// The painter draws the content rectangle with the data's item (the table data, or what
// SetData named) and the widget's state record. Holds one reference to the data object.
// User-interface thread only.
class CLDDataObject : public CLQWidgetRect, public CGPPainterManager
{
public:
    // table: referenced, may be null. name: copied; null reads as "".
    CLDDataObject(IBDTableData* table, const char* name, uint32_t initialCount);

    // IQXVObject
    // The same table (a reference of its own) and name; no click handler.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    // 0 x 0: the size comes from the seat.
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQPainterManager
    const char* GetPainterType() override { return m_name.c_str(); }

    // Takes a reference on the new table, then lets the old one go; the table is the item.
    void SetTableData(IBDTableData* table);
    // Null when the data object is not table data.
    IBDTableData* GetTableData() const;
    // Any counted data (referenced the same way) with the painter's item: the data seen as
    // the interface its painter reads (a Gantt root task), valid as long as the data.
    void SetData(IQXVObject* data, void* item);
    IQXVObject* GetData() const { return m_data.Get(); }
    void SetClickHandler(CLDDataObjectClickHandler* handler) { m_clickHandler = handler; }
    CLDDataObjectClickHandler* GetClickHandler() const { return m_clickHandler; }
    // The click handler's responder for the widget's id answers; false without either.
    bool Click(CWidgetInputEvent* event, const CGPPoint* point);
    // Nothing without a formatter.
    void Format(CLDDataObjectFormatter* formatter, uintptr_t a, uintptr_t b, uintptr_t c);
    const std::string& GetName() const { return m_name; }

protected:
    CLDDataObject(CLDDataObject& source, uint32_t initialCount);
    ~CLDDataObject() override = default;

private:
    std::string m_name;
    RefPtr<IQXVObject> m_data;
    void* m_item = nullptr;                              // points into m_data
    CLDDataObjectClickHandler* m_clickHandler = nullptr; // borrowed
};

// The mouse behaviour around a data object it makes: a completed click goes to the data
// object's Click. User-interface thread only.
class CLDDataObjectMouser : public CLQMouser
{
public:
    CLDDataObjectMouser(IBDTableData* table, const char* name, uint32_t initialCount);

    CLDDataObject* GetDataObject();

    // CLQMouser
    bool OnClickAction(IGPWindow* window, CWidgetInputEvent* event, const CGPPoint* point) override;

protected:
    ~CLDDataObjectMouser() override = default;
};
