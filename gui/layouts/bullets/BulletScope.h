#pragma once

#include <cstdint>

class CLQBulletList;

// The numbering record of a draw, measure or arrange: the running counter and the bullet
// list that numbers. A bullet list opens a scope around its inner widget's operation; the
// bullets inside find the innermost scope, with or without a context. The record lives
// beside the contexts rather than in them because layouts hand their children contexts of
// their own (copies), which would lose it. Scopes live on the stack and nest; user-interface thread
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

    // The innermost scope's record; null outside every list.
    static Record* Find();

private:
    Record m_record;
    BulletScope* m_outer;
};
