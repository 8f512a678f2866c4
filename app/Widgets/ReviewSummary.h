#pragma once

#include <QWidget>

class ExamQuestionAnswerProveder;
class QLabel;

// The attempt's summary in the solutions review: rings with the counts of
// right, unanswered and wrong answers of the first result record ("0" each
// while there is none).
class ReviewSummary final : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewSummary(QWidget* parent = nullptr);
    ~ReviewSummary() override;

    void refresh(const ExamQuestionAnswerProveder& review);

    // The three figures as shown: right, not answered, wrong.
    QStringList figures() const;

private:
    class Ring;
    Ring* m_right;
    Ring* m_notAnswered;
    Ring* m_wrong;
};
