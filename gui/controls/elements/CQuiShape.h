#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "QUI/IQuiShape.h"
#include "gui/controls/ControlCreation.h"
#include "gui/layouts/elements/CLQShape.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "shape" control over a shape widget whose drawing Limner records. The toolkit makes
// it over the graph editor's shape limner; over a stand-in limner, as tests make it,
// GetShapeLimner answers null.
template <typename Limner> class CQuiShape final : public CQuiControlX
{
public:
    using Shape = CLQShape<Limner>;

    // The creator "CreateShape": a shape of an empty drawing; the arguments are not read.
    static IQuiControl* Create(IBDValueList*)
    {
        return AttachNewControl<CQuiShape>(new (std::nothrow) Shape(1));
    }

    // Attaches the control to the shape (borrowed), which then owns the control.
    explicit CQuiShape(Shape* shape) { AttachWidget(shape); }

    IQuiControl* GetInner() override { return &m_inner; }
    Shape* GetShape() const { return dynamic_cast<Shape*>(GetWidget()); }

private:
    class Impl final : public CQuiControlXInner<IQuiShape>
    {
    public:
        explicit Impl(CQuiShape* outer) : CQuiControlXInner<IQuiShape>(outer), m_owner(outer) {}

        IGPShapeLimner* GetShapeLimner() override
        {
            Shape* shape = m_owner->GetShape();
            if constexpr (std::is_convertible_v<Limner*, IGPShapeLimner*>)
                return shape != nullptr ? shape->GetLimner() : nullptr;
            else
                return nullptr;
        }
        uint8_t GetSizeMode(bool horizontal) override
        {
            Shape* shape = m_owner->GetShape();
            return shape != nullptr ? shape->GetSizeMode(horizontal) : 0;
        }
        void SetSizeMode(bool horizontal, uint8_t mode) override
        {
            if (Shape* shape = m_owner->GetShape())
                shape->SetSizeMode(horizontal, mode);
        }

    private:
        CQuiShape* m_owner;
    };

    ~CQuiShape() override = default;

    Impl m_inner{this};
};
