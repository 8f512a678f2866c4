#include "OrderDisplay.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "Constant.h"
#include "StudyMaterialsModel.h"

namespace OrderDisplay {

QString dateText(const std::optional<QString>& createdAt)
{
    if (!createdAt)
        return {};
    QString text = createdAt->trimmed();
    // The service may send microseconds; Qt reads at most milliseconds.
    static const QRegularExpression fraction(QStringLiteral("(T\\d{2}:\\d{2}:\\d{2}\\.\\d{3})\\d+"));
    text.replace(fraction, QStringLiteral("\\1"));
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    // A date alone is not the date-time the page shows.
    if (!moment.isValid() || !text.contains(QLatin1Char('T')))
        return {};
    if (moment.timeSpec() != Qt::LocalTime)
        moment = moment.toLocalTime();
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(moment, QStringLiteral("MMM dd, yyyy hh:mm AP"));
}

QString amountText(const std::optional<int>& amount)
{
    return QStringLiteral("Rs. ") + QString::number(amount.value_or(0));
}

bool showsDiscount(const OrderListModel::MyOrdersCoursesModel& order)
{
    return order.couponDiscount.value_or(0) > 0;
}

QStringList addressLines(const OrderListModel::MyOrdersCoursesModel& order)
{
    const auto part = [](const std::optional<QString>& value) { return value.value_or(QString()); };
    return {
        Constant::firstName + QStringLiteral("   , "),
        Constant::userEmail + QStringLiteral(" ,  "),
        Constant::mobile + QStringLiteral("  , "),
        part(order.address) + QStringLiteral("  ,") + part(order.landmark) + QStringLiteral(" ,") +
            part(order.city) + QStringLiteral(" "),
        part(order.state) + QStringLiteral("  ,") + part(order.pincode) + QStringLiteral("  "),
    };
}

std::optional<QString> pictureAddress(const std::optional<QString>& image)
{
    return StudyMaterialsModel::mediaAddress(image);
}

} // namespace OrderDisplay
