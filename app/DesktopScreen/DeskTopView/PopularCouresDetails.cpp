/*
 * Shows one order as two columns that are built once, in the constructor, and afterwards only
 * moved and resized. The builders read the stored record and hand their boxes to a small
 * container, which places them by hand instead of through a layout. placeColumns picks the
 * arrangement from the window's width, first at construction and then on each resize. The amount
 * rows also record their name labels in a shared list, from which amountLabels reads the texts
 * back.
 */
#include "DesktopScreen/DeskTopView/PopularCouresDetails.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/OrderDisplay.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/ContactIcons.h"
#include "Widgets/CoursePage.h"
#include "Widgets/OrderCourseCard.h"

namespace {

const QColor kStrong = Theme::kText;
constexpr QColor kSoft = Theme::kCourseSoftText;
const QColor kDate = Theme::kTextGreeting;

// Plain text is forced because QLabel otherwise guesses the format, and order data that looks like
// markup would be rendered instead of shown as written. The colour goes into the palette's
// WindowText role, which a label draws its text with.
QLabel* text(const QString& value, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The line is the background of a frame one pixel high; the border is turned off so that it takes
// none of that pixel.
QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("divider"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(Theme::css(Theme::kLine)));
    return line;
}

// Arranges two columns: side by side, each a given width, or stacked.
class ColumnsWidget final : public QWidget
{
public:
    // Both widgets become children of this one and are deleted with it. They have no layout around
    // them, so they get a useful position and size only once place has been called.
    ColumnsWidget(QWidget* first, QWidget* second, QWidget* parent)
        : QWidget(parent), m_first(first), m_second(second)
    {
        m_first->setParent(this);
        m_second->setParent(this);
    }

    // Heights are worked out for the given width, since wrapped address lines need more room in a
    // narrower column. heightForWidth returns -1 for a widget whose height does not depend on its
    // width, and the size hint is used then. With columns 391 wide and 300 and 420 high, side by
    // side gives 782 x 420 and stacked gives 391 x 720.
    void place(bool sideBySide, int columnWidth)
    {
        m_sideBySide = sideBySide;
        m_columnWidth = columnWidth;
        const int firstHeight = m_first->heightForWidth(columnWidth) > 0 ? m_first->heightForWidth(columnWidth)
                                                                         : m_first->sizeHint().height();
        const int secondHeight = m_second->heightForWidth(columnWidth) > 0 ? m_second->heightForWidth(columnWidth)
                                                                           : m_second->sizeHint().height();
        m_first->setGeometry(0, 0, columnWidth, firstHeight);
        if (sideBySide)
            m_second->setGeometry(columnWidth, 0, columnWidth, secondHeight);
        else
            m_second->setGeometry(0, firstHeight, columnWidth, secondHeight);
        const int height = sideBySide ? qMax(firstHeight, secondHeight) : firstHeight + secondHeight;
        // Without a layout this widget has no size hint of its own, so the fixed size is what
        // tells the surrounding page how much room the columns need.
        setFixedSize(sideBySide ? 2 * columnWidth : columnWidth, height);
    }

private:
    QWidget* m_first;
    QWidget* m_second;
    bool m_sideBySide = false;
    int m_columnWidth = 0;
};

} // namespace

// The record is moved into m_order before the body runs, as both column builders read it from
// there. Without an id the title ends after "Order # ".
PopularCouresDetails::PopularCouresDetails(Navigator* navigator, std::optional<int> id,
                                           OrderListModel::MyOrdersCoursesModel order, QWidget* parent)
    : QWidget(parent), m_id(id), m_order(std::move(order)),
      m_bar(new BackAppBar(QStringLiteral("Order # ") + (id ? QString::number(*id) : QString()), this))
{
    setObjectName(QStringLiteral("PopularCouresDetails"));
    QVBoxLayout* column = CoursePage::scaffold(this, m_bar, navigator, QMargins(0, 0, 0, 24));
    column->setSpacing(0);
    // The layout's parent widget is the one it is installed on, so the columns and the divider are
    // made as children of the page's content.
    QWidget* content = column->parentWidget();
    // Both columns start without a parent because ColumnsWidget adopts them just below.
    m_first = buildOrderColumn(nullptr);
    m_second = buildCourseColumn(nullptr);
    m_columns = new ColumnsWidget(m_first, m_second, content);
    column->addWidget(m_columns, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addSpacing(30);
    auto* line = divider(content);
    column->addWidget(line);
    column->addStretch(1);
    // Gives the columns a first size at construction; later resizes correct it once the real
    // window width is known.
    placeColumns();
}

PopularCouresDetails::~PopularCouresDetails() = default;

// Read from the labels themselves, in the order the rows were added, so "Discount" is listed only
// when its row was made.
QStringList PopularCouresDetails::amountLabels() const
{
    QStringList labels;
    for (const QLabel* label : m_amountLabels)
        labels << label->text();
    return labels;
}

void PopularCouresDetails::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeColumns();
}

