#pragma once

#include <memory>
#include <vector>

#include "GP/IGPPainterManager.h"
#include "common/object/RefPtr.h"
#include "gui/painting/lookup/CLQMadePainter.h"

// The painter selector mixed into every painting widget: a style name, the first provider
// (counted) and further providers (not counted: their owners keep them alive while they
// are listed). The widget class supplies GetPainterType.
//
// CreatePainter with a first provider answers that provider's painter for (type, widget,
// style, index), null included. Without one it asks the default provider's chained lookup
// and keeps the answer as its first provider: since a painter answers itself as a provider,
// the first call fixes the widget's painter and later calls cost one virtual call. A new
// style takes effect once the first provider is set to null.
//
// Painters made for the manager (by the default registry's lookup in CreatePainter) belong
// to it and are deleted with it, also after SetFirstProvider replaced them, since a caller
// may still hold one. A painter answered by a chained or installed provider is never
// deleted here. Used on the user-interface thread only.
class CLQPainterManager : public IGPPainterManager
{
public:
    // No style name, no provider.
    CLQPainterManager() = default;
    // For a cloned widget: the style name; the first provider's Clone (painters clone to
    // null, so the clone looks its painter up again); the further providers' clones in
    // order, without nulls and repeats. The copy owns none of the source's painters; it
    // keeps the references of the clones it made and releases them when destroyed.
    CLQPainterManager(const CLQPainterManager& other);
    CLQPainterManager& operator=(const CLQPainterManager&) = delete;
    // Releases the first provider and deletes the painters made for the manager.
    ~CLQPainterManager() override;

    IGPPainter* CreatePainter(IGPWidget* widget, int index) override;
    IGPPainterProvider* GetFirstProvider() override { return m_first.Get(); }
    void SetFirstProvider(IGPPainterProvider* provider) override;
    // A painter made by the widget's owner becomes the first provider and belongs to the
    // manager from then on, as the painters it made itself; null, or a painter that memory
    // does not suffice to keep (it is deleted), leaves the provider as it was.
    void AdoptFirstPainter(std::unique_ptr<CLQMadePainter> painter);
    // Null and a provider already among the further ones are ignored (the first provider
    // is not compared); so is one that memory does not suffice for.
    void AddProvider(IGPPainterProvider* provider) override;
    // Unlinks the first of the further providers that is the provider, without releasing
    // it; the first provider is never removed.
    void RemoveProvider(IGPPainterProvider* provider) override;
    const char* GetStyleName() override;
    void SetStyleName(const char* styleName) override;
    void* GetPainterData() override { return nullptr; }
    // Does nothing here.
    void SetPainterData(void*) override {}

    // Draws the further providers' painters, in order, over the main painter: each is asked
    // for (type, the context's widget, style, 0) and its painter draws with the same
    // arguments.
    void DrawExtraPainters(IGPSurface* surface, const CGPRect* rect, PainterContext* context);

private:
    // The default provider's chained lookup, kept as the first provider.
    IGPPainter* FindPainter(IGPWidget* widget, int index);

    std::unique_ptr<char[]> m_styleName; // owned copy; null when unset
    // Painters made for the manager, deleted after every member below is gone.
    std::vector<std::unique_ptr<CLQMadePainter>> m_made;
    RefPtr<IGPPainterProvider> m_first; // may be a painter of m_made
    // m_first when it is the painter CreatePainter found, which later calls answer at once.
    IGPPainter* m_foundPainter = nullptr;
    std::vector<IGPPainterProvider*> m_extras;        // not counted
    std::vector<RefPtr<IGPPainterProvider>> m_clones; // references of the copy's clones
};
