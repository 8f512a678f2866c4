#pragma once

#include <QWidget>

#include "LectureActions.h"
#include "Model/LiveLectureModel.h"

class LectureStrip;
class QStackedLayout;

// The Learn pages' upcoming-lecture area: a spinner while the lectures load,
// the empty text without any, a failed load's message with its retry, else
// the strip of cards with JOIN and its page marks. The strip starts over whenever it comes back.
class UpcomingLectures final : public QWidget
{
    Q_OBJECT
public:
    UpcomingLectures(const LectureActions::States& states, Navigator* navigator, bool desktop,
                     QWidget* parent = nullptr);
    ~UpcomingLectures() override;

    LectureStrip* strip() const { return m_strip; }

private:
    void refresh();

    LectureActions m_actions;
    LectureProveder& m_lectures;
    bool m_desktop;
    QStackedLayout* m_stack;
    LectureStrip* m_strip;
    // The lectures the cards were made from; none while nothing is shown.
    std::optional<QList<LiveLectureModel::Data>> m_shown;
};
