#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GP/IGPPainterProvider.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// Painters and providers for the painter lookup's tests.

// A painter of kind and type "counted" that counts the live ones and its draws.
class CountedPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    CountedPainter() : CLQPainterImpl("counted", "counted") { ++Live(); }
    ~CountedPainter() override { --Live(); }

    void Draw(IGPSurface*, const CGPRect*, PainterContext*) override { ++draws; }

    static int& Live()
    {
        static int live = 0;
        return live;
    }
    // Calls of MakeCountedPainter and the last index it was given.
    static int& Made()
    {
        static int made = 0;
        return made;
    }
    static uintptr_t& LastIndex()
    {
        static uintptr_t index = 0;
        return index;
    }

    int draws = 0;
};

inline CLQMadePainter* MakeCountedPainter(uintptr_t index)
{
    ++CountedPainter::Made();
    CountedPainter::LastIndex() = index;
    return new CountedPainter;
}

inline CLQMadePainter* MakeNoPainter(uintptr_t)
{
    return nullptr;
}

// A painter of a chosen kind for the painters handed out by test providers.
class NamedPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    explicit NamedPainter(const char* name) : CLQPainterImpl(name, name) {}

    void Draw(IGPSurface*, const CGPRect*, PainterContext*) override { ++draws; }
    bool IsKindOf(const char* name) override
    {
        ++kindQueries;
        return CLQPainterImpl::IsKindOf(name);
    }

    int draws = 0;
    int kindQueries = 0;
};

// A counted provider that logs every request as "type|style|index" and answers a set
// painter (or null); its Clone answers a set provider with a new reference, or null.
class LoggingProvider : public CLQObjectImpl<IGPPainterProvider>
{
public:
    void AddRef() override { ++count; }
    int Release() override { return --count; }
    IQXVObject* Clone(uint32_t) override
    {
        if (clone != nullptr)
            clone->AddRef();
        return clone;
    }
    IGPPainter* GetPainter(const char* typeName, IGPWidget*, const char* styleName, int index) override
    {
        log.push_back(std::string(typeName != nullptr ? typeName : "(null)") + "|" +
                      (styleName != nullptr ? styleName : "(null)") + "|" + std::to_string(index));
        return answer;
    }

    // The test's own, never deleted by a release.
    int count = 1;
    IGPPainter* answer = nullptr;
    LoggingProvider* clone = nullptr;
    std::vector<std::string> log;
};

// An application's provider that answers one painter for every background.
class SharedPainterProvider final : public LoggingProvider
{
public:
    explicit SharedPainterProvider(IGPPainter* painter) { answer = painter; }
    IGPPainter* GetPainter(const char* typeName, IGPWidget* widget, const char* styleName, int index) override
    {
        IGPPainter* found = LoggingProvider::GetPainter(typeName, widget, styleName, index);
        return typeName != nullptr && std::string(typeName) == "background" ? found : nullptr;
    }
};

// The provider chained in front of the default provider's registry for the scope.
class ChainedPainterProvider
{
public:
    explicit ChainedPainterProvider(IGPPainterProvider* provider)
    {
        GetDefaultPainterProvider()->SetChainedProvider(provider);
    }
    ~ChainedPainterProvider() { GetDefaultPainterProvider()->SetChainedProvider(nullptr); }
    ChainedPainterProvider(const ChainedPainterProvider&) = delete;
    ChainedPainterProvider& operator=(const ChainedPainterProvider&) = delete;
};
