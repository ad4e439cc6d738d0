#pragma once

// Deletes the process's default and custom running panels and closes the task store (the
// library's detach); the next GetRunningPanel or GetCustomRunningPanel makes them again.
void QcdFreeRunningPanels();
