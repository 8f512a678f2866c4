#include "PaletteTallies.h"

#include "TestSession.h"

PaletteTallies::PaletteTallies(const TestSession& session) : m_session(session) {}

QuestionStatus PaletteTallies::statusOf(int index) const
{
    const QList<TestSession::AnswerListModel>& answers = m_session.answers();
    if (index < 0 || index >= answers.size())
        return QuestionStatus::notViewed;
    const TestSession::AnswerListModel& row = answers[index];
    if (row.attempted.value_or(0) == 0)
        return QuestionStatus::notViewed;
    const bool answered = !StartTestModel::isEmptyAnswer(row.answerId.value_or(TestSession::json()));
    const int mark = row.bookmarked.value_or(0);
    if (answered && mark == 1)
        return QuestionStatus::answeredAndMarked;
    if (answered && mark == 0)
        return QuestionStatus::answered;
    if (mark == 1)
        return QuestionStatus::marked;
    return QuestionStatus::notAnswered;
}

bool PaletteTallies::fileInPalette(int index)
{
    const QList<TestSession::AnswerListModel>& answers = m_session.answers();
    if (index < 0 || index >= answers.size() || !answers[index].questionId)
        return false;
    const int id = *answers[index].questionId;
    const QuestionStatus status = statusOf(index);
    if (status == QuestionStatus::notViewed) {
        if (m_notViewedIds.contains(id))
            return false;
        m_notViewedIds.append(id);
        return true;
    }
    QList<int>* target = &m_notAnsweredIds;
    if (status == QuestionStatus::answeredAndMarked)
        target = &m_answeredMarkedIds;
    else if (status == QuestionStatus::answered)
        target = &m_answeredIds;
    else if (status == QuestionStatus::marked)
        target = &m_markedIds;
    if (target->contains(id))
        return false;
    for (QList<int>* list :
         {&m_notAnsweredIds, &m_answeredIds, &m_markedIds, &m_answeredMarkedIds, &m_notViewedIds})
        list->removeAll(id);
    target->append(id);
    return true;
}

bool PaletteTallies::fileAllInPalette()
{
    bool changed = false;
    const int count = int(qMin(m_session.questions().size(), m_session.answers().size()));
    for (int i = 0; i < count; ++i)
        changed = fileInPalette(i) || changed;
    return changed;
}

void PaletteTallies::clear()
{
    m_notAnsweredIds.clear();
    m_notViewedIds.clear();
    m_answeredIds.clear();
    m_markedIds.clear();
    m_answeredMarkedIds.clear();
}

void PaletteTallies::markViewed(int questionId)
{
    if (m_notViewedIds.removeAll(questionId) > 0)
        m_notAnsweredIds.append(questionId);
}
