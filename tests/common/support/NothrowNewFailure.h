#pragma once

// Makes one `new (std::nothrow)` of the test program answer null, so that a test can see
// how code meets running out of memory at each allocation in turn. The program's nothrow
// operator new is replaced (NothrowNewFailure.cpp); unarmed, it forwards to the ordinary
// operator new, so the sanitizers still watch every block.
class NothrowNewFailure
{
public:
    // The nothrow allocation number `skip` from now on (0: the next one) fails; the
    // others succeed. One failure at a time, until the object goes.
    explicit NothrowNewFailure(int skip);
    ~NothrowNewFailure();

    NothrowNewFailure(const NothrowNewFailure&) = delete;
    NothrowNewFailure& operator=(const NothrowNewFailure&) = delete;

    // True once the chosen allocation was made and failed.
    bool Happened() const;
};