void PopularCouresDetails::placeColumns()
{
    // At 900 wide each column gets 391 pixels (900 / 2.3, cut down), 782 together; at 899 they are
    // stacked and each is 899 wide.
    const int windowWidth = window() ? window()->width() : width();
    const bool sideBySide = windowWidth >= kTwoColumnWidth;
    const int columnWidth = sideBySide ? int(windowWidth / 2.3) : windowWidth;
    // The header knows m_columns only as a QWidget, since ColumnsWidget is local to this file. The
    // cast holds because the constructor assigns nothing else to it.
    static_cast<ColumnsWidget*>(m_columns)->place(sideBySide, columnWidth);
}

QWidget* PopularCouresDetails::buildOrderColumn(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("orderColumn"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 0);
    column->setSpacing(10);

    // An order without an id shows a bare "#".
    auto* number = text(QStringLiteral("#") + (m_id ? QString::number(*m_id) : QString()),
                        AppFont::headline(QFont::DemiBold), kStrong, box);
    number->setObjectName(QStringLiteral("orderNumber"));
    column->addWidget(number);
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(8);
    auto* calendar = new QLabel(box);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setPixmap(ContactIcons::pixmap(ContactIcons::Kind::Calendar, 16, kDate));
    calendar->setFixedSize(16, 16);
    dateRow->addWidget(calendar);
    auto* date = text(OrderDisplay::dateText(m_order.createdAt), AppFont::footnote(), kDate, box);
    date->setObjectName(QStringLiteral("orderDate"));
    dateRow->addWidget(date, 1);
    column->addLayout(dateRow);
    column->addSpacing(8);

    auto* card = new QFrame(box);
    card->setObjectName(QStringLiteral("addressCard"));
    // The rule names the card's id because QLabel is a QFrame too: a plain QFrame selector would
    // also draw the border around each address line.
    card->setStyleSheet(QStringLiteral("QFrame#addressCard { background: white; border: 1px solid %1;"
                                       " border-radius: %2px; }")
                            .arg(Theme::css(Theme::kOutline))
                            .arg(Theme::kRadiusCard));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 14, 16, 14);
    cardColumn->setSpacing(4);
    cardColumn->addWidget(text(QStringLiteral("Address"), AppFont::bodyLarge(QFont::DemiBold), kStrong, card));
    cardColumn->addSpacing(4);
    const QStringList lines = OrderDisplay::addressLines(m_order);
    // Object names count from 1, so the first line is addressLine1. With no lines the card keeps
    // just its heading.
    for (int i = 0; i < lines.size(); ++i) {
        auto* line = text(lines.at(i), AppFont::footnote(), kSoft, card);
        line->setObjectName(QStringLiteral("addressLine%1").arg(i + 1));
        line->setWordWrap(true);
        cardColumn->addWidget(line);
    }
    column->addWidget(card);
    column->addSpacing(8);

    column->addWidget(text(QStringLiteral("Payment Method"), AppFont::bodyLarge(QFont::DemiBold), kStrong, box));
    // A missing payment method leaves an empty label under the heading rather than dropping the
    // row.
    auto* method = text(m_order.paymentMethod.value_or(QString()), AppFont::footnote(), kSoft, box);
    method->setObjectName(QStringLiteral("paymentMethod"));
    column->addWidget(method);
    return box;
}

QWidget* PopularCouresDetails::buildCourseColumn(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("courseColumn"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 0);
    column->setSpacing(0);
    // Without a course the card and its spacing are both left out, and the amounts start at the
    // top.
    if (m_order.course) {
        OrderCourseCard::Options options;
        options.price = QStringLiteral("Rs. ") + m_order.course->fullPrice.value_or(QString());
        column->addWidget(new OrderCourseCard(m_order.course, options, box));
        column->addSpacing(18);
    }
    // Adds one name and amount line to the column. The name takes the stretch, which pushes the
    // amount to the right edge, and it is also recorded for amountLabels. The lambda captures
    // locals by reference, so it must not be kept beyond this call.
    const auto row = [&](const QString& label, const std::optional<int>& amount, bool strong) {
        auto* line = new QHBoxLayout;
        const QFont font = AppFont::poppins(strong ? 16 : 14, strong ? QFont::DemiBold : QFont::Normal);
        auto* name = text(label, font, strong ? kStrong : kSoft, box);
        name->setObjectName(QStringLiteral("amountLabel"));
        m_amountLabels << name;
        line->addWidget(name, 1);
        auto* value = text(OrderDisplay::amountText(amount), font, kStrong, box);
        value->setObjectName(QStringLiteral("amount:") + label);
        line->addWidget(value, 0, Qt::AlignRight);
        column->addLayout(line);
    };
    row(QStringLiteral("Subtotal"), m_order.subtotal, false);
    column->addSpacing(10);
    // The row brings its own spacing with it, so leaving it out does not double the gap between
    // Subtotal and Tax.
    if (OrderDisplay::showsDiscount(m_order)) {
        row(QStringLiteral("Discount"), m_order.couponDiscount, false);
        column->addSpacing(10);
    }
    row(QStringLiteral("Tax"), m_order.taxPrice, false);
    column->addSpacing(10);
    column->addWidget(divider(box));
    column->addSpacing(10);
    row(QStringLiteral("Final Amount"), m_order.totalPrice, true);
    column->addSpacing(10);
    column->addWidget(divider(box));
    return box;
}
