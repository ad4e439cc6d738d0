#pragma once

#include "QUI/IQuiMagician.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLWMagician;
class MagicianList;

// The "magician" control over a magician widget, whose transform list starts empty.
class CQuiMagician final : public CQuiControlY
{
public:
    // The creator "CreateMagician"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing magician widget (borrowed), which then owns it.
    explicit CQuiMagician(CLWMagician* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiMagician>
    {
    public:
        explicit Impl(CQuiMagician* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        void AddEdges(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
        void AddEdgesHV(int32_t horizontal, int32_t vertical) override;
        void AddOffset(int32_t x, int32_t y) override;
        void AddRotate(float degrees) override;
        void AddZoom(float x, float y) override;
        void AddFlip(uint8_t mode) override;
        void AddShear(float x, float y) override;
        void AddAffine(float m0, float m1, float m2, float m3, int32_t x, int32_t y) override;
        void AddMatrix(const CGPMatrix* matrix) override;
        void AddGray(uint8_t level) override;
        void AddAlpha(uint8_t alpha) override;
        void AddHistogram(uint8_t first, uint8_t second) override;

    private:
        CQuiMagician* m_owner;
    };

    ~CQuiMagician() override = default;

    // The widget's list; null without a magician widget.
    MagicianList* GetList();

    Impl m_inner{this};
};
