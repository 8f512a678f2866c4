// StartTestProveder: the answer saves, what their outcome means for the
// student, and the way to the answer queue.
#include "StartTestProvider.h"

#include <algorithm>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "ExamClock.h"
#include "State/Navigator.h"

namespace {

using json = nlohmann::ordered_json;

// The service's word on a refused save; a refusal that gives none still says
// what became of the answer.
QString saveMessage(const Api::JsonView& reply)
{
    const Api::JsonView found = reply["message"];
    if (found.is_string()) {
        const QString message = found.get<QString>();
        if (!message.trimmed().isEmpty())
            return message;
    }
    return StartTestProveder::refusedSaveText();
}

} // namespace

QFuture<void> StartTestProveder::saveAnswerData(int testId, int questionId, int index, int resultId,
                                                int secondsTaken, const json& answerForLog, int bookmark,
                                                int timeLeft, QObject* context, int action)
{
    Q_UNUSED(context);
    Api::debugLine(QStringLiteral("NewAnsweData:"),
                   QString::number(index) + QLatin1Char(' ') + QString::fromStdString(answerForLog.dump()));
    notifyListeners();
    const std::optional<json> answer = m_session.takeAnswerToSave(index, questionId);
    if (!answer)
        return QtFuture::makeReadyFuture();

    Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("test_id"), QString::number(testId)},
        {QStringLiteral("question_id"), QString::number(questionId)},
        {QStringLiteral("question_no"), QString::number(index)},
        {QStringLiteral("result_id"), QString::number(resultId)},
        {QStringLiteral("time_taken"), QString::number(secondsTaken)},
        {QStringLiteral("answer"), StartTestModel::answerText(*answer)},
        {QStringLiteral("time_left"), QString::number(timeLeft)},
        {QStringLiteral("is_bookmarked"), QString::number(bookmark)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    // The outcome moves the student on only while the student has done
    // nothing since this tap (not moved, not changed the question's answer).
    const quint64 place = m_session.lastAct();

    // The row the save belongs to, wherever the session has moved meanwhile.
    auto setTimeTaken = [this, index, questionId, secondsTaken] {
        m_session.setTimeTaken(index, questionId, secondsTaken);
    };

    using Outcome = AnswerQueue::Outcome;
    return m_answerQueue.save(resultId, questionId, std::move(fields),
                              [this, action, setTimeTaken, place](Outcome outcome, const Api::Reply* reply) {
                                  // A student who went elsewhere, or went on working on this
                                  // question, stays where they are: only the palette shows what
                                  // became of this save.
                                  const bool stillHere = place == m_session.lastAct();
                                  switch (outcome) {
                                  case Outcome::superseded:
                                      notifyListeners();
                                      return;
                                  case Outcome::alreadyKept:
                                      if (stillHere) {
                                          m_session.moveOn(action);
                                          m_session.addValueOneliner();
                                      }
                                      notifyListeners();
                                      return;
                                  case Outcome::stored:
                                      setTimeTaken();
                                      notifyListeners();
                                      if (stillHere)
                                          m_session.moveOn(action);
                                      break;
                                  case Outcome::refused:
                                      Messenger::show(saveMessage(reply ? reply->json : json()));
                                      break;
                                  case Outcome::unreachable:
                                      setTimeTaken();
                                      notifyListeners();
                                      if (stillHere)
                                          m_session.moveOn(action);
                                      if (m_answerQueue.entries().size() >= 5)
                                          showNetworkErrorDialog();
                                      break;
                                  }
                                  if (stillHere)
                                      m_session.addValueOneliner();
                                  m_isLoading = false;
                                  notifyListeners();
                              });
}

void StartTestProveder::setTimeUp(bool up)
{
    if (m_timeUp == up)
        return;
    m_timeUp = up;
    notifyListeners();
}

QString StartTestProveder::timeUpText()
{
    return QStringLiteral("Time is up. Answers can no longer be chosen or changed.");
}

bool StartTestProveder::refuseAfterTimeUp()
{
    if (!m_timeUp)
        return false;
    // One line however often it is tapped.
    Messenger::showFor(QStringLiteral("time-up"), timeUpText(), false);
    return true;
}

QString StartTestProveder::refusedSaveText()
{
    return QStringLiteral("Your answer was not saved. It will be sent again after your next saved answer.");
}

void StartTestProveder::saveTypedAnswers(int testId, int resultId, int timeLeft)
{
    // No move: the student is leaving the test, not the question.
    for (const TestSession::TypedAnswer& typed : m_session.typed().takeTypedAnswers())
        saveAnswerData(testId, typed.questionId, typed.index, resultId, typed.seconds, typed.answer,
                       typed.bookmark, timeLeft, nullptr, -1);
}

void StartTestProveder::restoreNewerAnswers()
{
    const Result* attempt = m_session.result();
    if (!attempt || !attempt->id)
        return;
    // The rows of a resumed attempt read as the service holds them; the
    // student's newest answer shows where that may be older. It is the
    // service's own form of the answer: the text that went out.
    QHash<int, TestSession::NewerAnswer> newer;
    for (const AnswerQueue::Entry& entry : m_answerQueue.newestUnconfirmed(*attempt->id)) {
        TestSession::NewerAnswer answer;
        for (const Api::Field& field : entry.fields) {
            if (field.name == QLatin1String("answer"))
                answer.answer = field.value.toStdString();
            else if (field.name == QLatin1String("is_bookmarked"))
                answer.bookmark = field.value.toInt() == 1 ? 1 : 0;
        }
        newer.insert(entry.questionId, answer);
    }
    if (newer.isEmpty())
        return;
    m_session.restoreAnswers(std::move(newer));
    // A save that landed after the pause set the service's clock back to its
    // own, earlier value: the attempt goes on from where it was paused.
    const auto paused = m_pausedTimeLeft.constFind(*attempt->id);
    if (paused != m_pausedTimeLeft.cend())
        m_session.limitTimeLeft(*paused, ExamClock::countsUp());
}

QFuture<void> StartTestProveder::addSaveQuestionAgain()
{
    return m_answerQueue.resend();
}

int StartTestProveder::unsentAnswerCount() const
{
    return m_answerQueue.unsentCount();
}

QFuture<bool> StartTestProveder::sendUnsentAnswers()
{
    return m_answerQueue.sendUnsent();
}
