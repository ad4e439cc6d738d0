/*
 * Keeps an alpha, a value or a counted object in one union, with m_kind telling which member may
 * be read. Setters and assignment detach the old object through TakeObject, write the new state
 * and release the old one last, so code run by that release meets a finished state.
 */
#include "common/graphics/CGPTransparence.h"

#include "QXV/IQXVObject.h"

namespace {

void ReleaseObject(IQXVObject* object)
{
    if (object != nullptr)
        object->Release();
}

} // namespace

CGPTransparence::CGPTransparence() : m_kind(Kind::None), m_first(4), m_second(1), m_value(255) {}

// Delegating first sets the kind to None, so the assignment finds no old object to release.
CGPTransparence::CGPTransparence(const CGPTransparence& other) : CGPTransparence()
{
    *this = other;
}

CGPTransparence& CGPTransparence::operator=(const CGPTransparence& other)
{
    if (&other == this)
        return *this;
    if (other.m_kind == Kind::Object && other.m_object != nullptr)
        other.m_object->AddRef();
    IQXVObject* old = TakeObject();
    m_kind = other.m_kind;
    m_first = other.m_first;
    m_second = other.m_second;
    if (m_kind == Kind::Object)
        m_object = other.m_object;
    else
        m_value = other.m_value;
    ReleaseObject(old);
    return *this;
}

CGPTransparence::~CGPTransparence()
{
    ReleaseObject(TakeObject());
}

uint8_t CGPTransparence::GetAlpha() const
{
    return m_kind == Kind::Alpha ? static_cast<uint8_t>(m_value) : 255;
}

uint32_t CGPTransparence::GetValue() const
{
    return m_kind == Kind::Value ? m_value : 0;
}

IQXVObject* CGPTransparence::GetObject(uint8_t& first, uint8_t& second) const
{
    first = m_first;
    second = m_second;
    return m_kind == Kind::Object ? m_object : nullptr;
}

void CGPTransparence::SetAlpha(uint8_t alpha)
{
    IQXVObject* old = TakeObject();
    m_kind = Kind::Alpha;
    // The parameter bytes keep their earlier values here; only SetObject and assignment replace
    // them.
    m_value = alpha;
    ReleaseObject(old);
}

void CGPTransparence::SetValue(uint32_t value)
{
    IQXVObject* old = TakeObject();
    m_kind = Kind::Value;
    m_value = value;
    ReleaseObject(old);
}

void CGPTransparence::SetObject(IQXVObject* object, uint8_t first, uint8_t second)
{
    // Setting the object already held takes its count from 1 to 2 and back to 1, never through 0.
    if (object != nullptr)
        object->AddRef();
    IQXVObject* old = TakeObject();
    m_kind = Kind::Object;
    m_first = first;
    m_second = second;
    m_object = object;
    ReleaseObject(old);
}

IQXVObject* CGPTransparence::TakeObject()
{
    // In the other kinds the union holds a number, which must not be released as a pointer.
    if (m_kind != Kind::Object)
        return nullptr;
    IQXVObject* old = m_object;
    m_object = nullptr;
    return old;
}
