#include "gui/painting/lookup/CLQPainterManager.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"

namespace {

// Providers clone to their own kind; painters clone to null.
RefPtr<IGPPainterProvider> CloneProvider(IGPPainterProvider* provider)
{
    if (provider == nullptr)
        return {};
    return RefPtr<IGPPainterProvider>::Adopt(static_cast<IGPPainterProvider*>(provider->Clone(0)));
}

} // namespace

CLQPainterManager::CLQPainterManager(const CLQPainterManager& other) : IGPPainterManager(other)
{
    SetStyleName(other.m_styleName.get());
    m_first = CloneProvider(other.m_first.Get());
    for (IGPPainterProvider* extra : other.m_extras) {
        RefPtr<IGPPainterProvider> clone = CloneProvider(extra);
        if (!clone || std::find(m_extras.begin(), m_extras.end(), clone.Get()) != m_extras.end())
            continue;
        try {
            m_clones.reserve(m_clones.size() + 1);
            m_extras.push_back(clone.Get());
            m_clones.push_back(std::move(clone));
        } catch (const std::bad_alloc&) {
            break;
        }
    }
}

CLQPainterManager::~CLQPainterManager() = default;

IGPPainter* CLQPainterManager::CreatePainter(IGPWidget* widget, int index)
{
    // A painter answers itself as a provider, so the one found needs no further call.
    if (m_foundPainter != nullptr)
        return m_foundPainter;
    if (m_first)
        return m_first->GetPainter(GetPainterType(), widget, GetStyleName(), index);
    return FindPainter(widget, index);
}

// Kept apart from CreatePainter, whose every later call then costs no more than a test.
IGPPainter* CLQPainterManager::FindPainter(IGPWidget* widget, int index)
{
    try {
        m_made.reserve(m_made.size() + 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    CLQMadePainter* made = nullptr;
    IGPPainter* painter = GetDefaultPainterProvider()->GetPainterChained(GetPainterType(), widget,
                                                                         GetStyleName(), index, &made);
    if (made != nullptr)
        m_made.emplace_back(made);
    SetFirstProvider(painter);
    m_foundPainter = painter;
    return painter;
}

void CLQPainterManager::SetFirstProvider(IGPPainterProvider* provider)
{
    if (provider == m_first.Get())
        return;
    m_first = provider;
    m_foundPainter = nullptr;
}

void CLQPainterManager::AdoptFirstPainter(std::unique_ptr<CLQMadePainter> painter)
{
    if (!painter)
        return;
    IGPPainter* part = painter->GetPainterPart();
    try {
        m_made.push_back(std::move(painter));
    } catch (const std::bad_alloc&) {
        return;
    }
    SetFirstProvider(part);
}

void CLQPainterManager::AddProvider(IGPPainterProvider* provider)
{
    if (provider == nullptr || std::find(m_extras.begin(), m_extras.end(), provider) != m_extras.end())
        return;
    try {
        m_extras.push_back(provider);
    } catch (const std::bad_alloc&) {
        // Nothing added: the widget draws without this provider.
    }
}

void CLQPainterManager::RemoveProvider(IGPPainterProvider* provider)
{
    auto found = std::find(m_extras.begin(), m_extras.end(), provider);
    if (found != m_extras.end())
        m_extras.erase(found);
}

const char* CLQPainterManager::GetStyleName()
{
    return m_styleName ? m_styleName.get() : "";
}

void CLQPainterManager::SetStyleName(const char* styleName)
{
    if (styleName == nullptr || styleName[0] == 0) {
        m_styleName.reset();
        return;
    }
    // The copy is made before the old name goes: the text may be the old name itself.
    // Without memory the style is cleared rather than left half set.
    const size_t size = std::strlen(styleName) + 1;
    std::unique_ptr<char[]> copy(new (std::nothrow) char[size]);
    if (copy)
        std::memcpy(copy.get(), styleName, size);
    m_styleName = std::move(copy);
}

void CLQPainterManager::DrawExtraPainters(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (m_extras.empty())
        return;
    IGPWidget* widget = context != nullptr ? context->widget : nullptr;
    // A painter may change the list while it draws: walk a copy.
    std::vector<IGPPainterProvider*> extras;
    try {
        extras = m_extras;
    } catch (const std::bad_alloc&) {
        return;
    }
    for (IGPPainterProvider* extra : extras) {
        if (IGPPainter* painter = extra->GetPainter(GetPainterType(), widget, GetStyleName(), 0))
            painter->Draw(surface, rect, context);
    }
}
