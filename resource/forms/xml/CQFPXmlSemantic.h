#pragma once

#include "CP/ICPIdentityTable.h"
#include "QUI/IQuiWindow.h"
#include "common/object/RefPtr.h"
#include "resource/forms/factory/CQFPSemantic.h"

class IBDPropBag;
class IQXVObject;

// What an XML form's elements do to the window: controls made by kind, variables declared
// by name and calls made with arguments taken from attributes. The table named "0" holds
// the form's variables; a control's variable holds the control. Once set, the error flag
// stays set and every later action does nothing. One parse.
class CQFPXmlSemantic final : public CQFPSemantic
{
public:
    // window: borrowed, a reference is kept; may be null (then nothing can be made).
    explicit CQFPXmlSemantic(IQuiWindow* window);
    ~CQFPXmlSemantic() override;

    bool HasError() const { return m_error; }
    void SetError() { m_error = true; }
    IQuiWindow* GetWindow() const { return m_window.Get(); }

    // Every attribute not marked "def:" set on the object as a string property.
    void SetProperties(IQXVObject* object, IBDPropBag* attributes);
    // A control of the kind, named by "name", made with the "def:" attributes as creation
    // arguments and kept in a new variable of its name when the name is free; null (and
    // the error flag set) when it has no name or cannot be made.
    RefPtr<IQXVObject> CreateControl(const char* kind, IBDPropBag* attributes);
    // A variable without value of the name in "name"; the error flag when there is none.
    void DeclareVariable(IBDPropBag* attributes);
    // The method called on the target with the attributes as arguments, last first, and
    // its result stored in the variable that "ret:" names.
    void Call(IQXVObject* target, const char* method, IBDPropBag* attributes);

private:
    ICPIdentityTable* m_table = nullptr; // borrowed from the manager's named tables
    RefPtr<IQuiWindow> m_window;
    bool m_error;
};

// Whether the attribute name begins with the four-character prefix, letters compared
// without regard to case.
bool HasXmlFormPrefix(const char* name, const char* prefix);
