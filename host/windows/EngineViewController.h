#pragma once

#include <windows.h>

#include <optional>

#include "engine_embedder.h"

struct EngineProject;

// Owns the engine's view controller, and through it the engine made from a project and the engine's view.
class EngineViewController final
{
public:
    // A view of width x height physical pixels. When the engine or its view cannot be made, the controller has
    // neither, after "Failed to create view controller." on stderr.
    EngineViewController(int width, int height, const EngineProject& project);
    ~EngineViewController();

    EngineViewController(const EngineViewController&) = delete;
    EngineViewController& operator=(const EngineViewController&) = delete;

    VantrelEngineRef engine() const;
    VantrelViewRef view() const;
    HWND viewWindow() const;

    void forceRedraw();
    // Whether the app lets the window close now; if not, closeAllowed(userData) follows once it does.
    bool requestClose(VantrelCallback closeAllowed, void* userData);
    // The engine's answer when it handled the message.
    std::optional<LRESULT> handleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

private:
    VantrelViewControllerRef m_controller = nullptr;
};
