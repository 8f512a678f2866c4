/*
 * Builds a white page with a fixed app bar above a scrolling contact list, and sends a tapped
 * contact's link through launchURL, which logs it before opening it.
 */
#include "Screens/HelpScreen.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Kit/ScrollPage.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/ContactList.h"

HelpScreen::HelpScreen(Navigator* navigator, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HelpScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new BackAppBar(QStringLiteral("Contact Us"), this);
    page->addWidget(bar);
    bar->popPageOnBack(navigator);

    auto* scroll = ScrollPage::make(this);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("body"));
    body->setAutoFillBackground(true);
    // The body fills its own background, so it is given the page's white explicitly.
    body->setPalette(palette);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 20, 16, 24);
    auto* contacts = new ContactList(body);
    column->addWidget(contacts);
    // The stretch takes spare height, so a short contact list stays at the top.
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
    // The returned future is dropped, so the page does not wait for the opener.
    connect(contacts, &ContactList::linkRequested, this, [](const QString& link) { launchURL(link); });
}

HelpScreen::~HelpScreen() = default;

QFuture<void> HelpScreen::launchURL(const QString& link)
{
    Api::debugLine({}, link);
    return Constant::launchUrlData(link);
}
