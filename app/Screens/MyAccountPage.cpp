/*
 * Builds the mobile account page: a picture band with the back button, the student's name and
 * email, and a scrolling set of action rows. The rows are driven by callbacks collected in one
 * RowActions value, which start a load, push a route, open a link or dialog, or sign out. The
 * texts come from the shared Constant values and are read again at each show, so the page needs no
 * change signal.
 */
#include "Screens/MyAccountPage.h"

#include <QAbstractButton>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "Dialogs/DeleteAccountDialog.h"
#include "Kit/AssetImage.h"
#include "Kit/ScrollPage.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/OrderListProvider.h"
#include "Session/SignOut.h"
#include "State/Navigator.h"
#include "Widgets/AccountPageKit.h"
#include "Widgets/RoundBackButton.h"

using namespace AccountPageKit;

namespace {

// Both helpers accept a null navigator and then do nothing, so the callbacks need no check of
// their own.
void push(Navigator* navigator, const Routes::Page<>& route)
{
    if (navigator)
        navigator->push(route);
}

void closePage(Navigator* navigator)
{
    if (navigator)
        navigator->pop();
}

} // namespace

// m_band is declared before m_back in the class, so it already exists when it becomes the button's
// parent. The two labels stay null until nameBlock fills them in, which must happen before the
// closing refresh.
MyAccountPage::MyAccountPage(HomeScreenProvider& home, OrderListProvider& orders, Navigator* navigator,
                             QWidget* parent)
    : QWidget(parent), m_home(home), m_orders(orders), m_navigator(navigator),
      m_band(new AccountBand(130, 106, 32, 0, this)),
      m_back(new RoundBackButton(RoundBackButton::Look::OnPicture, m_band)), m_name(nullptr), m_email(nullptr)
{
    setObjectName(QStringLiteral("MyAccountPage"));
    setFocusPolicy(Qt::StrongFocus);
    m_band->setDecoration(AssetImage::pixmap(QStringLiteral("assets/images/Ellipse137.png")));
    // The button is placed by hand on the band, outside any layout, and raised above the band's
    // other children.
    m_back->move(5, 45);
    m_back->raise();
    connect(m_back, &QAbstractButton::clicked, this, [this] { closePage(m_navigator); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_band);
    column->addSpacing(8);
    column->addWidget(nameBlock(&m_name, &m_email, 18, 13, this));
    column->addSpacing(14);

    auto* scroll = ScrollPage::make(this, AccountPageKit::kScrollStyle);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 0, 16, 20);
    rows->setSpacing(0);

    RowActions actions;
    // On iOS the myCourses callback is left unset.
    if (Constant::platformName != QLatin1String("iOS")) {
        actions.myCourses = [this] {
            // The load is called before the route is pushed; the same order holds for the user
            // details below.
            m_orders.loadAllOrderList();
            push(m_navigator, Routes::OrderList);
        };
    }
    actions.editProfile = [this] {
        m_home.getUserDetailsData();
        push(m_navigator, Routes::EditProfileScreen);
    };
    actions.terms = [] { Constant::launchUrlData(Constant::links.value(QStringLiteral("privacy"))); };
    actions.contact = [this] { push(m_navigator, Routes::HelpScreen); };
    actions.faq = [] { Constant::launchUrlData(Constant::links.value(QStringLiteral("faq"))); };
    actions.deleteAccount = [this] { openDeleteDialog(); };
    actions.logout = [] { SignOut::signOut(SignOut::Reason::Logout); };
    addPanels(rows, actions, content);
    rows->addStretch();
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    refresh();
}

MyAccountPage::~MyAccountPage() = default;

void MyAccountPage::refresh()
{
    m_name->setText(Constant::firstName);
    m_email->setText(Constant::userEmail);
    m_band->refresh();
}

void MyAccountPage::openDeleteDialog()
{
    auto* dialog = new DeleteAccountDialog(m_home, this, DeleteAccountDialog::Form::Mobile);
    // Each request creates a new dialog, so a closed one must delete itself or they would pile up.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MyAccountPage::keyPressEvent(QKeyEvent* event)
{
    // Esc stands for the system's back request on a keyboard.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Returning here keeps the handled key from reaching the base class, which would pass it
        // on to the parent.
        closePage(m_navigator);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MyAccountPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPageGrey);
}

void MyAccountPage::showEvent(QShowEvent* event)
{
    // Back from profile editing: a changed name shows at once.
    refresh();
    // Key presses reach this page only while it or a child has the focus, so it takes the focus at
    // each show for Esc and Back to work.
    setFocus();
    QWidget::showEvent(event);
}
