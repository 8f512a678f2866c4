#pragma once

#include <QFrame>

#include <functional>
#include <optional>

#include "Model/OrderListModel.h"

class QLabel;
class ElidedLabel;
class PillButton;
class CourseSubtitle;
class CoursePicture;

// The course of an order as the order pages draw it: the picture, and beside
// it the course name on one line, the subtitle (at most two lines) when the
// course has one, and optionally a price line with a "View Details" button.
class OrderCourseCard final : public QFrame
{
    Q_OBJECT
public:
    struct Options
    {
        std::optional<QString> price;      // "Rs. ..." under the name; none: no price line
        std::function<void()> viewDetails; // set: a "View Details" button beside the price
        QSize picture{140, 96};
    };

    OrderCourseCard(const std::optional<OrderListModel::Course>& course, Options options,
                    QWidget* parent = nullptr);
    ~OrderCourseCard() override;

    QLabel* nameLabel() const { return m_name; }
    QLabel* priceLabel() const { return m_price; }
    CourseSubtitle* subtitle() const { return m_subtitle; }
    CoursePicture* picture() const { return m_picture; }
    PillButton* detailsButton() const { return m_details; }

private:
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    CourseSubtitle* m_subtitle = nullptr;
    CoursePicture* m_picture = nullptr;
    PillButton* m_details = nullptr;
};
