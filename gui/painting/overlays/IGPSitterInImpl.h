#pragma once

#include <cstdint>
#include <vector>

#include "GP/IGPSitterIn.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The sitter-in overlay set: one recording surface per key, in a list newest first, and
// the stack of recordings open now (see IGPSitterIn). The sitter-in widget replays the
// whole set into its own rectangle whenever it draws.
//
// | call                          | current afterwards                                    |
// |-------------------------------|-------------------------------------------------------|
// | BeginRecord(k)                | k, with the recording open before it underneath       |
// | EndRecord                     | the recording open around the one ended, or none      |
// | EndRecord with none open      | none (nothing happens)                                |
// | Remove(k), k open             | k leaves the stack wherever it is; the rest stays     |
// | Remove(k), k not in the set   | unchanged                                             |
class IGPSitterInImpl : public CLQRefCountImpl<IGPSitterInImpl, CLQObjectImpl<IGPSitterIn>>
{
public:
    enum class ReplayOrder : uint8_t
    {
        NewestFirst, // the list's order
        OldestFirst, // later recordings over earlier ones
    };

    // One reference, the creator's; no recording.
    IGPSitterInImpl() = default;
    IGPSitterInImpl(const IGPSitterInImpl&) = delete;
    IGPSitterInImpl& operator=(const IGPSitterInImpl&) = delete;

    void BeginRecord(IGPSurface* surface, intptr_t key, const CGPRect* rect) override;
    void EndRecord(IGPSurface* surface, intptr_t key, WidgetDrawContext* context) override;
    void Remove(intptr_t key) override;
    IGPSurface* GetCurrentSurface() override;

    // Replays every recording onto the target (borrowed) in the order given; nothing for a
    // null target. The list keeps its order.
    void ReplayAll(IGPSurface* target, ReplayOrder order);
    // The union of every recording's rectangle, starting from the newest; out is left
    // unchanged when the set is empty (or null).
    void GetBounds(CGPRect* out) const;

protected:
    // Deletes every recording.
    virtual ~IGPSitterInImpl();

private:
    friend CLQRefCountImpl;
    struct Node;

    Node* Find(intptr_t key) const;
    void Reverse();

    CLQRefCount m_count{1};
    Node* m_head = nullptr; // owned list, newest first
    // The open recordings, innermost last; a null entry is one that could not be made for
    // want of memory, so that drawing is skipped until its EndRecord.
    std::vector<Node*> m_open;
};
