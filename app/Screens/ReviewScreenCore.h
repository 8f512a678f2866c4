#pragma once

#include <QObject>

#include <functional>

class ElidedLabel;
class ExamQuestionAnswerProveder;
class Navigator;
class PillButton;
class QAbstractButton;
class QScrollArea;
class QStackedLayout;
class QWidget;
class ReviewLoadStatus;
class ReviewQuestionView;

// What the desktop and the mobile solutions review share: the wiring to
// ExamQuestionAnswerProveder, the loader, the failure and empty states, the
// bookmark, the question with its answer toggle, the back button and the
// video solution, and one refresh on the review's notifications. Each screen
// builds and lays out its own widgets, hands them over in start(), and fills
// what only it shows in its hooks.
class ReviewScreenCore final : public QObject
{
    Q_OBJECT
public:
    enum class Form {
        Desktop,
        Mobile,
    };

    // The screen's widgets that the core fills.
    struct Parts
    {
        QStackedLayout* stack = nullptr; // holds loader and page
        QWidget* loader = nullptr;
        QWidget* page = nullptr;
        QStackedLayout* body = nullptr; // holds content and status, inside the page
        QWidget* content = nullptr;
        ReviewLoadStatus* status = nullptr;
        QAbstractButton* back = nullptr;
        // Read again on every change when given: the desktop test list names
        // the reviewed test only after it has opened the page.
        ElidedLabel* title = nullptr;
        PillButton* bookmark = nullptr;
        int bookmarkSize = 24;
        ReviewQuestionView* question = nullptr;
        QScrollArea* scroll = nullptr; // back to the top for each question shown
    };

    struct Hooks
    {
        // Closes the screen's panels while a load is under way.
        std::function<void()> loading;
        // Fills what only the screen shows of the loaded review, before the
        // bookmark and the question; newData after a load of new questions.
        std::function<void(bool newData)> loaded;
        std::function<void()> textSolution;
    };

    ReviewScreenCore(ExamQuestionAnswerProveder& review, Navigator* navigator, Form form, QWidget* screen);
    ~ReviewScreenCore() override;

    ExamQuestionAnswerProveder& review() const { return m_review; }

    // Wires the parts to the review and shows it.
    void start(const Parts& parts, Hooks hooks);
    void openVideoSolution();

private:
    void refresh();

    Form m_form;
    QWidget* m_screen;
    ExamQuestionAnswerProveder& m_review;
    Navigator* m_navigator;
    Parts m_parts;
    Hooks m_hooks;
    quint64 m_shownGeneration = 0;
    int m_shownIndex = -1;
};
