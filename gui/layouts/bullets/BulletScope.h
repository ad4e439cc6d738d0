#pragma once

#include <cstdint>

class CLQBulletList;

// The numbering record of a draw, measure or arrange: the running counter and the bullet
// list that numbers. A bullet list opens a scope around its inner widget's operation; the
// bullets inside, given a context, find the innermost scope. The record lives beside the
// contexts rather than in them because layouts hand their children contexts of their own
// (copies), which would lose it. Scopes live on the stack and nest; user-interface thread
// only.
class BulletScope
{
public:
    struct Record
    {
        int32_t counter = 0;
        CLQBulletList* list = nullptr; // not counted: it outlives its scope
    };

    BulletScope(int32_t start, CLQBulletList* list);
    ~BulletScope();
    BulletScope(const BulletScope&) = delete;
    BulletScope& operator=(const BulletScope&) = delete;

    // The innermost scope's record; null without one, or for a null context.
    static Record* Find(const void* context);

private:
    Record m_record;
    BulletScope* m_outer;
};
