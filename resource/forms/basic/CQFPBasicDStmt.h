#pragma once

#include <cstdint>
#include <string>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "common/object/RefPtr.h"

class CQFPBasicSemantic;
class IQuiWindow;

// A statement of a Basic form, made from its syntax node when the parser recognises it and
// run once (unless a skipped function block holds it).
class CQFPBasicDStmt
{
public:
    virtual ~CQFPBasicDStmt() = default;
    // The window is borrowed for the call.
    virtual void Execute(CQFPBasicSemantic& semantic, IQuiWindow* window) = 0;
};

// "dim name as type arguments": the creation arguments are kept and have no effect.
class CQFPBasicDStmtDim final : public CQFPBasicDStmt
{
public:
    CQFPBasicDStmtDim(std::string name, bool controlKind, int32_t typeNumber, RefPtr<IBDValueList> arguments)
        : m_name(std::move(name)), m_controlKind(controlKind), m_typeNumber(typeNumber),
          m_arguments(std::move(arguments))
    {
    }
    void Execute(CQFPBasicSemantic& semantic, IQuiWindow* window) override;

private:
    std::string m_name;
    bool m_controlKind;
    int32_t m_typeNumber;
    RefPtr<IBDValueList> m_arguments;
};

// "set object.property = value".
class CQFPBasicDStmtSet final : public CQFPBasicDStmt
{
public:
    CQFPBasicDStmtSet(std::string object, std::string property, RefPtr<IBDValue> value)
        : m_object(std::move(object)), m_property(std::move(property)), m_value(std::move(value))
    {
    }
    void Execute(CQFPBasicSemantic& semantic, IQuiWindow* window) override;

private:
    std::string m_object;
    std::string m_property;
    RefPtr<IBDValue> m_value;
};

// "call object.method(arguments) into name" or, without object, a method of the window.
class CQFPBasicDStmtCall final : public CQFPBasicDStmt
{
public:
    CQFPBasicDStmtCall(std::string object, bool hasObject, std::string method, RefPtr<IBDValueList> arguments,
                       std::string into)
        : m_object(std::move(object)), m_hasObject(hasObject), m_method(std::move(method)),
          m_arguments(std::move(arguments)), m_into(std::move(into))
    {
    }
    void Execute(CQFPBasicSemantic& semantic, IQuiWindow* window) override;

private:
    std::string m_object;
    bool m_hasObject;
    std::string m_method;
    RefPtr<IBDValueList> m_arguments;
    std::string m_into;
};
