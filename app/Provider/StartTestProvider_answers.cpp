// StartTestProveder: the answer saves and the resend queue.
#include "StartTestProvider.h"

#include <QPromise>

#include <algorithm>
#include <set>

#include "ApiClient.h"
#include "Constant.h"
#include "Navigator.h"
#include "RequestLog.h"

namespace {

using json = nlohmann::ordered_json;

// One answer of one attempt: saves and resends of the same key are ordered.
quint64 answerKey(int resultId, int questionId)
{
    return (quint64(quint32(resultId)) << 32) | quint32(questionId);
}

enum class Outcome { stored, refused, unreachable };

Outcome outcomeOf(const Api::Reply& reply)
{
    if (!reply.received || !reply.parsed)
        return Outcome::unreachable;
    const auto found = reply.json.is_object() ? reply.json.find("success") : reply.json.end();
    if (reply.json.is_object() && found != reply.json.end() && found->is_boolean() && found->get<bool>())
        return Outcome::stored;
    return Outcome::refused;
}

QString messageOf(const json& reply)
{
    if (reply.is_object()) {
        const auto found = reply.find("message");
        if (found != reply.end() && found->is_string())
            return QString::fromStdString(found->get<std::string>());
    }
    return {};
}

// What the service keeps of one save: the answer and the mark.
QString keptForm(const Api::Fields& fields)
{
    QString answer, mark;
    for (const Api::Field& field : fields) {
        if (field.name == QLatin1String("answer"))
            answer = field.value;
        else if (field.name == QLatin1String("is_bookmarked"))
            mark = field.value;
    }
    return answer + QLatin1Char('\n') + mark;
}

QString describeQueue(const std::vector<StartTestProveder::QueuedAnswer>& queue)
{
    QStringList entries;
    for (const auto& entry : queue)
        entries << Api::describeFields(entry.fields);
    return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Runs next once first has finished; the result finishes with next's.
QFuture<void> after(QFuture<void> first, QObject* context, std::function<QFuture<void>()> next)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    first.then(context, [promise, next = std::move(next)] { next().then([promise] { promise->finish(); }); });
    return done;
}

} // namespace

// A resend pass: entries the service refused during this pass are passed
// over, so they do not hold back the ones behind them.
struct ResendPass
{
    std::set<quint64> refused; // sequences
    bool unreachable = false;
    QPromise<void> promise;
};

QFuture<void> StartTestProveder::sendAfter(quint64 key, std::function<QFuture<void>()> send)
{
    const auto tail = m_questionTail.constFind(key);
    QFuture<void> sent =
        (tail != m_questionTail.constEnd() && !tail->isFinished()) ? after(*tail, this, std::move(send)) : send();
    m_questionTail.insert(key, sent);
    return sent;
}

void StartTestProveder::queueAnswer(const QueuedAnswer& entry)
{
    const quint64 key = answerKey(entry.resultId, entry.questionId);
    auto same = std::find_if(m_offlineAnswerQueue.begin(), m_offlineAnswerQueue.end(),
                             [key](const QueuedAnswer& e) { return answerKey(e.resultId, e.questionId) == key; });
    if (same != m_offlineAnswerQueue.end()) {
        if (same->sequence > entry.sequence)
            return; // a newer answer of this question already waits
        m_offlineAnswerQueue.erase(same);
    }
    m_offlineAnswerQueue.push_back(entry);
}

void StartTestProveder::dropSupersededEntries(quint64 key, quint64 sequence)
{
    std::erase_if(m_offlineAnswerQueue, [key, sequence](const QueuedAnswer& e) {
        return answerKey(e.resultId, e.questionId) == key && e.sequence <= sequence;
    });
}

void StartTestProveder::moveOn(int action)
{
    if (m_questions.isEmpty() || m_answers.isEmpty())
        return;
    if (action == int(AnswerAction::saveAndNext) || action == int(AnswerAction::markForReviewAndNext)) {
        ++m_lastAct;
        m_currentIndex = m_currentIndex + 1 >= m_questions.size() ? 0 : m_currentIndex + 1;
        if (m_currentIndex < m_answers.size())
            m_answers[m_currentIndex].attempted = 1;
    }
    reloadCurrentQuestion();
}

