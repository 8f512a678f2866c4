#pragma once

#include <string>
#include <vector>

// What the engine is created from: its assets, the ICU data file and the app library inside one folder.
struct EngineProject final
{
    explicit EngineProject(const std::wstring& projectFolder);

    std::wstring assetsFolder;
    std::wstring icuDataFile;
    std::wstring appLibrary;
    // Empty: the engine runs the app library's default entry routine.
    std::string entryPoint;
    std::vector<std::string> entryPointArguments;
};
