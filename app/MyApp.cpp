/*
 * Builds the root widget around a single page stack, puts the splash on it, and records the
 * window's width at each resize. The constructor ends by pushing the first page, when theme,
 * routes, navigator and messenger are all in place. A close either goes through at once or is held
 * by a dialog, whose signal sets a flag and closes the window again.
 */
#include "MyApp.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "AppRoutes.h"
#include "Constant.h"
#include "Dialogs/UnsentAnswersDialog.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Navigation/AppMessenger.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "Provider/StartTestProvider.h"

MyApp::MyApp(StartTestProveder& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_pages(new PageNavigator(this))
{
    setWindowTitle(QString::fromLatin1(title()));
    setObjectName(QStringLiteral("MyApp"));
    Theme::apply(this);
    FocusRing::install();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    registerAppRoutes();
    // The splash is built with this navigator, so the assignment must come before the push below.
    m_navigator = new AppNavigator(m_pages, this);
    new AppMessenger(this); // the message bar; installs itself as the registry's messenger
    m_pages->push(new HomeFrame(newSplashScreen(m_navigator)));
}

MyApp::~MyApp() = default;

void MyApp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Constant::screenWidth = event->size().width();
    Api::debugLine(QStringLiteral("myScreenWidth: "), QString::number(Constant::screenWidth));
}

void MyApp::closeEvent(QCloseEvent* event)
{
    if (m_closeAllowed || m_session.unsentAnswerCount() == 0) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    // A repeated close is ignored without opening a second dialog. The QPointer becomes null when
    // the dialog is deleted, so a later close asks again.
    if (m_unsentDialog)
        return;
    auto* dialog = new UnsentAnswersDialog(window(), m_session);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &UnsentAnswersDialog::closeAllowed, this, [this] {
        // Set before close(), which would otherwise be held again while answers are still unsent.
        m_closeAllowed = true;
        window()->close();
    });
    m_unsentDialog = dialog;
    dialog->open();
}

HomeFrame::HomeFrame(QWidget* splash, QWidget* parent) : QWidget(parent), m_splash(splash)
{
    setObjectName(QStringLiteral("HomeFrame"));
    // A palette, not a style sheet: the first frame then needs no style sheet machinery.
    QPalette teal = palette();
    teal.setColor(QPalette::Window, Theme::kSplash);
    setPalette(teal);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splash);
}

HomeFrame::~HomeFrame() = default;

void HomeFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The fraction is cut off: a width of 1000 gives 232, leaving 536 for the splash.
    const int margin = int(event->size().width() / 4.3);
    layout()->setContentsMargins(margin, margin, margin, margin);
}
