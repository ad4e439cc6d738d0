#pragma once

class CLQBDPropBag;
class CLQPropBagINIRobot;
class ICOByteStream;

// The library's string-file robot, made on first use with the defaults (comments, TAB
// continuation, quotes, "\r\n") and kept until FreeIniRobot; null when memory runs out.
// No lock: the user-interface thread only.
CLQPropBagINIRobot* GetIniRobot();
void FreeIniRobot();

// A new bag (no case folding, one reference for the caller) read from the stream (borrowed;
// null leaves the bag empty) with the robot given, whose own settings apply. Without a
// robot, the library's robot reads when the four settings are its defaults; other settings
// read with a robot of their own for this call, so the shared robot, which every string
// file is read with, never changes. Null only when the bag cannot be made.
CLQBDPropBag* ParseIniToBag(ICOByteStream* stream, CLQPropBagINIRobot* robot, const char* lineEnds,
                            int quotes, int comments, char continuation);
