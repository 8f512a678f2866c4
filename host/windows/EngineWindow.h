#pragma once

#include <memory>

#include "EngineProject.h"
#include "Win32Window.h"

class EngineViewController;

// The main window: hosts the engine's view, lets the engine see every message first and shows itself once the
// engine has drawn its first frame.
class EngineWindow final : public Win32Window
{
public:
    explicit EngineWindow(const EngineProject& project);
    ~EngineWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;
    // The app is asked first: answers that have not reached the service yet keep the window open while the app
    // asks the student, and the window closes once the app lets it.
    bool OnCloseRequested() override;

private:
    static void ShowOnFirstFrame(void* window);
    static void CloseAllowed(void* window);

    EngineProject m_project;
    std::unique_ptr<EngineViewController> m_viewController;
    bool m_closeAllowed = false;
};
