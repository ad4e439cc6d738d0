#pragma once

#include <cstdint>
#include <vector>

#include "gui/toolkit/bases/CQuiBoxBase.h"
#include "gui/toolkit/bases/CQuiBuddy.h"
#include "gui/toolkit/bases/CQuiFlipBase.h"
#include "gui/toolkit/bases/CQuiListBase.h"

// Test kinds on the box, buddy, flip and list bases, each over the real widget of its base, made
// the way a creator makes a control (the widget's one reference answered).

class TestBoxBaseKind final : public CQuiBoxBase
{
public:
    static IQuiBoxBase* Create();

    IQuiControl* GetInner() override { return &m_inner; }
    IQuiBoxBase* Interface() { return &m_inner; }
    // Every direction byte the interface was handed, in order.
    const std::vector<uint8_t>& Directions() const { return m_inner.directions; }

private:
    class Impl final : public CQuiBoxBaseInner<IQuiBoxBase>
    {
    public:
        using CQuiBoxBaseInner::CQuiBoxBaseInner;
        void SetDirection(uint8_t direction) override
        {
            directions.push_back(direction);
            CQuiBoxBaseInner::SetDirection(direction);
        }
        std::vector<uint8_t> directions;
    };

    ~TestBoxBaseKind() override = default;

    Impl m_inner{this};
};

class TestBuddyKind final : public CQuiBuddy
{
public:
    static IQuiBuddy* Create();

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiBuddyInner<IQuiBuddy>
    {
    public:
        using CQuiBuddyInner::CQuiBuddyInner;
    };

    ~TestBuddyKind() override = default;

    Impl m_inner{this};
};

class TestFlipKind final : public CQuiFlipBase
{
public:
    static IQuiFlipBase* Create();

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiFlipBaseInner<IQuiFlipBase>
    {
    public:
        using CQuiFlipBaseInner::CQuiFlipBaseInner;
    };

    ~TestFlipKind() override = default;

    Impl m_inner{this};
};

class TestListKind final : public CQuiListBase
{
public:
    // drag: the content table stands inside a dragger.
    static IQuiListBase* Create(bool drag = false);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiListBaseInner<IQuiListBase>
    {
    public:
        using CQuiListBaseInner::CQuiListBaseInner;
    };

    ~TestListKind() override = default;

    Impl m_inner{this};
};
