#pragma once

#include <cstdint>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "CP/ICPIdentityTable.h"
#include "common/object/RefPtr.h"
#include "resource/forms/factory/CQFPSemantic.h"

class IQuiWindow;
class IQXVObject;

// What a Basic form's statements do to the window: the table of declared names and the skip
// flag of function blocks the window does not know. One parse.
//
// Declared names are variables whose word tells the kind of variable:
//
//   | word | declared "as"  | value                                  |
//   | 5    | a control kind | the control, made by its first use      |
//   | 6    | a data type    | a data value (an "into" result, say)    |
class CQFPBasicSemantic final : public CQFPSemantic
{
public:
    static constexpr uint32_t kControlVariable = 5;
    static constexpr uint32_t kDataVariable = 6;
    // The value kind of a name in an argument list, resolved when the call is made.
    static constexpr int16_t kNameReference = 20;

    CQFPBasicSemantic();
    ~CQFPBasicSemantic() override;

    bool IsSkipping() const { return m_skip; }
    // A function head: a name the window has no method of is declared and its block skipped;
    // a name declared before runs its block.
    void BeginFunction(IQuiWindow* window, const char* name);
    void EndFunction() { m_skip = false; }

    // Each statement; the window is borrowed for the call.
    void Declare(const char* name, bool controlKind, int32_t typeNumber);
    void SetProperty(IQuiWindow* window, const char* objectName, const char* property, IBDValue* value);
    // objectName null: a method of the window.
    void Call(IQuiWindow* window, const char* objectName, const char* method, IBDValueList* arguments,
              const char* intoName);

private:
    // The object of a declared name, borrowed: the control of a control variable (made and
    // kept on first use), the object a data variable's object value holds, or else its
    // value; null for other names.
    IQXVObject* FindObject(IQuiWindow* window, const char* name);
    // A new list in which name references are the values of data variables or the objects
    // of other names.
    RefPtr<IBDValueList> ResolveArguments(IQuiWindow* window, IBDValueList* arguments);
    void StoreInto(const char* intoName, IBDValue* result);

    ICPIdentityTable* m_table = nullptr; // borrowed from the manager's named tables
    bool m_skip = false;
};
