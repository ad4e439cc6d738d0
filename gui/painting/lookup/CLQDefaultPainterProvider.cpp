#include "gui/painting/lookup/CLQDefaultPainterProvider.h"

#include <cstring>
#include <new>

#include "GP/IGPPainter.h"
#include "gui/painting/lookup/CLQNullPainter.h"

namespace {

// Room for the longest key and its terminator.
using KeyBuffer = char[CLQDefaultPainterProvider::kMaxKeyLength + 1];

// Appends the text folded to ASCII lower case at length; false when it would not fit.
bool AppendFolded(KeyBuffer& key, size_t& length, const char* text)
{
    for (; *text != 0; ++text) {
        if (length == CLQDefaultPainterProvider::kMaxKeyLength)
            return false;
        const char c = *text;
        key[length++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return true;
}

// The key of type and style, folded; false for a key longer than the buffer takes.
bool BuildKey(KeyBuffer& key, const char* typeName, const char* styleName)
{
    size_t length = 0;
    bool fits = typeName == nullptr || AppendFolded(key, length, typeName);
    if (fits && styleName != nullptr && styleName[0] != 0)
        fits = AppendFolded(key, length, ".") && AppendFolded(key, length, styleName);
    key[length] = 0;
    return fits;
}

// The registry keeps factories as its own function type; the painter factory's type is
// restored before it is called, so no function is called through a type it lacks.
PATFactoryFunction ToRegistryFunction(PainterFactory factory)
{
    return reinterpret_cast<PATFactoryFunction>(reinterpret_cast<void (*)()>(factory));
}

PainterFactory ToPainterFactory(PATFactoryFunction function)
{
    return reinterpret_cast<PainterFactory>(reinterpret_cast<void (*)()>(function));
}

} // namespace

CLQDefaultPainterProvider::CLQDefaultPainterProvider()
    : m_registry(RefPtr<IPATPrototypeImpl>::Adopt(new IPATPrototypeImpl))
{
}

CLQDefaultPainterProvider::~CLQDefaultPainterProvider()
{
    m_chained.Reset();
    m_registry.Reset();
}

CLQMadePainter* CLQDefaultPainterProvider::FindPainter(const char* typeName, const char* styleName, int index)
{
    KeyBuffer key;
    if (!BuildKey(key, typeName, styleName))
        return nullptr;
    PainterFactory factory = ToPainterFactory(m_registry->FindFactory(key));
    return factory != nullptr ? factory(static_cast<uintptr_t>(static_cast<intptr_t>(index))) : nullptr;
}

CLQMadePainter* CLQDefaultPainterProvider::MakePainter(const char* typeName, const char* styleName, int index)
{
    if (CLQMadePainter* made = FindPainter(typeName, styleName, index))
        return made;
    return new (std::nothrow) CLQNullPainter;
}

IGPPainter* CLQDefaultPainterProvider::GetPainter(const char* typeName, IGPWidget*, const char* styleName,
                                                  int index)
{
    CLQMadePainter* made = MakePainter(typeName, styleName, index);
    return made != nullptr ? made->GetPainterPart() : nullptr;
}

IGPPainter* CLQDefaultPainterProvider::GetPainterChained(const char* typeName, IGPWidget* widget,
                                                         const char* styleName, int index,
                                                         CLQMadePainter** made)
{
    if (made != nullptr)
        *made = nullptr;
    if (m_chained) {
        // Held for the call: the chained provider may be replaced while it looks.
        RefPtr<IGPPainterProvider> chained = m_chained;
        if (IGPPainter* painter = chained->GetPainter(typeName, widget, styleName, index))
            return painter;
    }
    CLQMadePainter* own = MakePainter(typeName, styleName, index);
    if (made != nullptr)
        *made = own;
    return own != nullptr ? own->GetPainterPart() : nullptr;
}

void CLQDefaultPainterProvider::RegisterPainter(const char* typeName, const char* styleName,
                                                PainterFactory factory)
{
    KeyBuffer key;
    if (factory != nullptr && BuildKey(key, typeName, styleName))
        m_registry->RegisterFactory(key, ToRegistryFunction(factory));
}

void CLQDefaultPainterProvider::SetChainedProvider(IGPPainterProvider* provider)
{
    m_chained = provider;
}

void CLQDefaultPainterProvider::ReleaseChained()
{
    m_chained.Reset();
}

CLQDefaultPainterProvider* GetDefaultPainterProvider()
{
    // Made on first use, thread-safe; destroyed when the process exits.
    static CLQDefaultPainterProvider provider;
    return &provider;
}

CExTableIndexedColor* GetPainterColorTable()
{
    return GetDefaultPainterProvider()->GetColorTable();
}
