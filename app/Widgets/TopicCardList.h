#pragma once

#include <QList>
#include <QWidget>

#include "LectureActions.h"

class FlowLayout;
class QStackedLayout;
struct SectionTopicsList;

// The topic cards of a syllabus section. One card at a time expands into the
// topic's foundation videos, recorded lectures, basic and advanced tests. The
// desktop form keeps the expanded card's position (-1 none) and, on a window
// wider than 1000, makes each card a quarter of the window wide (24 % past
// 1150), as many to a row as fit, spread evenly; the mobile form keeps the
// topic's id (0 none), one card per row, and shows "No data found" without
// topics.
class TopicCardList final : public QWidget
{
    Q_OBJECT
public:
    TopicCardList(const LectureActions::States& states, Navigator* navigator, bool desktop,
                  QWidget* parent = nullptr);
    ~TopicCardList() override;

    // How long a card takes to grow, shrink or change its highlight.
    static constexpr int kAnimationMs = 300;

    int cardCount() const { return int(m_cards.size()); }
    QWidget* card(int index) const;
    // A card's highlight, from 0 (collapsed look) to 1 (expanded look); -1
    // for no such card. Whether its size or highlight is still moving.
    qreal cardDecoration(int index) const;
    bool cardAnimating(int index) const;
    // The tap on card index (what a click on the card's free space does).
    void tapCard(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void placeCards();
    QWidget* makeCard(int index, const SectionTopicsList& topic, bool expanded);
    QWidget* expandedPart(const SectionTopicsList& topic);

    LectureActions m_actions;
    LectureProveder& m_lectures;
    bool m_desktop;
    QStackedLayout* m_stack;
    QWidget* m_empty;
    FlowLayout* m_flow;
    QWidget* m_body = nullptr;
    QWidget* m_viewport = nullptr;
    QList<QWidget*> m_cards;
    QString m_shown;
    int m_cardWidth = 0;
};
