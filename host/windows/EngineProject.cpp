/*
 * Derives the engine's three file paths by appending fixed names to one folder.
 */
#include "EngineProject.h"

EngineProject::EngineProject(const std::wstring& projectFolder)
    : assetsFolder(projectFolder + L"\\assets"), icuDataFile(projectFolder + L"\\icudtl.dat"),
      appLibrary(projectFolder + L"\\app.so")
{}
