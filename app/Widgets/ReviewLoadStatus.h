#pragma once

#include <QWidget>

class QLabel;
class QStackedLayout;

// What a review page shows when its load ended without questions: an error
// message, or the empty state "No data found"; the page's back control stays
// in view so the student can leave.
class ReviewLoadStatus final : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewLoadStatus(QWidget* parent = nullptr);
    ~ReviewLoadStatus() override;

    void showFailure();
    void showEmpty();

    static QString failureText();

private:
    QStackedLayout* m_stack;
    QWidget* m_failure;
    QWidget* m_empty;
};
