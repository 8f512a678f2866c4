#pragma once

#include <QWidget>

class ExamQuestionAnswerProveder;
class QGridLayout;

// The question number grid of the solutions review: one round cell per
// question, coloured by its outcome. A cell asks for its question.
class ReviewNumberGrid final : public QWidget
{
    Q_OBJECT
public:
    ReviewNumberGrid(int columns, QWidget* parent = nullptr);
    ~ReviewNumberGrid() override;

    // Builds one cell per question of the review.
    void rebuild(const ExamQuestionAnswerProveder& review);
    int cellCount() const;

Q_SIGNALS:
    void cellChosen(int index);

private:
    int m_columns;
    QGridLayout* m_grid;
};
