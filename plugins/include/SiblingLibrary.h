#pragma once

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <cstdio>

// Looks up symbol in the library file name that lies beside the library
// holding anchor, loading it on the first call. Null when either is missing.
inline QFunctionPointer resolveSiblingSymbol(const void* anchor, const char* fileName, const char* symbol)
{
    Dl_info info{};
    if (!dladdr(anchor, &info) || !info.dli_fname)
        return nullptr;
    QLibrary library(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QLatin1Char('/') +
                     QLatin1String(fileName));
    QFunctionPointer function = library.resolve(symbol);
    if (!function)
        std::fprintf(stderr, "%s could not be loaded: %s\n", fileName, qPrintable(library.errorString()));
    return function;
}
