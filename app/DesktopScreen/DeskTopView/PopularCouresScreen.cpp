/*
 * Shows the user's orders in a scrolled panel whose body is one of four: busy, failed, empty or a
 * list of cards. refresh derives the body from the provider's state and rebuilds it only when it
 * differs from m_shown, so whoever needs a rebuild of the same kind must reset m_shown first, as
 * the changed handler and resizeEvent do. A card's details action goes through openDetails to the
 * navigator, and the back button returns to the profile through the menu provider.
 */
#include "DesktopScreen/DeskTopView/PopularCouresScreen.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Kit/AppFont.h"
#include "Kit/PageFrame.h"
#include "Kit/Theme.h"
#include "Model/OrderDisplay.h"
#include "Provider/MenueProveder.h"
#include "Provider/OrderListProvider.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/OrderCourseCard.h"
#include "Widgets/RoundBackButton.h"

namespace {

const QColor kTitle = Theme::kText;

// The rounded white panel the page sits on.
class Panel final : public QWidget
{
public:
    explicit Panel(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ordersPanel")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PageFrame::paint(painter, QRectF(rect()), Qt::white);
    }
};

} // namespace

PopularCouresScreen::PopularCouresScreen(OrderListProvider& orders, MenueProveder& menu, Navigator* navigator,
                                         QWidget* parent)
    : QWidget(parent), m_orders(orders), m_menu(menu), m_navigator(navigator), m_back(nullptr), m_body(nullptr)
{
    setObjectName(QStringLiteral("PopularCouresScreen"));
    // The panel fills the shell's page area, as every desktop page does.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new Panel(this);
    outer->addWidget(panel);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(8, 8, 8, 8);

    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A transparent scroll area lets the rounded panel behind it show through.
    scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")));
    panelColumn->addWidget(scroll);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    m_back = new RoundBackButton(RoundBackButton::Look::Tinted, content);
    header->addWidget(m_back);
    auto* title = new QLabel(QStringLiteral("My Courses"), content);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFont::pageTitle());
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, kTitle);
    title->setPalette(palette);
    header->addWidget(title, 1);
    column->addLayout(header);

    // The body has a layout of its own, so refresh can swap its content without touching the
    // header above or the stretch below.
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body);
    column->addStretch(1);
    scroll->setWidget(content);

    connect(m_back, &QAbstractButton::clicked, this,
            [&menu = m_menu] { menu.updateScreenAndClearGroup(QStringLiteral("Profile")); });
    // Without the reset, new orders arriving while cards are already shown would be the same kind
    // of body, and refresh would return early with the old cards in place.
    connect(&m_orders, &OrderListProvider::changed, this, [this] {
        m_shown.reset();
        refresh();
    });
    // Shows whatever state the provider is in now; it does not start a load.
    refresh();
}

PopularCouresScreen::~PopularCouresScreen() = default;

// Most resizes cost little, as refresh returns at once when the body is unchanged. The empty state
// is rebuilt only if the window height differs from the one it was made for, so a change of width
// alone leaves it.
void PopularCouresScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The empty state is sized by the window height.
    if (m_shown == Body::Empty && window() && window()->height() != m_emptyHeight)
        m_shown.reset();
    refresh();
}

// The index is checked against the provider's present list, which may have become shorter since
// the card was made; a tap on such a card does nothing. Without a navigator nothing is pushed.
void PopularCouresScreen::openDetails(int index)
{
    const auto& orders = m_orders.orders();
    if (index < 0 || index >= orders.size())
        return;
    const OrderListModel::MyOrdersCoursesModel& order = orders.at(index);
    if (m_navigator)
        m_navigator->push(Routes::PopularCouresDetails, Routes::CourseDetailsArguments{order.id, order});
}

void PopularCouresScreen::refresh()
{
    const OrderListProvider& provider = m_orders;
    // The order of the tests matters: loading wins over an earlier failure or existing orders, and
    // a failure wins over an empty list, so a failed load is not shown as having no courses.
    const Body body = provider.isLoading()          ? Body::Loading
                      : provider.loadFailed()       ? Body::Failed
                      : provider.orders().isEmpty() ? Body::Empty
                                                    : Body::Cards;
    if (m_shown == body)
        return;
    m_shown = body;
    // The old content is hidden at once so that it never shows beside the new one, but deleted
    // later: a retry tapped inside it can lead back here while its button is still handling the
    // click.
    if (m_content) {
        m_body->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    switch (body) {
    case Body::Loading:
        column->addSpacing(60);
        column->addWidget(new BusyIndicator(m_content), 0, Qt::AlignHCenter);
        break;
    case Body::Failed:
        column->addSpacing(40);
        column->addWidget(new LoadFailurePanel(
            QStringLiteral("Your courses could not be loaded."),
            [&orders = m_orders] { orders.loadAllOrderList(); }, {}, m_content));
        break;
    case Body::Empty:
        // Remembered so that resizeEvent can tell whether the empty state still fits the window.
        m_emptyHeight = window() ? window()->height() : height();
        column->addWidget(new emptyContaner(m_emptyHeight, m_content));
        break;
    case Body::Cards: {
        // Only the cards in view are made.
        const auto orders = provider.orders();
        auto* rows = new LazyRowList(m_content);
        rows->setSpacing(14);
        // Cards are made later, as they come into view, so the callback keeps its own copy of the
        // orders and its indexes stay valid for that copy. The details action passes on just the
        // index, which openDetails looks up in the provider again.
        rows->setRows(
            int(orders.size()),
            [this, orders](int i, QWidget* parent) {
                OrderCourseCard::Options options;
                options.price = OrderDisplay::amountText(orders.at(i).totalPrice);
                options.viewDetails = [this, i] { openDetails(i); };
                return new OrderCourseCard(orders.at(i).course, options, parent);
            },
            120);
        column->addWidget(rows);
        break;
    }
    }
    // Adding the content to the layout also gives it its parent, as it was made without one.
    m_body->addWidget(m_content);
    // Shown at once, not on the next turn of the event loop.
    if (isVisible())
        m_content->show();
}
