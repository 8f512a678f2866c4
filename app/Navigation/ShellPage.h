#pragma once

#include <QtPlugin>

// The page that holds the others: the desktop shell with its side menu, the
// mobile one with its tabs. The navigator finds it on the page stack when a
// page asks to go back to it.
class ShellPage
{
public:
    virtual ~ShellPage() = default;
    // Shows its Home page or tab once the pages over it are gone.
    virtual void showHome() = 0;
};

Q_DECLARE_INTERFACE(ShellPage, "vantrel.ShellPage")
