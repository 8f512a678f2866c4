#pragma once

#include <QList>
#include <QWidget>

#include "Model/CounselingSessionModel.h"
#include "Model/MyPrepModel.h"

class LazyRowList;
class LectureProveder;
class MyPrepsProvider;
class QGridLayout;
class QLabel;
class QLayout;
class QStackedLayout;
class QVBoxLayout;

// The insight part of the My Prep page: the four speed-and-accuracy cards of
// the student's topics and the counselling sessions with their JOIN.
class MyPrepInsightView final : public QWidget
{
    Q_OBJECT
public:
    enum class Form {
        Desktop, // two rows of two cards, sessions side by side
        Mobile,  // one card under the other, sessions one under the other
    };

    MyPrepInsightView(MyPrepsProvider& prep, LectureProveder& lectures, Form form, QWidget* parent = nullptr);
    ~MyPrepInsightView() override;

    // JOIN of a session: opens its meeting address outside the app, only an
    // http(s) one; a session without one does nothing. Returns whether the
    // address was handed on.
    static bool joinSession(const CounselingSessionModel& session);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshInsights();
    // The four insight cards, made once: each new set of groups only puts
    // its topics in them.
    void makeCards();
    void showInsightPage(int index);
    // Puts the cards two to a row where two fit (desktop), else one.
    void placeCards();
    void refreshCounselling();

    MyPrepsProvider& m_prep;
    LectureProveder& m_lectures;
    Form m_form;
    QStackedLayout* m_insightStack;
    QWidget* m_cards;
    QGridLayout* m_cardGrid;
    QVBoxLayout* m_counselling;
    // Made with the view, shown right above the sessions: where their JOIN
    // buttons come for Tab, whenever the sessions arrive.
    QWidget* m_counsellingHeading = nullptr;
    QWidget* m_sessions = nullptr;
    // How many clicks on a control of m_sessions (its Retry, a JOIN) are
    // being handled: the area is then let go after them, not under them.
    int m_sessionsCalls = 0;
    enum class Counselling { Busy, Failed, Empty, Cards };
    Counselling m_shows = Counselling::Busy;
    // The sessions the cards were made from.
    QList<CounselingSessionModel> m_shownSessions;
    QList<QWidget*> m_cardWidgets;
    QList<LazyRowList*> m_cardLines; // the topic lines of each card, in m_cardWidgets' order
    // The groups the cards were made from.
    bool m_cardsShown = false;
    MyPrepModel m_shownGroups;
    int m_columns = 0;
};
