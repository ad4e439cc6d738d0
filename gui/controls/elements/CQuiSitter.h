#pragma once

#include "QUI/IQuiSitter.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQSitter;
class CLQSitterIn;

// The "sitter" control over a sitter widget: what its wrapped control draws is recorded
// into the sitter-ins added to it.
class CQuiSitter final : public CQuiControlY
{
public:
    // The creator "CreateSitter": a sitter with nothing inside; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the sitter (borrowed), which then owns the control.
    explicit CQuiSitter(CLQSitter* sitter);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiSitter>
    {
    public:
        explicit Impl(CQuiSitter* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        void AddSitterIn(IGPSitterIn* sitterIn) override;
        void RemoveSitterIn(IGPSitterIn* sitterIn) override;

    private:
        CQuiSitter* m_owner;
    };

    ~CQuiSitter() override = default;

    CLQSitter* Sitter() const;

    Impl m_inner{this};
};

// The "sitter_in" control over a sitter-in widget, which shows what its sitters recorded.
class CQuiSitterIn final : public CQuiControlX
{
public:
    // The creator "CreateSitterIn"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the sitter-in (borrowed), which then owns the control.
    explicit CQuiSitterIn(CLQSitterIn* sitterIn);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiSitterIn>
    {
    public:
        explicit Impl(CQuiSitterIn* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPSitterIn* GetSitterIn() override;

    private:
        CQuiSitterIn* m_owner;
    };

    ~CQuiSitterIn() override = default;

    Impl m_inner{this};
};