QFuture<void> StartTestProveder::saveAnswerData(int testId, int questionId, int index, int resultId,
                                                int secondsTaken, const json& answerForLog, int bookmark,
                                                int timeLeft, QObject* context, int action)
{
    Q_UNUSED(context);
    Api::debugLine(QStringLiteral("NewAnsweData:"),
                   QString::number(index) + QLatin1Char(' ') + QString::fromStdString(answerForLog.dump()));
    notifyListeners();
    if (index < 0 || index >= m_answers.size() || index >= m_pendingAnswers.size())
        return QtFuture::makeReadyFuture();
    const json answer = m_pendingAnswers[index];
    m_answers[index].answerId = answer;
    m_typedUnsaved.remove(questionId);

    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("test_id"), QString::number(testId)},
        {QStringLiteral("question_id"), QString::number(questionId)},
        {QStringLiteral("question_no"), QString::number(index)},
        {QStringLiteral("result_id"), QString::number(resultId)},
        {QStringLiteral("time_taken"), QString::number(secondsTaken)},
        {QStringLiteral("answer"), StartTestModel::answerText(answer)},
        {QStringLiteral("time_left"), QString::number(timeLeft)},
        {QStringLiteral("is_bookmarked"), QString::number(bookmark)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    const quint64 key = answerKey(resultId, questionId);
    const QueuedAnswer entry{resultId, questionId, ++m_saveSequence, fields};
    m_newestSave.insert(key, entry.sequence);
    // The outcome moves the student on only while the student has done
    // nothing since this tap (not moved, not changed the question's answer).
    const quint64 place = m_lastAct;
    const auto tail = m_questionTail.constFind(key);
    const bool waitsBehind = tail != m_questionTail.constEnd() && !tail->isFinished();

    // The row the save belongs to, wherever the session has moved meanwhile.
    auto setTimeTaken = [this, index, questionId, secondsTaken] {
        if (index < m_answers.size() && m_answers[index].questionId == questionId)
            m_answers[index].timeTaken = secondsTaken;
    };

    return sendAfter(key, [this, fields, entry, key, action, setTimeTaken, place, waitsBehind] {
        // Taps that queued behind a running save of this question: only the
        // newest goes out, and not even that when the service already keeps
        // exactly its answer and mark.
        if (waitsBehind &&
            (m_newestSave.value(key, 0) > entry.sequence || m_keptAnswer.value(key) == keptForm(entry.fields))) {
            if (place == m_lastAct && m_newestSave.value(key, 0) == entry.sequence) {
                moveOn(action);
                addValueOneliner();
            }
            notifyListeners();
            return QtFuture::makeReadyFuture();
        }
        Api::logRequestBody(fields);
        Api::Operation operation;
        operation.path = QStringLiteral("/save-answer-new");
        operation.fields = fields;
        operation.onOutcome = [this, entry, key, action, setTimeTaken, place](const Api::Reply& reply) {
            // A student who went elsewhere, or went on working on this
            // question, stays where they are: only the palette shows what
            // became of this save.
            const bool stillHere = place == m_lastAct;
            switch (outcomeOf(reply)) {
            case Outcome::stored:
                setTimeTaken();
                notifyListeners();
                m_keptAnswer.insert(key, keptForm(entry.fields));
                if (stillHere)
                    moveOn(action);
                dropSupersededEntries(key, entry.sequence);
                if (!m_offlineAnswerQueue.empty()) {
                    Api::debugLine(QStringLiteral("Resending stored answers..."), QString());
                    addSaveQuestionAgain();
                }
                break;
            case Outcome::refused:
                m_keptAnswer.remove(key);
                queueAnswer(entry);
                Api::debugLine(QStringLiteral("Answer saved locally due to network issue: "),
                               Api::describeFields(entry.fields));
                Messenger::show(messageOf(reply.json));
                break;
            case Outcome::unreachable:
                // The service may or may not have taken it.
                m_keptAnswer.remove(key);
                queueAnswer(entry);
                setTimeTaken();
                notifyListeners();
                if (stillHere)
                    moveOn(action);
                if (m_offlineAnswerQueue.size() >= 5)
                    showNetworkErrorDialog();
                Api::debugLine(QStringLiteral("Network Issue! Answer stored locally: "),
                               Api::describeFields(entry.fields));
                Api::debugLine(QStringLiteral("Network Issue! Answer stored locallyList: "),
                               describeQueue(m_offlineAnswerQueue));
                break;
            }
            if (stillHere)
                addValueOneliner();
            m_isLoading = false;
            notifyListeners();
        };
        return Api::send(this, std::move(operation));
    });
}

void StartTestProveder::saveTypedAnswers(int testId, int resultId, int timeLeft)
{
    const int count = int(std::min({m_questions.size(), m_answers.size(), m_pendingAnswers.size()}));
    for (int index = 0; index < count && !m_typedUnsaved.isEmpty(); ++index) {
        const std::optional<int> questionId = m_questions[index].id;
        if (!questionId || !m_typedUnsaved.contains(*questionId))
            continue;
        const AnswerListModel& row = m_answers[index];
        const json typed = row.answerId.value_or(json(""));
        m_pendingAnswers[index] = typed;
        const int seconds = index == m_currentIndex ? m_questionSeconds : row.timeTaken.value_or(0);
        // No move: the student is leaving the test, not the question.
        saveAnswerData(testId, *questionId, index, resultId, seconds, typed, row.bookmarked.value_or(0), timeLeft,
                       nullptr, -1);
    }
}

