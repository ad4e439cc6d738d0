#include "common/containers/CLQBinaryArrayT.h"

// note [sorted search]
// FindSorted keeps the candidate range [low, high] and halves it: an element the key is
// greater than cannot be the answer, so the range starts after it; any other element may
// be, so the range ends at it. When one element is left the key is compared with it
// once more: equal means found, greater means the key goes after it. The search
// therefore lands on the first of several equal elements (the lower bound). A sorted
// array of n elements costs about log2(n) + 1 calls of the compare function.

int CompareInt32(const int32_t* key, const int32_t* element)
{
    return (*key > *element) - (*key < *element);
}

int CompareInt64(const int64_t* key, const int64_t* element)
{
    return (*key > *element) - (*key < *element);
}
