#pragma once

#include <cstdint>

class CGPStyleSheet;
class CGPStyleSheetStack;

// The sheets a layout applies per line, in the order added, each with the mask of its last
// push. The sheets are borrowed: each must outlive its place in the list.
class CGPStyleSheetList
{
public:
    CGPStyleSheetList();
    ~CGPStyleSheetList();
    CGPStyleSheetList(const CGPStyleSheetList&) = delete;
    CGPStyleSheetList& operator=(const CGPStyleSheetList&) = delete;

    // Appends the sheet with mask 0; false when memory runs out.
    [[nodiscard]] bool Add(CGPStyleSheet* sheet);
    // Pushes every sheet, the last added first, so that the first added ends on top; a null
    // stack does nothing.
    void PushAll(CGPStyleSheetStack* stack);
    // Pops every sheet with its mask, the first added first; a null stack does nothing.
    void PopAll(CGPStyleSheetStack* stack);

private:
    struct Node
    {
        Node* prev;
        Node* next;
        uint8_t mask;
        CGPStyleSheet* sheet; // borrowed
    };

    Node m_sentinel; // the ring's ends: next is the first added, prev the last
};
