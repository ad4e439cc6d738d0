#pragma once

// The float nearest to value, however wide the registers the caller computed it in: a
// store to a volatile float rounds. The exact sum, product or quotient of two floats,
// computed in double or wider and rounded here, is the single-precision operation's
// result, since those formats hold more than twice float's 24 bits plus two.
inline float RoundToSingle(double value)
{
    volatile float stored = static_cast<float>(value);
    return stored;
}
