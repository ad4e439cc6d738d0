#pragma once

#include <cstddef>
#include <cstdint>

#include "GP/IGPPainterProvider.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"
#include "common/patterns/IPATPrototypeImpl.h"
#include "gui/painting/lookup/CExTableIndexedColor.h"
#include "gui/painting/lookup/CLQMadePainter.h"

// The process-wide painter provider: a registry of painter factories by key, an optional
// provider chained in front of it, and the shared colour table of the grid painter. Its
// counting does nothing; there is one, made by GetDefaultPainterProvider.
//
// The key of a request is the type name (null counts as "") followed by "." and the style
// name when the style is neither null nor empty: "edit" with "flat" gives "edit.flat". Keys
// are folded to ASCII lower case before they are registered or looked up, so they match
// without regard to case while the registry itself stays case-sensitive. A key longer than
// kMaxKeyLength is refused, never cut (cutting would map two keys to one factory): it is
// not registered, and looking it up gives a null painter.
//
// Lookup (GetPainter): the factory under the key makes a new painter; without one, or when
// it makes none, the answer is a new CLQNullPainter. There is no fallback from a key with a
// style to the plain type. Used on the user-interface thread; registration runs while the
// library loads.
class CLQDefaultPainterProvider final : public CLQObjectImpl<IGPPainterProvider>
{
public:
    static constexpr size_t kMaxKeyLength = 1023;

    CLQDefaultPainterProvider();
    CLQDefaultPainterProvider(const CLQDefaultPainterProvider&) = delete;
    CLQDefaultPainterProvider& operator=(const CLQDefaultPainterProvider&) = delete;
    // Releases the chained provider, then the registry, then the colour table.
    ~CLQDefaultPainterProvider();

    void AddRef() override {}
    int Release() override { return 1; }

    // The registry lookup: a new painter that nobody deletes (it lives until the process
    // ends); null only when memory runs out.
    IGPPainter* GetPainter(const char* typeName, IGPWidget* widget, const char* styleName,
                           int index) override;

    // The chained provider's painter when it answers one, else the registry lookup. When
    // made is given it receives the painter's owning part if the registry lookup made it
    // (the caller then owns it), else null: painter managers delete what was made for them.
    IGPPainter* GetPainterChained(const char* typeName, IGPWidget* widget, const char* styleName, int index,
                                  CLQMadePainter** made);

    // The registry lookup without the null painter: a new painter of the factory under the
    // key, owned by the caller; null when the key is not registered, is refused or its
    // factory makes nothing.
    [[nodiscard]] CLQMadePainter* FindPainter(const char* typeName, const char* styleName, int index);

    // Stores the factory under the key of type and style, replacing one already there
    // (which keeps its place in the registration order). A null factory or a refused key
    // stores nothing.
    void RegisterPainter(const char* typeName, const char* styleName, PainterFactory factory);

    // Counted: the new provider gains a reference, the old one loses one.
    void SetChainedProvider(IGPPainterProvider* provider);
    // Releases the chained provider, so that one implemented in another library is gone
    // before that library is.
    void ReleaseChained();
    // Borrowed; null when none.
    IGPPainterProvider* GetChainedProvider() const { return m_chained.Get(); }

    CExTableIndexedColor* GetColorTable() { return &m_colorTable; }
    // The registry, borrowed, for inspection.
    IPATPrototypeImpl* GetRegistry() { return m_registry.Get(); }

private:
    // A new painter for the key; see the class comment.
    [[nodiscard]] CLQMadePainter* MakePainter(const char* typeName, const char* styleName, int index);

    CExTableIndexedColor m_colorTable;
    RefPtr<IPATPrototypeImpl> m_registry;
    RefPtr<IGPPainterProvider> m_chained;
};

// The process-wide default provider, made on first use (thread-safe); never null.
CLQDefaultPainterProvider* GetDefaultPainterProvider();
// The default provider's colour table, which the grids share with their painters.
CExTableIndexedColor* GetPainterColorTable();
