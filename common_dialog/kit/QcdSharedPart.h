#pragma once

// The counted sharing of an implementation part among the copies of a class: the part
// counts its holders in its `shares` member (1 when made), and the last holder to let go
// deletes it. Null parts (a failed allocation) are shared as null.

// A copy's share of the part; answers the part.
template <typename Part> Part* QcdTakeShare(Part* part)
{
    if (part != nullptr)
        ++part->shares;
    return part;
}

// Lets go of the holder's share, deleting the part with the last one; the holder keeps null.
template <typename Part> void QcdDropShare(Part*& part)
{
    if (part != nullptr && --part->shares == 0)
        delete part;
    part = nullptr;
}

// The assignment of the other holder's part: its share is taken before the own is dropped,
// so that assigning a part to a holder of it never frees it.
template <typename Part> void QcdAssignShare(Part*& part, Part* other)
{
    if (part == other)
        return;
    Part* taken = QcdTakeShare(other);
    QcdDropShare(part);
    part = taken;
}
