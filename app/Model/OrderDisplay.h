#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "OrderListModel.h"

// How the order pages write an order's values: pure functions, so the rules
// are tested without a page.
namespace OrderDisplay {

// "created_at" as "MMM dd, yyyy hh:mm AP" in English, in local time: a value
// with "Z" or an offset is read as that zone, one without as local time.
// Empty when the value is absent or not a date-time.
QString dateText(const std::optional<QString>& createdAt);

// "Rs. " and the amount in plain digits; an absent amount shows as 0.
QString amountText(const std::optional<int>& amount);

// Whether the details page has a "Discount" row: only for a discount above 0
// (an absent or null discount has none).
bool showsDiscount(const OrderListModel::MyOrdersCoursesModel& order);

// The five lines of the address card: the signed-in student's first name,
// e-mail and mobile, then the order's address, landmark and city, then its
// state and pincode. Absent parts are empty.
QStringList addressLines(const OrderListModel::MyOrdersCoursesModel& order);

// The address of a course picture: the media base, "/" and the course's
// "image" path; none for a course without a picture or with a path that does
// not stay on the media storage.
std::optional<QString> pictureAddress(const std::optional<QString>& image);

} // namespace OrderDisplay
