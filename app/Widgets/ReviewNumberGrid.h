#pragma once

#include <QWidget>

class ExamQuestionAnswerProveder;
class LazyRowList;

// The question number grid of the solutions review: one round cell per
// question, coloured by its outcome. A cell asks for its question.
class ReviewNumberGrid final : public QWidget
{
    Q_OBJECT
public:
    ReviewNumberGrid(int columns, QWidget* parent = nullptr);
    ~ReviewNumberGrid() override;

    // Builds one cell per question of the review (made as its line comes
    // into view).
    void rebuild(const ExamQuestionAnswerProveder& review);
    int cellCount() const;

Q_SIGNALS:
    void cellChosen(int index);

private:
    int m_columns;
    int m_count = 0;
    LazyRowList* m_rows;
};
