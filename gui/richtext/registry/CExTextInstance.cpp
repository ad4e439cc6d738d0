/*
 * Creates and deletes the rows and pages that the object pool hands out, and keeps one lazily made
 * width map beside them. The pool asks CreateObject for a new object by kind and gives unwanted
 * ones to DiscardObject. GetTextInstance and FreeTextInstance manage the single instance without a
 * lock, so callers must not let them overlap.
 */
#include "gui/richtext/registry/CExTextInstance.h"

#include <new>
#include <typeinfo>

#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/layout/LayoutElements.h"

namespace {

CExTextInstance* g_textInstance = nullptr;

} // namespace

CExTextInstance::~CExTextInstance()
{
    delete m_fewInfo;
    // Called here rather than left to the base destructor, where virtual calls no longer reach
    // this class's DiscardObject.
    DiscardAll();
}

IQXVObject* CExTextInstance::CreateObject(uint8_t kind)
{
    switch (kind) {
    case kRow:
        return new (std::nothrow) CExTextRowNormal();
    case kPageNormal:
        return new (std::nothrow) CExTextPageNormal();
    default:
        return new (std::nothrow) CExTextPageAuto();
    }
}

void CExTextInstance::DiscardObject(uint8_t, IQXVObject* object)
{
    // Nearly every object handed back is a row: its exact type is compared first, which costs
    // a fraction of the run-time cast the other objects take.
    if (object != nullptr && typeid(*object) == typeid(CExTextRowNormal))
        DeleteElement(static_cast<CExTextRowNormal*>(object));
    else if (auto* element = dynamic_cast<CExTextElement*>(object))
        DeleteElement(element);
    else if (object != nullptr)
        object->Release();
}

void CExTextInstance::DeleteElement(CExTextElement* element)
{
    delete element;
}

CExTextFewInfo* CExTextInstance::GetFewInfo()
{
    if (m_fewInfo == nullptr)
        m_fewInfo = new (std::nothrow) CExTextFewInfo();
    return m_fewInfo;
}

CExTextInstance* GetTextInstance()
{
    if (g_textInstance == nullptr)
        g_textInstance = new (std::nothrow) CExTextInstance();
    return g_textInstance;
}

void FreeTextInstance()
{
    delete g_textInstance;
    // Clearing the pointer makes a second call harmless and lets GetTextInstance build a new pool.
    g_textInstance = nullptr;
}
