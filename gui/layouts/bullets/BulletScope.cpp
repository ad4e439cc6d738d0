/*
 * Links the open scopes into a per-thread stack, so a nested list counts separately and the outer
 * count then resumes.
 */
#include "gui/layouts/bullets/BulletScope.h"

namespace {

// The innermost open scope of the thread.
thread_local BulletScope* g_innermostBulletScope = nullptr;

} // namespace

BulletScope::BulletScope(int32_t start, CLQBulletList* list)
    : m_record{start, list}, m_outer(g_innermostBulletScope)
{
    g_innermostBulletScope = this;
}

BulletScope::~BulletScope()
{
    // Relies on scopes closing in reverse order of opening.
    g_innermostBulletScope = m_outer;
}

BulletScope::Record* BulletScope::Find()
{
    return g_innermostBulletScope != nullptr ? &g_innermostBulletScope->m_record : nullptr;
}
