#pragma once

#include <QList>

class TestSession;

// The palette state of one question.
enum class QuestionStatus {
    notViewed,
    notAnswered,
    answered,
    marked,
    answeredAndMarked,
};

// The palette's tallies of a running test: the ids of the current list's
// questions filed by their state, as the palette's legend counts them. Read
// from the session's rows; the session clears them and moves a question out
// of "not viewed" when it is opened.
class PaletteTallies
{
public:
    explicit PaletteTallies(const TestSession& session);
    PaletteTallies(const PaletteTallies&) = delete;
    PaletteTallies& operator=(const PaletteTallies&) = delete;

    const QList<int>& notAnsweredIds() const { return m_notAnsweredIds; }
    const QList<int>& notViewedIds() const { return m_notViewedIds; }
    const QList<int>& answeredIds() const { return m_answeredIds; }
    const QList<int>& markedIds() const { return m_markedIds; }
    const QList<int>& answeredMarkedIds() const { return m_answeredMarkedIds; }

    // The state of row index of the current list; not viewed for no such row.
    QuestionStatus statusOf(int index) const;
    // Files question index in its palette list; true when a list changed.
    bool fileInPalette(int index);
    // Every question of the current list; true when a list changed.
    bool fileAllInPalette();

private:
    friend class TestSession;

    void clear();
    // A question opened from the palette counts as viewed.
    void markViewed(int questionId);

    const TestSession& m_session;
    QList<int> m_notAnsweredIds;
    QList<int> m_notViewedIds;
    QList<int> m_answeredIds;
    QList<int> m_markedIds;
    QList<int> m_answeredMarkedIds;
};
