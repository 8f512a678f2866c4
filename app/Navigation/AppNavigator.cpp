#include "AppNavigator.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Navigation/ShellPage.h"
#include "PageNavigator.h"
#include "State/ExamGate.h"
#include "State/StateRegistry.h"
#include "engine_app.h"

namespace {

QHash<QString, AppNavigator::PageFactory>& pageFactories()
{
    static QHash<QString, AppNavigator::PageFactory> table;
    return table;
}

QHash<QString, AppNavigator::PageFactory>& dialogFactories()
{
    static QHash<QString, AppNavigator::PageFactory> table;
    return table;
}

} // namespace

AppNavigator::AppNavigator(PageNavigator* pages, QObject* parent) : QObject(parent), m_pages(pages)
{
    StateRegistry::instance().setNavigator(this);
    // Watched at the application: a key reaches the stack from the widget in
    // focus, but goes to the window itself when no widget has focus.
    if (m_pages)
        qApp->installEventFilter(this);
}

AppNavigator::~AppNavigator()
{
    if (StateRegistry::instance().navigator() == this)
        StateRegistry::instance().setNavigator(nullptr);
}

void AppNavigator::registerPage(const QString& route, PageFactory factory)
{
    pageFactories().insert(route, std::move(factory));
}

void AppNavigator::registerDialog(const QString& name, PageFactory factory)
{
    dialogFactories().insert(name, std::move(factory));
}

bool AppNavigator::hasPage(const QString& route)
{
    return pageFactories().contains(route);
}

bool AppNavigator::hasDialog(const QString& name)
{
    return dialogFactories().contains(name);
}

void AppNavigator::push(const QString& route, const QVariantMap& arguments)
{
    const auto factory = pageFactories().constFind(route);
    if (factory == pageFactories().constEnd()) {
        // Every route is registered at start: one that is not is a fault of the build.
        qCritical("No page registered for route %s", qUtf8Printable(route));
        Q_ASSERT_X(false, "AppNavigator::push", "route not registered");
        return;
    }
    // A page of the chosen exam's material waits for the chooser.
    if (ExamGate::routeNeedsExam(route) && !ExamGate::admit())
        return;
    engine::ensureFonts();
    if (QWidget* page = (*factory)(arguments)) {
        page->setProperty("route", route);
        m_pages->push(page);
    }
}

bool AppNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_pages)
        return QObject::eventFilter(watched, event);
    // Keys pass the stack on their way up from the page's widgets. With no
    // widget in focus (the one that had it was hidden or deleted, as when a
    // Retry gives way to the list it loaded) they go to the window alone.
    const bool atWindow = watched == m_pages->window() && watched != m_pages && !QApplication::focusWidget();
    if (watched != m_pages && !atWindow)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key != Qt::Key_Escape && key != Qt::Key_Back) || Constant::isDesktop() ||
        QApplication::activeModalWidget())
        return false;
    // The shells, the start pages, the sign-in and a running test are not
    // left by going back.
    static const QStringList roots{
        Routes::MyBottomBarPage.id(), Routes::LayoutScreen.id(),   Routes::GetStartedPage.id(),
        Routes::LoginScreen.id(),     Routes::NewLoginScreen.id(), Routes::RegisterScreen.id(),
        Routes::NewSignUpScreen.id(), Routes::QuestionsPage.id(),  Routes::StartExamScreen.id()};
    QWidget* top = m_pages->top();
    const QString route = top ? top->property("route").toString() : QString();
    if (route.isEmpty() || roots.contains(route) || m_pages->depth() < 2)
        return false;
    m_pages->pop();
    return true;
}

void AppNavigator::pop()
{
    m_pages->pop();
}

void AppNavigator::returnToShell()
{
    for (int i = m_pages ? m_pages->count() - 1 : -1; i >= 0; --i) {
        QWidget* page = m_pages->widget(i);
        if (auto* shell = qobject_cast<ShellPage*>(page)) {
            m_pages->removeUntil([page](QWidget* top) { return top == page; });
            shell->showHome();
            return;
        }
    }
    Navigator::returnToShell();
}

void AppNavigator::showDialog(const QString& name, const QVariantMap& arguments)
{
    const auto factory = dialogFactories().constFind(name);
    if (factory == dialogFactories().constEnd()) {
        qCritical("No dialog registered under %s", qUtf8Printable(name));
        Q_ASSERT_X(false, "AppNavigator::showDialog", "dialog not registered");
        return;
    }
    if (m_alone && m_alone->isVisible()) {
        Api::debugLine(QStringLiteral("Not opened over Access Blocked: "), name);
        return;
    }
    const bool alone = name == Routes::AccessBlockedDialog.id();
    m_dialogs.removeAll(nullptr);
    // A chooser or an update offer left under it would outlive the student
    // who signs out from it: they go, hidden before it is built.
    const QList<QPointer<QWidget>> leaving = alone ? std::exchange(m_dialogs, {}) : QList<QPointer<QWidget>>();
    for (const QPointer<QWidget>& open : leaving)
        open->hide();
    engine::ensureFonts();
    QWidget* dialog = (*factory)(arguments);
    for (const QPointer<QWidget>& open : leaving) {
        // Without the app's root window a dialog takes the active one as its
        // parent, which may be one of those leaving: that one stays hidden.
        bool holdsIt = false;
        for (QWidget* up = dialog ? dialog->parentWidget() : nullptr; up && !holdsIt; up = up->parentWidget())
            holdsIt = up == open;
        if (open && !holdsIt)
            open->deleteLater();
    }
    if (!dialog)
        return;
    if (alone)
        m_alone = dialog;
    m_dialogs.append(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* modal = qobject_cast<QDialog*>(dialog))
        modal->open();
    else
        dialog->show();
}

void AppNavigator::closeTopDialog()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

void AppNavigator::closeDialogOf(QObject* handle)
{
    auto* widget = qobject_cast<QWidget*>(handle);
    if (!widget)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(widget->window()))
        dialog->close();
}
