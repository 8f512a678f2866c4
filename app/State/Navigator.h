#pragma once

#include <QString>
#include <QVariantMap>

#include "Routes.h"

class QObject;

// How operations open pages and dialogs without knowing widgets. The app's
// shell implements it; tests put a recorder in its place.
class Navigator
{
public:
    virtual ~Navigator();

    // Pushes the page registered under route over the current pages.
    virtual void push(const QString& route, const QVariantMap& arguments = {}) = 0;
    virtual void pop() = 0;
    // Opens the dialog registered under name.
    virtual void showDialog(const QString& name, const QVariantMap& arguments = {}) = 0;
    virtual void closeTopDialog() = 0;
    // Closes the dialog that holds handle (the widget that started an
    // operation), if it is still open; any other dialog stays.
    virtual void closeDialogOf(QObject* handle);
    // Back to the shell (the desktop one with its side menu, the mobile one
    // with its tabs) on its Home page or tab: the shell already under the
    // open pages, a new one only when none is there. A navigator without a
    // page stack of its own pushes a new one.
    virtual void returnToShell();

    // The typed forms that callers use: a route constant of Routes.h and,
    // where the route takes any, its own arguments (RouteArguments.h).
    void push(const Routes::Page<>& route) { push(route.id()); }
    template <class Arguments> void push(const Routes::Page<Arguments>& route, const Arguments& arguments)
    {
        push(route.id(), arguments.toArguments());
    }
    void showDialog(const Routes::Dialog<>& route) { showDialog(route.id()); }
    template <class Arguments> void showDialog(const Routes::Dialog<Arguments>& route, const Arguments& arguments)
    {
        showDialog(route.id(), arguments.toArguments());
    }

    // The registry's navigator (StateRegistry::navigator()), reached in one
    // call. Without one, nothing opens and a debug line says what was asked.
    static void openPage(const QString& route, const QVariantMap& arguments = {});
    static void openDialog(const QString& name, const QVariantMap& arguments = {});
    static void openPage(const Routes::Page<>& route) { openPage(route.id()); }
    template <class Arguments>
    static void openPage(const Routes::Page<Arguments>& route, const Arguments& arguments)
    {
        openPage(route.id(), arguments.toArguments());
    }
    static void openDialog(const Routes::Dialog<>& route) { openDialog(route.id()); }
    template <class Arguments>
    static void openDialog(const Routes::Dialog<Arguments>& route, const Arguments& arguments)
    {
        openDialog(route.id(), arguments.toArguments());
    }
};

// The message bar: a transient bar at the bottom of the window.
class Messenger
{
public:
    enum class Style {
        Info,    // black text on 0xFFB6D6F1
        Success, // green bar
        Failure, // red bar
        Plain,   // the toolkit's default bar: white text on dark grey
        Slate,   // black text on 0xFF2A4255
    };

    virtual ~Messenger();
    virtual void showMessage(const QString& text, Style style = Style::Info) = 0;
    // One message per key: a newer one takes the place of the older, shown or
    // waiting. A kept message stays until withdrawn (other messages show
    // meanwhile and it comes back after them); any other one goes after the
    // usual while. A messenger without keys just shows the text.
    virtual void showKeyed(const QString& key, const QString& text, bool kept, Style style = Style::Info);
    // Takes the message of key away, shown or waiting.
    virtual void withdraw(const QString& key);

    // The registry's message bar (StateRegistry::messenger()), reached in
    // one call. Shows text when a message bar exists; quietly nothing otherwise.
    static void show(const QString& text, Style style = Style::Info);
    static void showFor(const QString& key, const QString& text, bool kept, Style style = Style::Info);
    static void withdrawFor(const QString& key);
};
