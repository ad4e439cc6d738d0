#pragma once

#include <memory>

#include "QUI/IQuiControlIterator.h"
#include "QXV/IQXVObjectIterator.h"

// A walk over the public controls of a widget's children; it owns the widget iterator.
class CQuiControlIteratorImpl final : public IQuiControlIterator
{
public:
    explicit CQuiControlIteratorImpl(IQXVObjectIterator* children) : m_children(children) {}

    void Begin() override;
    void Next() override;
    // True without widget iterator.
    bool IsAtEnd() override;
    IQuiControl* GetCurrent() override;
    void Destroy() override { delete this; }

private:
    std::unique_ptr<IQXVObjectIterator> m_children;
};
