#pragma once

#include <cstdint>

#include "gui/painting/pool/CLQObjectPool.h"
#include "gui/richtext/states/CExTextFewInfo.h"

class CExTextElement;

// The process-wide pool of the layout's rows and pages, and the natural-width map.
class CExTextInstance final : public CLQObjectPool
{
public:
    enum Kind : uint8_t
    {
        kRow = 0,
        kPageNormal = 1,
        kPageAuto = 2,
    };

    CExTextInstance() : CLQObjectPool(3) {}
    // Frees the natural-width map, then every spare.
    ~CExTextInstance() override;
    // Kind 0 a row, 1 a page, 2 and any other an automatic page.
    IQXVObject* CreateObject(uint8_t kind) override;
    // A row or page the pool does not keep is deleted: releasing an element does nothing.
    void DiscardObject(uint8_t kind, IQXVObject* object) override;
    void DeleteElement(CExTextElement* element);
    // Made on first request; null when memory runs out.
    CExTextFewInfo* GetFewInfo();

private:
    CExTextFewInfo* m_fewInfo = nullptr; // owned
};

// The library's pool, made on first call (null when memory runs out), and its release
// when the library is detached.
CExTextInstance* GetTextInstance();
void FreeTextInstance();
