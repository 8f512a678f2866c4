#pragma once

#include <QWidget>

#include "HomeActions.h"
#include "LectureActions.h"
#include "Provider/LiveLectures.h"

class QStackedLayout;
class QVBoxLayout;

// The past lectures by day: a spinner while they load, else one group per
// day (its heading, a strip of cards with PLAY, a divider), in the order the
// days first occur. Shared by the desktop and mobile past-lecture pages.
class PastLectureGroups final : public QWidget
{
    Q_OBJECT
public:
    PastLectureGroups(const LectureActions::States& states, Navigator* navigator, QWidget* parent = nullptr);
    ~PastLectureGroups() override;

    int groupCount() const { return m_groups; }

private:
    void refresh();

    LectureActions m_actions;
    const HomeActions::JoinStates m_stripStates;
    LectureProveder& m_lectures;
    QStackedLayout* m_stack;
    QVBoxLayout* m_list;
    QWidget* m_scroll;
    int m_groups = 0;
    // The days shown and the lectures they were made from, by id.
    QList<LiveLectures::PastDay> m_shownDays;
    QList<int> m_shownIds;
    // The past lectures the days were grouped from, by their generation.
    bool m_grouped = false;
    quint64 m_groupedGeneration = 0;
};
