#include "common/graphics/CGPPoint.h"

#include "common/graphics/GPCoord.h"
#include "common/text/LQText.h"

void CGPPoint::Set(int32_t px, int32_t py)
{
    x = px;
    y = py;
}

void CGPPoint::Assign(const CGPPoint* other)
{
    if (other != nullptr && other != this)
        Set(other->x, other->y);
}

bool CGPPoint::operator==(const CGPPoint& other) const
{
    return this == &other || (x == other.x && y == other.y);
}

void CGPPoint::Offset(int32_t dx, int32_t dy)
{
    x = AddCoord(x, dx);
    y = AddCoord(y, dy);
}

// Only the first 31 characters count. Each of the first two commas ends a piece that
// goes to the first integer, so "1,2,3" leaves 2 there; the second integer is read only
// for exactly one comma with something after it.
bool ParseIntPair(const char* text, int32_t* pair)
{
    if (pair == nullptr)
        return false;
    pair[0] = 0;
    pair[1] = 0;
    if (text == nullptr)
        return false;
    char buffer[32] = {};
    StrNCopy(text, 31, buffer);

    char* piece = buffer;
    int commas = 0;
    for (char* at = buffer; *at != '\0' && commas < 2; ++at) {
        if (*at != ',')
            continue;
        *at = '\0';
        pair[0] = StrToInt(piece, 0);
        piece = at + 1;
        ++commas;
    }
    if (commas != 1 || *piece == '\0')
        return false;
    pair[1] = StrToInt(piece, 0);
    return true;
}

bool ParsePoint(const char* text, CGPPoint& point)
{
    int32_t pair[2];
    bool parsed = ParseIntPair(text, pair);
    point.Set(pair[0], pair[1]);
    return parsed;
}
