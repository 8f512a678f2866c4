/*
 * Turns an EngineProject into a running engine with a view and wraps the engine's C calls in one
 * owning object. The constructor creates the engine first and then the controller that takes it
 * over; the destructor ends both through the controller. When either step fails m_controller stays
 * null, and every method then gives a neutral answer, so callers detect failure by testing
 * engine() or view().
 */
#include "EngineViewController.h"

#include <cstdio>
#include <string>
#include <vector>

#include "EngineProject.h"

EngineViewController::EngineViewController(int width, int height, const EngineProject& project)
{
    // These pointers borrow from project's strings, and properties borrows from both, so the
    // vector must not change or end before the engine has been created.
    std::vector<const char*> arguments;
    for (const std::string& argument : project.entryPointArguments)
        arguments.push_back(argument.c_str());

    VantrelEngineProject properties{};
    properties.struct_size = sizeof(properties);
    properties.assets_path = project.assetsFolder.c_str();
    properties.icu_data_path = project.icuDataFile.c_str();
    properties.app_library_path = project.appLibrary.c_str();
    properties.entry_point = project.entryPoint.c_str();
    properties.entry_point_argc = static_cast<int>(arguments.size());
    properties.entry_point_argv = arguments.data();

    VantrelEngineRef engine = VantrelEngineCreate(&properties);
    if (engine == nullptr) {
        // The controller's own failure line, so that every failed start says the same thing once.
        std::fputs("Failed to create view controller.\n", stderr);
        return;
    }
    // Reports its own failure and takes the engine with it.
    m_controller = VantrelViewControllerCreate(width, height, engine);
}

EngineViewController::~EngineViewController()
{
    if (m_controller != nullptr)
        VantrelViewControllerDestroy(m_controller);
}

VantrelEngineRef EngineViewController::engine() const
{
    return m_controller != nullptr ? VantrelViewControllerGetEngine(m_controller) : nullptr;
}

VantrelViewRef EngineViewController::view() const
{
    return m_controller != nullptr ? VantrelViewControllerGetView(m_controller) : nullptr;
}

HWND EngineViewController::viewWindow() const
{
    // view() already covers the missing controller, so one null test here handles both cases.
    VantrelViewRef shown = view();
    return shown != nullptr ? VantrelViewGetNativeWindow(shown) : nullptr;
}

void EngineViewController::forceRedraw()
{
    if (m_controller != nullptr)
        VantrelViewControllerForceRedraw(m_controller);
}

bool EngineViewController::requestClose(VantrelCallback closeAllowed, void* userData)
{
    // With no controller there is no app to ask, so the window may close at once and closeAllowed
    // is not called.
    if (m_controller == nullptr)
        return true;
    return VantrelViewControllerRequestClose(m_controller, closeAllowed, userData);
}

std::optional<LRESULT> EngineViewController::handleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                                      LPARAM lparam)
{
    if (m_controller == nullptr)
        return std::nullopt;
    // Zero is a valid answer to a message, so the optional, not the value, tells the caller
    // whether the engine handled it. On nullopt EngineWindow goes on with its own handling.
    LRESULT result = 0;
    if (VantrelViewControllerHandleTopLevelWindowProc(m_controller, window, message, wparam, lparam, &result))
        return result;
    return std::nullopt;
}
