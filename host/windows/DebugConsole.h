#pragma once

// Gives the process a console of its own and points stdout and stderr (the engine's too) at it.
void OpenDebugConsole();
