#pragma once

#include <QWidget>

class ExamQuestionAnswerProveder;
class QVBoxLayout;

// The question area of the solutions review: the passage, the question, the
// option rows or the typed-answer fields, the solution controls and the
// comparison table of the shown question. Rebuilt from the state object on
// refresh(); the controls emit what the student asked for.
class ReviewQuestionView final : public QWidget
{
    Q_OBJECT
public:
    enum class Form {
        Desktop, // the passage carries "Question No "; columns a third of the window wide
        Mobile,  // full width; the page shows the question number itself
    };

    ReviewQuestionView(Form form, QWidget* parent = nullptr);
    ~ReviewQuestionView() override;

    void refresh(const ExamQuestionAnswerProveder& review);
    // The desktop columns follow the window's width.
    void setWindowWidth(int width);

Q_SIGNALS:
    void answerToggleRequested();
    void textSolutionRequested();
    void videoSolutionRequested();

private:
    QWidget* buildQuestionColumn(const ExamQuestionAnswerProveder& review, bool withHeading);
    QWidget* buildPassage(const ExamQuestionAnswerProveder& review);
    QWidget* buildSolutionControls(const ExamQuestionAnswerProveder& review);
    QWidget* buildComparison(const ExamQuestionAnswerProveder& review);
    void clear();

    Form m_form;
    int m_windowWidth = 1280;
    QVBoxLayout* m_layout;
};