QFuture<void> StartTestProveder::addSaveQuestionAgain()
{
    if (m_resendPass && !m_resendPass->isFinished())
        return *m_resendPass; // one pass at a time: join the one under way
    auto pass = std::make_shared<ResendPass>();
    pass->promise.start();
    QFuture<void> done = pass->promise.future();
    m_resendPass = done;
    m_lastPassUnreachable = false;
    resendStep(pass);
    return done;
}

void StartTestProveder::resendStep(std::shared_ptr<ResendPass> pass)
{
    if (m_offlineAnswerQueue.empty()) {
        Api::debugLine(QStringLiteral("All saved answers sent successfully!"), QString());
        pass->promise.finish();
        return;
    }
    // The oldest entry not refused in this pass, and not about to be replaced
    // by a newer save of its question that is still under way.
    auto next = std::find_if(m_offlineAnswerQueue.begin(), m_offlineAnswerQueue.end(), [&](const QueuedAnswer& e) {
        return !pass->refused.count(e.sequence) &&
               m_newestSave.value(answerKey(e.resultId, e.questionId), 0) <= e.sequence;
    });
    if (next == m_offlineAnswerQueue.end()) {
        pass->promise.finish();
        return;
    }
    const QueuedAnswer entry = *next;
    const quint64 key = answerKey(entry.resultId, entry.questionId);
    sendAfter(key, [this, entry, key, pass] {
        Api::Operation operation;
        operation.path = QStringLiteral("/save-answer-new");
        operation.fields = entry.fields;
        operation.onOutcome = [this, entry, key, pass](const Api::Reply& reply) {
            switch (outcomeOf(reply)) {
            case Outcome::stored:
                Api::debugLine(QStringLiteral("Answer Resent SuccessfullySaveData: "),
                               Api::describeFields(entry.fields));
                m_keptAnswer.insert(key, keptForm(entry.fields));
                // Removes the entry that went out (and nothing newer of its question).
                dropSupersededEntries(key, entry.sequence);
                break;
            case Outcome::refused:
                Api::debugLine(QStringLiteral("\u274C Failed to resend: "), Api::describeFields(entry.fields));
                pass->refused.insert(entry.sequence);
                break;
            case Outcome::unreachable:
                Api::debugLine(QStringLiteral("\U0001F310 Network issue while resending: "),
                               reply.received ? QStringLiteral("unreadable reply") : QStringLiteral("no reply"));
                Api::debugLine(QStringLiteral("\U0001F6D1 Stopping due to network issue."), QString());
                pass->unreachable = true;
                m_lastPassUnreachable = true;
                break;
            }
        };
        return Api::send(this, std::move(operation)).then(this, [this, pass] {
            if (pass->unreachable)
                pass->promise.finish();
            else
                resendStep(pass);
        });
    });
}

QFuture<bool> StartTestProveder::flushQueue()
{
    QList<QFuture<void>> inFlight;
    for (const QFuture<void>& tail : std::as_const(m_questionTail))
        if (!tail.isFinished())
            inFlight.append(tail);
    QFuture<void> saves =
        inFlight.isEmpty()
            ? QtFuture::makeReadyFuture()
            : QtFuture::whenAll(inFlight.begin(), inFlight.end()).then([](const QList<QFuture<void>>&) {});
    return after(saves, this,
                 [this] {
                     if (m_offlineAnswerQueue.empty())
                         return QtFuture::makeReadyFuture();
                     if (m_resendPass && !m_resendPass->isFinished())
                         return after(*m_resendPass, this, [this] { return addSaveQuestionAgain(); });
                     return addSaveQuestionAgain();
                 })
        .then(this, [this] { return !(m_lastPassUnreachable && !m_offlineAnswerQueue.empty()); });
}

int StartTestProveder::unsentAnswerCount() const
{
    std::set<quint64> keys;
    for (const QueuedAnswer& entry : m_offlineAnswerQueue)
        keys.insert(answerKey(entry.resultId, entry.questionId));
    for (auto it = m_questionTail.cbegin(); it != m_questionTail.cend(); ++it) {
        if (!it.value().isFinished())
            keys.insert(it.key());
    }
    return int(keys.size());
}

QFuture<bool> StartTestProveder::sendUnsentAnswers()
{
    // The saves under way have ended by then (a resend's own continuation
    // may still be finishing, so the queue is what tells).
    return flushQueue().then(this, [this](bool) { return m_offlineAnswerQueue.empty(); });
}
