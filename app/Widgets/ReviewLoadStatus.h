#pragma once

#include <QWidget>

class LoadFailurePanel;
class QStackedLayout;

// What a review page shows when its load ended without questions: that the
// solutions, or the test's sections, could not be loaded, with Retry; or the
// empty state "No data found". The page's back control stays in view so the
// student can leave.
class ReviewLoadStatus final : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewLoadStatus(QWidget* parent = nullptr);
    ~ReviewLoadStatus() override;

    void showFailure();
    void showSectionsFailure();
    void showEmpty();

    static QString failureText();
    static QString sectionsFailureText();

Q_SIGNALS:
    void retryRequested();

private:
    QStackedLayout* m_stack;
    LoadFailurePanel* m_failure;
    LoadFailurePanel* m_sectionsFailure;
    QWidget* m_empty;
};
