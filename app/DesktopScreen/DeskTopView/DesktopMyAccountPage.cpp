/*
 * Builds the profile page once: a scroll area holds a title and a fixed-width card with a band,
 * the name and email, and the panels of action rows. Each row's behaviour is a function in a
 * RowActions, set before addPanels builds the rows; they switch the shell's pane, open a link,
 * open the deletion dialog or sign out. Later notices from the menu state go to refresh, which
 * rewrites the existing labels and band from the session values and rebuilds nothing.
 */
#include "DesktopScreen/DeskTopView/DesktopMyAccountPage.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "Dialogs/DeleteAccountDialog.h"
#include "Kit/AppFont.h"
#include "Kit/PageFrame.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/MenueProveder.h"
#include "Provider/OrderListProvider.h"
#include "Session/SignOut.h"
#include "Widgets/AccountPageKit.h"

using namespace AccountPageKit;

namespace {

constexpr int kCardWidth = 350;

} // namespace

DesktopMyAccountPage::DesktopMyAccountPage(HomeScreenProvider& home, MenueProveder& menu,
                                           OrderListProvider& orders, QWidget* parent)
    : QWidget(parent), m_home(home), m_menu(menu), m_orders(orders), m_band(nullptr), m_name(nullptr),
      m_email(nullptr)
{
    setObjectName(QStringLiteral("DesktopMyAccountPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* scroll = ScrollPage::make(this, AccountPageKit::kScrollStyle);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(28, 18, 28, 20);
    column->setSpacing(0);

    auto* title = new QLabel(QStringLiteral("Profile"), content);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFont::pageTitle());
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    column->addWidget(title);
    column->addSpacing(12);

    // The card: a band with the avatar, the name, then the two panels of rows.
    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("accountCard"));
    card->setFixedWidth(kCardWidth);
    // The selector names the card's object name, so the border stays off the labels and frames
    // inside it, which are QFrames too.
    card->setStyleSheet(QStringLiteral("QFrame#accountCard { background: %1; border: 1px solid %2;"
                                       " border-radius: %3px; }")
                            .arg(Theme::css(Theme::kCardSurface), Theme::css(Theme::kLine))
                            .arg(Theme::kRadiusPanel));
    auto* cardColumn = new QVBoxLayout(card);
    // One pixel on the sides and top keeps the band off the card's 1px border: of the 350 card
    // width, 348 is left for it.
    cardColumn->setContentsMargins(1, 1, 1, 14);
    cardColumn->setSpacing(0);
    m_band = new AccountBand(130, 120, 42, 15, card);
    cardColumn->addWidget(m_band);
    cardColumn->addSpacing(8);
    // Fills m_name and m_email through their addresses. refresh uses both without a null check, so
    // this has to come before the first refresh.
    cardColumn->addWidget(nameBlock(&m_name, &m_email, 18, 13, card));
    cardColumn->addSpacing(14);

    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(14, 0, 14, 0);
    rows->setSpacing(0);
    RowActions actions;
    // Switches the pane first and then asks for the orders.
    actions.myCourses = [this] {
        m_menu.updateScreen(QStringLiteral("My Course"));
        m_orders.loadAllOrderList();
    };
    actions.editProfile = [this] { m_menu.updateScreenWhenReady(QStringLiteral("EditProfile")); };
    // The row says "Terms & Conditions"; the page it opens is the privacy policy.
    actions.terms = [] { Constant::launchUrlData(Constant::links.value(QStringLiteral("privacy"))); };
    actions.contact = [this] { m_menu.updateScreen(QStringLiteral("support")); };
    actions.faq = [] { Constant::launchUrlData(Constant::links.value(QStringLiteral("faq"))); };
    actions.deleteAccount = [this] { openDeleteDialog(); };
    actions.logout = [] { signOut(); };
    addPanels(rows, actions, card);
    cardColumn->addLayout(rows);

    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addStretch();
    scroll->setWidget(content);

    connect(&m_menu, &MenueProveder::changed, this, &DesktopMyAccountPage::refresh);
    // The signal tells of later changes only, so the first values are filled in by hand.
    refresh();
}

DesktopMyAccountPage::~DesktopMyAccountPage() = default;

void DesktopMyAccountPage::signOut()
{
    SignOut::signOut(SignOut::Reason::Logout);
}

void DesktopMyAccountPage::refresh()
{
    m_name->setText(Constant::firstName);
    m_email->setText(Constant::userEmail);
    m_band->refresh();
}

// open returns at once while the dialog is still up, so the dialog lives on the heap and deletes
// itself when closed.
void DesktopMyAccountPage::openDeleteDialog()
{
    auto* dialog = new DeleteAccountDialog(m_home, this, DeleteAccountDialog::Form::Desktop);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void DesktopMyAccountPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PageFrame::paint(painter, QRectF(rect()), kPageGrey);
}
