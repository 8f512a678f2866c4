#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "LectureActions.h"
#include "Model/ExamSectionsModel.h"

class LazyRowList;
class QStackedLayout;

// The topic cards of a syllabus section. One card at a time expands into the
// topic's foundation videos, recorded lectures, basic and advanced tests. The
// desktop form keeps the expanded card's position (-1 none) and, on a window
// wider than 1000, makes each card a quarter of the window wide (24 % past
// 1150), as many to a row as fit, spread evenly; the mobile form keeps the
// topic's id (0 none), one card per row, and shows "No data found" without
// topics. Rows of cards are made only as they come into view, and so are the
// rows of the expanded card's details. Topics that arrive while the busy page
// shows are made behind it a few lines a turn, and shown once those in view
// stand.
class TopicCardList final : public QWidget
{
    Q_OBJECT
public:
    TopicCardList(const LectureActions::States& states, Navigator* navigator, bool desktop,
                  QWidget* parent = nullptr);
    ~TopicCardList() override;

    // How long a card takes to grow, shrink or change its highlight.
    static constexpr int kAnimationMs = 300;
    // The heights a row of a topic's details is taken to have until it is made.
    static constexpr int kVideoRowEstimate = 64;
    static constexpr int kTestRowEstimate = 120;

    int cardCount() const;
    // The card of topic index while it is made (in view or near it) and the
    // list is shown, else null.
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
    void makeRows();
    // The lines of cards made in one turn while new topics are made behind
    // the busy page; the next few; all of them made, the page shown.
    int linesAtOnce() const;
    void scheduleBuildStep();
    void buildStep();
    QWidget* makeLine(int line, QWidget* parent);
    QList<QWidget*> cardsMade() const;
    QWidget* makeCard(int index, const SectionTopicsList& topic, bool expanded, QWidget* line);
    QWidget* expandedPart(const SectionTopicsList& topic);
    QWidget* detailRow(int row, const QString& topicName, int spacing, QWidget* parent);

    LectureActions m_actions;
    LectureProveder& m_lectures;
    bool m_desktop;
    QStackedLayout* m_stack;
    QWidget* m_empty;
    LazyRowList* m_rows;
    QWidget* m_body = nullptr;
    QWidget* m_viewport = nullptr;
    QString m_shown;
    // The topics the cards were made from; none while nothing is shown.
    std::optional<QList<SectionTopicsList>> m_topicsShown;
    int m_cardWidth = 0;
    int m_perLine = 0;
    // About as many cards as one turn of the event loop makes at once.
    static constexpr int kCardsAtOnce = 16;
    // Whether the cards of topics just come are still being made behind the
    // busy page, and whether the next step is on its way.
    bool m_building = false;
    bool m_buildStepPending = false;
    // How each topic's card looked before a refresh (its look, height and
    // width), so the card made for it grows or shrinks from there.
    struct Look
    {
        qreal decoration;
        int height;
        int width;
    };
    QHash<QString, Look> m_before;
};
