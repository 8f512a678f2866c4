/*
 * Holds the state that the engine and view halves share: a controller points to its engine and
 * embeds its view, while the engine owns its registrars by name.
 */
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_embedder.h"

struct VantrelPluginRegistrar
{
    std::string name;
};

struct VantrelEngine
{
    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring appLibraryPath;
    std::string entryPoint;
    std::vector<std::string> arguments;
    bool running = false;
    std::map<std::string, std::unique_ptr<VantrelPluginRegistrar>> registrars;
    VantrelCallback nextFrame = nullptr;
    void* nextFrameData = nullptr;
};

struct VantrelView
{
    HWND window = nullptr;
};

struct VantrelViewController
{
    VantrelEngine* engine = nullptr;
    VantrelView view;
    // Set at the start of destruction; the top-level hook then logs calls instead of answering
    // them.
    bool destroying = false;
    // The host's callback of a close request the stand-in app kept open.
    VantrelCallback closeAllowed = nullptr;
    void* closeAllowedData = nullptr;
    bool letClose = false;
};
