#include "Widgets/OrderCourseCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "PillButton.h"
#include "Widgets/CoursePicture.h"
#include "Widgets/CourseSubtitle.h"
#include "Widgets/ElidedLabel.h"

namespace {

const QColor kName = Theme::kText;
const QColor kPrice = Theme::kPrimary;
const QColor kIndigo = Theme::kViolet;

} // namespace

OrderCourseCard::OrderCourseCard(const std::optional<OrderListModel::Course>& course, Options options,
                                 QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("orderCourseCard"));
    setStyleSheet(QStringLiteral("QFrame#orderCourseCard { background: white; border: 1px solid %1;"
                                 " border-radius: %2px; }")
                      .arg(Theme::css(Theme::kOutline))
                      .arg(Theme::kRadiusCard));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 14, 12);
    row->setSpacing(14);

    m_picture = new CoursePicture(course ? course->image : std::nullopt, options.picture, this);
    row->addWidget(m_picture, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    m_name = new ElidedLabel(course ? course->courseName.value_or(QString()) : QString(), this);
    m_name->setObjectName(QStringLiteral("courseName"));
    m_name->setFont(AppFont::lead(QFont::DemiBold));
    QPalette palette = m_name->palette();
    palette.setColor(QPalette::WindowText, kName);
    m_name->setPalette(palette);
    column->addWidget(m_name);

    if (course && course->subtitle && !course->subtitle->trimmed().isEmpty()) {
        m_subtitle = new CourseSubtitle(*course->subtitle, this);
        column->addWidget(m_subtitle);
    }
    column->addStretch(1);

    if (options.price) {
        auto* priceRow = new QHBoxLayout;
        priceRow->setSpacing(12);
        m_price = new QLabel(*options.price, this);
        m_price->setObjectName(QStringLiteral("price"));
        m_price->setTextFormat(Qt::PlainText);
        m_price->setFont(AppFont::lead(QFont::DemiBold));
        QPalette pricePalette = m_price->palette();
        pricePalette.setColor(QPalette::WindowText, kPrice);
        m_price->setPalette(pricePalette);
        priceRow->addWidget(m_price, 1, Qt::AlignVCenter);
        if (options.viewDetails) {
            m_details = new PillButton(this);
            m_details->setObjectName(QStringLiteral("viewDetails"));
            m_details->setText(QStringLiteral("View Details"));
            m_details->setFont(AppFont::footnote(QFont::Medium));
            m_details->setFill(kIndigo);
            m_details->setTextColor(Qt::white);
            m_details->setHeight(34);
            m_details->setCursor(Qt::PointingHandCursor);
            connect(m_details, &PillButton::clicked, this, [viewDetails = options.viewDetails] { viewDetails(); });
            priceRow->addWidget(m_details, 0, Qt::AlignVCenter);
        }
        column->addLayout(priceRow);
    }
    row->addLayout(column, 1);
}

OrderCourseCard::~OrderCourseCard() = default;
