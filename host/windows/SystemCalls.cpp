/*
 * Holds one process-wide table, returned by reference, so a replaced entry affects every later
 * call through it.
 */
#include "SystemCalls.h"

#include <dwmapi.h>

#include "engine_embedder.h"

SystemCalls& systemCalls()
{
    static SystemCalls calls{&SetWindowDisplayAffinity, &DwmSetWindowAttribute, &VantrelDesktopGetDpiForMonitor};
    return calls;
}
