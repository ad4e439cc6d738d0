#pragma once

class CLQPropBagINIRobot;

// The library's INI robot, configured with the four options: made on first use, and made
// anew when the options differ from those it was made with (a robot keeps the lexer it
// built first, so new options would not reach it otherwise). Borrowed; null when memory runs
// out. lineEnds: null or "" means "\r\n". No lock: the user-interface thread only.
CLQPropBagINIRobot* GetDataIniRobot(const char* lineEnds, int quotes, int comments, char continuation);
// Frees the INI robot and the library's CSV robot, when they exist.
void FreeDataRobots();
