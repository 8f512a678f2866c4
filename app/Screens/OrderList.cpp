#include "Screens/OrderList.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/OrderListProvider.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/OrderCourseCard.h"

OrderList::OrderList(OrderListProvider& orders, Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_orders(orders), m_bar(new BackAppBar(QStringLiteral("My Courses"), this)), m_body(nullptr)
{
    setObjectName(QStringLiteral("OrderList"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::kSurfacePale);
    setPalette(palette);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_bar);
    m_bar->popPageOnBack(navigator);
    auto* scroll = ScrollPage::make(this, Theme::scrollAreaBackground(QStringLiteral("transparent")));
    page->addWidget(scroll, 1);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 8, 14, 20);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body);
    column->addStretch(1);
    scroll->setWidget(content);

    connect(&m_orders, &OrderListProvider::changed, this, &OrderList::rebuild);
    rebuild();
}

OrderList::~OrderList() = default;

void OrderList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The empty state is sized by the window height.
    if (m_emptyHeight >= 0 && window() && window()->height() != m_emptyHeight)
        rebuild();
}

void OrderList::rebuild()
{
    if (m_content) {
        m_body->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const OrderListProvider& provider = m_orders;
    const auto& orders = provider.orders();
    m_emptyHeight = -1;
    if (provider.loadFailed()) {
        column->addSpacing(40);
        column->addWidget(new LoadFailurePanel(
            QStringLiteral("Your courses could not be loaded."),
            [&orders = m_orders] { orders.loadAllOrderList(); }, {}, m_content));
    } else if (orders.isEmpty()) {
        m_emptyHeight = window() ? window()->height() : height();
        column->addWidget(new emptyContaner2(m_emptyHeight, m_content));
    }
    // An order without a course shows nothing and takes no room. The cards
    // read the orders where they stand (the list is shared, not copied), by
    // the places of those with a course.
    QList<int> withCourse;
    withCourse.reserve(orders.size());
    for (int i = 0; i < orders.size(); ++i) {
        if (orders.at(i).course)
            withCourse.append(i);
    }
    if (!withCourse.isEmpty()) {
        // Only the cards in view are made; those a screen below follow one
        // a turn once the list stands, each card being a costly widget.
        auto* rows = new LazyRowList(m_content);
        rows->setSpacing(12);
        rows->setRowsBelowViewLater(true);
        rows->setRows(
            int(withCourse.size()),
            [orders, withCourse](int i, QWidget* parent) {
                OrderCourseCard::Options options;
                options.picture = QSize(96, 72);
                return new OrderCourseCard(orders.at(withCourse.at(i)).course, options, parent);
            },
            100);
        column->addWidget(rows);
    }
    m_body->addWidget(m_content);
    // Shown at once, not on the next turn of the event loop.
    if (isVisible())
        m_content->show();
}
