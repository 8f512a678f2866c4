#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>

#include "State/Navigator.h"

class PageNavigator;
class QWidget;

// The Navigator that operations use, over the app's page stack. Screens
// register the pages and dialogs that operations may open by name.
class AppNavigator final : public QObject, public Navigator
{
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget*(const QVariantMap& arguments)>;

    AppNavigator(PageNavigator* pages, QObject* parent = nullptr);
    ~AppNavigator() override;

    static void registerPage(const QString& route, PageFactory factory);
    static void registerDialog(const QString& name, PageFactory factory);
    // Registration by route constant. The factory takes the route's arguments
    // struct, nothing for a route without arguments, or the page's own reader
    // of the argument map.
    template <class Arguments, class Factory>
    static void registerPage(const Routes::Page<Arguments>& route, Factory factory)
    {
        registerPage(route.id(), adapt<Arguments>(std::move(factory)));
    }
    template <class Arguments, class Factory>
    static void registerDialog(const Routes::Dialog<Arguments>& route, Factory factory)
    {
        registerDialog(route.id(), adapt<Arguments>(std::move(factory)));
    }
    static bool hasPage(const QString& route);
    static bool hasDialog(const QString& name);

    using Navigator::push;
    using Navigator::showDialog;
    void push(const QString& route, const QVariantMap& arguments = {}) override;
    void pop() override;
    // While "Access Blocked" is up no other dialog opens: its "Logout" is the
    // only way on. When it opens, the dialogs opened before it go.
    void showDialog(const QString& name, const QVariantMap& arguments = {}) override;
    void closeTopDialog() override;
    void closeDialogOf(QObject* handle) override;
    // Takes away the pages over the topmost shell on the stack and shows its
    // Home; pushes a new shell only when the stack holds none.
    void returnToShell() override;

protected:
    // On the mobile form, Esc (or the back key) that no page took goes back
    // from a page pushed over another, as the system back action does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Arguments, class Factory> static PageFactory adapt(Factory factory)
    {
        if constexpr (std::is_invocable_v<Factory&, const QVariantMap&>)
            return factory;
        else if constexpr (std::is_same_v<Arguments, Routes::NoArguments>)
            return [factory](const QVariantMap&) -> QWidget* { return factory(); };
        else
            return [factory](const QVariantMap& arguments) -> QWidget* {
                return factory(Arguments::fromArguments(arguments));
            };
    }

    QPointer<PageNavigator> m_pages;
    // The dialogs opened here that are still open, and the one that keeps
    // every other out while it is open.
    QList<QPointer<QWidget>> m_dialogs;
    QPointer<QWidget> m_alone;
};
