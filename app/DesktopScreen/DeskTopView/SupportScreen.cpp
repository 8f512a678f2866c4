/*
 * Lays out the contact page as a scrolling column, with a header row over a white card that holds
 * a ContactList, all on a rounded panel painted by the widget itself. A link chosen in the list
 * goes through launchURL, which logs it and passes it to Constant. The back button asks the menu
 * provider for the "Profile" screen, so it leads there however the page was reached.
 */
#include "DesktopScreen/DeskTopView/SupportScreen.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/MenueProveder.h"
#include "Widgets/ContactList.h"
#include "Widgets/RoundBackButton.h"

namespace {

const QColor kPanel = Theme::kSurfacePale;
const QColor kTitle = Theme::kPageTitle;

} // namespace

SupportScreen::SupportScreen(MenueProveder& menu, QWidget* parent) : QWidget(parent), m_menu(menu)
{
    setObjectName(QStringLiteral("SupportScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);

    auto* scroll = ScrollPage::make(this, Theme::scrollAreaBackground(QStringLiteral("transparent")));
    scroll->setObjectName(QStringLiteral("supportScroll"));
    page->addWidget(scroll);

    // Made without a parent; the scroll area takes ownership in setWidget below.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(28, 24, 28, 28);
    column->setSpacing(20);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    auto* backButton = new RoundBackButton(content);
    connect(backButton, &QAbstractButton::clicked, this, &SupportScreen::back);
    header->addWidget(backButton);
    auto* title = new QLabel(QStringLiteral("Contact Us"), content);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFont::pageTitle());
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, kTitle);
    title->setPalette(palette);
    header->addWidget(title, 1);
    column->addLayout(header);

    auto* card = new QWidget(content);
    card->setObjectName(QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The arguments fill the lowest number first, so the outline colour goes to %1 and the radius
    // to %2, although %2 stands first in the text. The #card selector keeps the border off the
    // widgets inside the card.
    card->setStyleSheet(QStringLiteral("#card { background: white; border-radius: %2px; border: 1px solid %1; }")
                            .arg(Theme::css(Theme::kOutline))
                            .arg(Theme::kRadiusPanel));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(28, 24, 28, 28);
    auto* contacts = new ContactList(card);
    cardColumn->addWidget(contacts);
    column->addWidget(card);
    column->addStretch(1);
    scroll->setWidget(content);

    // The future that launchURL returns is dropped here, so the page does not wait for the link to
    // open.
    connect(contacts, &ContactList::linkRequested, this, [](const QString& link) { launchURL(link); });
}

SupportScreen::~SupportScreen() = default;

// Static and free of page state, so it can be called without a SupportScreen; the returned future
// is there for callers that want to follow the launch.
QFuture<void> SupportScreen::launchURL(const QString& link)
{
    Api::debugLine({}, link);
    return Constant::launchUrlData(link);
}

void SupportScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The scroll area above is given a transparent background so that this panel and its rounded
    // corners stay visible.
    painter.setBrush(kPanel);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
}

void SupportScreen::back()
{
    // No menu group stays highlighted: the account page belongs to none.
    m_menu.updateScreenAndClearGroup(QStringLiteral("Profile"));
}
