#pragma once

#include "QUI/IQuiControl.h"

struct QuiPluginPart;

// The "overlay" control: a place in a window where content from elsewhere (another control
// tree, a part of a plug-in library) is merged in. The order of the operations is part of
// the contract between separately built libraries.
class IQuiOverlay : public IQuiControl
{
public:
    // The control of the overlay's content widget (borrowed; none is made); null without one.
    virtual IQuiControl* GetContent() = 0;
    // LoadPlugin with the record's texts; nothing for a null record.
    virtual void LoadPluginPart(const QuiPluginPart* part, bool merge) = 0;
    // Asks the platform for the plug-in library (folder and name as given: the platform's
    // path rules decide); nothing when it answers none. With merge the plug-in makes the part
    // (its argument is the argument text's address), which is merged by name; without, the
    // plug-in is handed this overlay and the part name to fill it. Texts borrowed.
    virtual void LoadPlugin(const char* folder, const char* pluginName, const char* partName,
                            const char* argument, bool merge) = 0;
    // Merges the control's widget tree into the overlay's children, pairing widgets by id
    // or by name; the control is borrowed. Nothing for null.
    virtual void Merge(IQuiControl* control, bool byId) = 0;

protected:
    ~IQuiOverlay() = default;
};
