#pragma once

#include <QString>

// Where a library of the app's data folder lives, for a QLibrary to load on
// first use: the path the environment variable names when it is set (tests
// and benchmarks), else beside the library this code is part of
// (data/app.so), else the data folder beside the executable.
QString dataLibraryPath(const char* environmentVariable, const char* fileName);
