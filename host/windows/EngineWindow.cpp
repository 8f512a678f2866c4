#include "EngineWindow.h"

#include "AppPlugins.h"
#include "EngineViewController.h"

EngineWindow::EngineWindow(const EngineProject& project) : m_project(project) {}

EngineWindow::~EngineWindow()
{
    // reset() empties the field before the engine ends; the project copy goes next (member order), then the base
    // part, which acts only as a Win32Window.
    m_viewController.reset();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (m_viewController) {
        if (std::optional<LRESULT> result =
                m_viewController->handleTopLevelWindowProc(window, message, wparam, lparam))
            return *result;
    }

    if (message == WM_FONTCHANGE && m_viewController && m_viewController->engine() != nullptr)
        VantrelEngineReloadSystemFonts(m_viewController->engine());

    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

bool EngineWindow::OnWindowCreated()
{
    if (!Win32Window::OnWindowCreated())
        return false;

    const RECT frame = ClientArea();
    m_viewController =
        std::make_unique<EngineViewController>(frame.right - frame.left, frame.bottom - frame.top, m_project);
    if (m_viewController->engine() == nullptr || m_viewController->view() == nullptr)
        return false;

    RegisterAppPlugins(m_viewController->engine());
    EmbedChildWindow(m_viewController->viewWindow());
    VantrelEngineSetNextFrameCallback(m_viewController->engine(), &EngineWindow::ShowOnFirstFrame, this);
    m_viewController->forceRedraw();
    return true;
}

void EngineWindow::OnWindowDestroyed()
{
    if (m_viewController) {
        // The field is empty before the engine shuts down, so messages the shutdown causes no longer reach it.
        std::unique_ptr<EngineViewController> ending = std::move(m_viewController);
        ending.reset();
    }
    Win32Window::OnWindowDestroyed();
}

void EngineWindow::ShowOnFirstFrame(void* window)
{
    static_cast<EngineWindow*>(window)->Show();
}

bool EngineWindow::OnCloseRequested()
{
    // Once the app has let the window close, it closes without asking again.
    if (m_closeAllowed || !m_viewController)
        return true;
    return m_viewController->requestClose(&EngineWindow::CloseAllowed, this);
}

void EngineWindow::CloseAllowed(void* window)
{
    auto* self = static_cast<EngineWindow*>(window);
    self->m_closeAllowed = true;
    // Posted rather than closed here: the engine is still running the code that let the window close.
    if (self->WindowHandle() != nullptr)
        PostMessageW(self->WindowHandle(), WM_CLOSE, 0, 0);
}
