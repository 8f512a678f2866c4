/*
 * Sends answer saves to the service, chaining the requests of one answer through the futures in
 * m_tail so that they never overlap. A save that is refused or gets no readable reply goes into
 * m_entries, which a resend pass works through one entry at a time. flush ties the parts together:
 * it waits for running saves, resends the queue, then sends newest answers over older copies that
 * may still land. The sequence number given out in save decides throughout which of two answers is
 * newer.
 */
#include "AnswerQueue.h"

#include <QPromise>
#include <QStringList>

#include <algorithm>
#include <set>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"

namespace {

// One answer of one attempt: saves and resends of the same key are ordered.
quint64 queueKey(int resultId, int questionId)
{
    // The attempt fills the high 32 bits and the question the low 32, so attempt 2 with question 5
    // gives 8589934597. Going through quint32 keeps a negative id from spreading its sign bits
    // over the other half. forgetAttempt relies on this layout.
    return (quint64(quint32(resultId)) << 32) | quint32(questionId);
}

AnswerQueue::Outcome replyOutcome(const Api::Reply& reply)
{
    // A reply that arrived but could not be parsed proves nothing about the save, so it counts
    // like no reply.
    if (!reply.received || !reply.parsed)
        return AnswerQueue::Outcome::unreachable;
    if (reply.json["success"] == true)
        return AnswerQueue::Outcome::stored;
    return AnswerQueue::Outcome::refused;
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
    // The line break keeps the two parts apart: answer "B" with mark "1" becomes "B\n1". Forms are
    // compared as whole strings.
    return answer + QLatin1Char('\n') + mark;
}

// Runs next once first has finished; the result finishes with next's.
QFuture<void> runAfter(QFuture<void> first, QObject* context, std::function<QFuture<void>()> next)
{
    // Shared, because both nested continuations need the promise after this function has returned.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    first.then(context, [promise, next = std::move(next)] { next().then([promise] { promise->finish(); }); });
    return done;
}

const QString kSavePath = QStringLiteral("/save-answer-new");

} // namespace

// A resend pass: entries the service refused during this pass are passed
// over, so they do not hold back the ones behind them.
struct AnswerQueue::ResendPass
{
    std::set<quint64> refused; // sequences
    bool unreachable = false;
    QPromise<void> promise;
};

// The newest answers sent again over saves that may still land, one at a time.
struct AnswerQueue::LateSavePass
{
    std::vector<Entry> pending; // oldest first
    bool unreachable = false;
    QPromise<bool> promise;
};

AnswerQueue::AnswerQueue(QObject* parent) : QObject(parent) {}

AnswerQueue::~AnswerQueue() = default;

// Runs send at once when the key has no unfinished request, otherwise behind the last one. The new
// future becomes the tail, so with A running, B waits for A and C waits for B. Finished futures
// stay in m_tail, which is why its readers test isFinished.
QFuture<void> AnswerQueue::sendAfter(quint64 key, std::function<QFuture<void>()> send)
{
    const auto tail = m_tail.constFind(key);
    QFuture<void> sent =
        (tail != m_tail.constEnd() && !tail->isFinished()) ? runAfter(*tail, this, std::move(send)) : send();
    m_tail.insert(key, sent);
    return sent;
}

// Keeps at most one entry per answer. With sequence 4 waiting, a failed save 7 replaces it at the
// back of the queue, while a failed save 3 is dropped.
void AnswerQueue::enqueue(const Entry& entry)
{
    const quint64 key = queueKey(entry.resultId, entry.questionId);
    auto same = std::find_if(m_entries.begin(), m_entries.end(),
                             [key](const Entry& e) { return queueKey(e.resultId, e.questionId) == key; });
    if (same != m_entries.end()) {
        if (same->sequence > entry.sequence)
            return; // a newer answer of this question already waits
        m_entries.erase(same);
    }
    m_entries.push_back(entry);
}

void AnswerQueue::dropSuperseded(quint64 key, quint64 sequence)
{
    // Storing sequence 5 removes waiting entries 3 and 5 of this answer but leaves 6, which the
    // service has not seen.
    std::erase_if(m_entries, [key, sequence](const Entry& e) {
        return queueKey(e.resultId, e.questionId) == key && e.sequence <= sequence;
    });
}

QFuture<void> AnswerQueue::save(int resultId, int questionId, Api::Fields fields, OnOutcome onOutcome)
{
    const quint64 key = queueKey(resultId, questionId);
    // The number is taken when the student saves, not when the request goes out, so it keeps the
    // order of the taps. Recording the entry as newest right away lets saves already waiting see
    // that they are outdated.
    const Entry entry{resultId, questionId, ++m_sequence, std::move(fields)};
    m_newestSave.insert(key, entry);
    const auto tail = m_tail.constFind(key);
    // Must be read before sendAfter, which replaces the tail. A save that did not have to wait is
    // sent even if the service already keeps the same form.
    const bool waitsBehind = tail != m_tail.constEnd() && !tail->isFinished();

    return sendAfter(key, [this, entry, key, waitsBehind, onOutcome = std::move(onOutcome)] {
        // Taps that queued behind a running save of this answer: only the
        // newest goes out, and not even that when the service already keeps
        // exactly its answer and mark.
        if (waitsBehind) {
            // With saves 2 and 3 waiting behind 1, save 2 finds 3 as the newest and is skipped,
            // and only 3 goes on to the next check.
            if (newestSequence(key) > entry.sequence) {
                onOutcome(Outcome::superseded, nullptr);
                return QtFuture::makeReadyFuture();
            }
            // An unknown key yields a default string, which cannot match because keptForm puts a
            // line break in its result.
            if (m_kept.value(key) == keptForm(entry.fields)) {
                onOutcome(Outcome::alreadyKept, nullptr);
                return QtFuture::makeReadyFuture();
            }
        }
        Api::logRequestBody(entry.fields);
        Api::Operation operation;
        operation.path = kSavePath;
        operation.fields = entry.fields;
        operation.timeout = kReplyWait;
        operation.onOutcome = [this, entry, key, onOutcome](const Api::Reply& reply) {
            const Outcome outcome = replyOutcome(reply);
            switch (outcome) {
            case Outcome::stored:
                m_kept.insert(key, keptForm(entry.fields));
                // Older entries of this answer must go before the queue is checked below, or the
                // resend would put an outdated answer over the one just stored.
                dropSuperseded(key, entry.sequence);
                onOutcome(outcome, &reply);
                if (!m_entries.empty()) {
                    Api::debugLine(QStringLiteral("Resending stored answers..."), QString());
                    resend();
                }
                return;
            case Outcome::refused:
                // Without a known kept form, the next waiting save of this answer is sent rather
                // than skipped as already kept.
                m_kept.remove(key);
                enqueue(entry);
                Api::debugLine(QStringLiteral("Answer saved locally due to network issue: "),
                               Api::describeFields(entry.fields));
                break;
            default:
                // The service may or may not have taken it.
                m_kept.remove(key);
                noteMayLandLate(key, entry.fields, reply);
                enqueue(entry);
                Api::debugLine(QStringLiteral("Network Issue! Answer stored locally: "),
                               Api::describeFields(entry.fields));
                Api::debugLine(QStringLiteral("Network Issue! Answer stored locallyList: "), describe());
                break;
            }
            onOutcome(outcome, &reply);
        };
        return Api::send(this, std::move(operation));
    });
}

QFuture<void> AnswerQueue::resend()
{
    if (m_resendPass && !m_resendPass->isFinished())
        return *m_resendPass; // one pass at a time: join the one under way
    auto pass = std::make_shared<ResendPass>();
    pass->promise.start();
    QFuture<void> done = pass->promise.future();
    // Set before the first step runs, so a resend called from within the pass joins it instead of
    // starting a second one.
    m_resendPass = done;
    m_lastPassUnreachable = false;
    resendStep(pass);
    return done;
}

// Sends one entry and calls itself again when that request ends. The pass finishes when the queue
// is empty, when no remaining entry qualifies, or at the first unreachable reply, so entries may
// be left over.
void AnswerQueue::resendStep(std::shared_ptr<ResendPass> pass)
{
    if (m_entries.empty()) {
        Api::debugLine(QStringLiteral("All saved answers sent successfully!"), QString());
        pass->promise.finish();
        return;
    }
    // The oldest entry not refused in this pass, and not about to be replaced
    // by a newer save of its answer that is still under way.
    auto next = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return !pass->refused.count(e.sequence) &&
               newestSequence(queueKey(e.resultId, e.questionId)) <= e.sequence;
    });
    if (next == m_entries.end()) {
        pass->promise.finish();
        return;
    }
    // A copy, because m_entries can change while the request is under way and would invalidate the
    // iterator.
    const Entry entry = *next;
    const quint64 key = queueKey(entry.resultId, entry.questionId);
    sendAfter(key, [this, entry, key, pass] {
        Api::Operation operation;
        operation.path = kSavePath;
        operation.fields = entry.fields;
        operation.timeout = kReplyWait;
        operation.onOutcome = [this, entry, key, pass](const Api::Reply& reply) {
            switch (replyOutcome(reply)) {
            case Outcome::stored:
                Api::debugLine(QStringLiteral("Answer Resent SuccessfullySaveData: "),
                               Api::describeFields(entry.fields));
                m_kept.insert(key, keptForm(entry.fields));
                // Removes the entry that went out (and nothing newer of its answer).
                dropSuperseded(key, entry.sequence);
                break;
            case Outcome::refused:
                Api::debugLine(QStringLiteral("\u274C Failed to resend: "), Api::describeFields(entry.fields));
                // The entry stays queued, so without this mark the next step would pick it again
                // and the pass would not end.
                pass->refused.insert(entry.sequence);
                break;
            default:
                Api::debugLine(QStringLiteral("\U0001F310 Network issue while resending: "),
                               reply.received ? QStringLiteral("unreadable reply") : QStringLiteral("no reply"));
                Api::debugLine(QStringLiteral("\U0001F6D1 Stopping due to network issue."), QString());
                m_kept.remove(key);
                noteMayLandLate(key, entry.fields, reply);
                // The pass flag stops the steps, and the member tells flush afterwards how the
                // last pass ended.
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

// Returns 0 for an answer without a recorded save, which is below every real sequence, as the
// first one is 1.
quint64 AnswerQueue::newestSequence(quint64 key) const
{
    const auto newest = m_newestSave.constFind(key);
    return newest == m_newestSave.constEnd() ? 0 : newest->sequence;
}

// Keeps the form even if a later save of the answer is stored, since the lost request could still
// arrive after that one. Only forgetAttempt and clear remove it.
void AnswerQueue::noteMayLandLate(quint64 key, const Api::Fields& fields, const Api::Reply& reply)
{
    // A request that never reached the service's address cannot arrive later.
    if (reply.reached)
        m_mayLandLate[key].insert(keptForm(fields));
}

QFuture<bool> AnswerQueue::resendOverLateSaves(std::optional<int> resultId)
{
    auto pass = std::make_shared<LateSavePass>();
    pass->promise.start();
    QFuture<bool> done = pass->promise.future();
    for (auto late = m_mayLandLate.cbegin(); late != m_mayLandLate.cend(); ++late) {
        const auto newest = m_newestSave.constFind(late.key());
        if (newest == m_newestSave.constEnd() || (resultId && newest->resultId != *resultId))
            continue;
        // A late copy of the newest answer itself changes nothing.
        const QString form = keptForm(newest->fields);
        // With late forms "A\n0" and "B\n0" and newest "B\n0", the answer is sent again because A
        // could overwrite B. With "B\n0" alone it is skipped.
        if (std::all_of(late->cbegin(), late->cend(), [&form](const QString& f) { return f == form; }))
            continue;
        // A newest answer still queued goes out with the queue (or stays unsent).
        const quint64 key = late.key();
        if (std::any_of(m_entries.begin(), m_entries.end(),
                        [key](const Entry& e) { return queueKey(e.resultId, e.questionId) == key; }))
            continue;
        pass->pending.push_back(*newest);
    }
    // QHash iterates in no particular order, so the order of the saves is restored here.
    std::sort(pass->pending.begin(), pass->pending.end(),
              [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
    lateSaveStep(pass);
    return done;
}

void AnswerQueue::lateSaveStep(std::shared_ptr<LateSavePass> pass)
{
    if (pass->pending.empty() || pass->unreachable) {
        pass->promise.addResult(!pass->unreachable);
        pass->promise.finish();
        return;
    }
    const Entry entry = pass->pending.front();
    // Taken out before sending, so each answer is tried once per pass, even if it is refused.
    pass->pending.erase(pass->pending.begin());
    const quint64 key = queueKey(entry.resultId, entry.questionId);
    sendAfter(key, [this, entry, key, pass] {
        const auto next = [this, pass] { lateSaveStep(pass); };
        // The pass must still move on to its next step here, or its promise would never finish.
        if (newestSequence(key) != entry.sequence) // a newer save of this answer went out meanwhile
            return QtFuture::makeReadyFuture().then(this, next);
        Api::debugLine(QStringLiteral("Answer sent again over an earlier save: "),
                       Api::describeFields(entry.fields));
        Api::Operation operation;
        operation.path = kSavePath;
        operation.fields = entry.fields;
        operation.timeout = kReplyWait;
        operation.onOutcome = [this, entry, key, pass](const Api::Reply& reply) {
            switch (replyOutcome(reply)) {
            case Outcome::stored:
                m_kept.insert(key, keptForm(entry.fields));
                break;
            case Outcome::refused:
                // The service keeps what it keeps; nothing here can change that.
                break;
            default:
                m_kept.remove(key);
                noteMayLandLate(key, entry.fields, reply);
                pass->unreachable = true;
                break;
            }
        };
        return Api::send(this, std::move(operation)).then(this, next);
    });
}

// Works in three stages: running saves, the queue, then late saves. Only requests in flight at the
// call are waited for. The result can be true with refused entries still queued, because it tells
// whether the service was reached.
QFuture<bool> AnswerQueue::flush(std::optional<int> resultId)
{
    QList<QFuture<void>> inFlight;
    for (const QFuture<void>& tail : std::as_const(m_tail))
        if (!tail.isFinished())
            inFlight.append(tail);
    QFuture<void> saves =
        inFlight.isEmpty()
            ? QtFuture::makeReadyFuture()
            : QtFuture::whenAll(inFlight.begin(), inFlight.end()).then([](const QList<QFuture<void>>&) {});
    return runAfter(saves, this,
                    [this] {
                        if (m_entries.empty())
                            return QtFuture::makeReadyFuture();
                        // The running pass may already have passed over entries, so a fresh one
                        // follows it and gives them another try.
                        if (m_resendPass && !m_resendPass->isFinished())
                            return runAfter(*m_resendPass, this, [this] { return resend(); });
                        return resend();
                    })
        .then(this,
              [this, resultId] {
                  // The flag may date from an earlier pass when the queue was empty and none ran,
                  // so it counts only while entries are left.
                  if (m_lastPassUnreachable && !m_entries.empty())
                      return QtFuture::makeReadyFuture(false);
                  // Last, so the newest answers land after whatever of the
                  // older ones is still on its way.
                  return resendOverLateSaves(resultId);
              })
        .unwrap();
}

// Stricter than flush: a refused entry still in the queue makes this false although the service
// was reached.
QFuture<bool> AnswerQueue::sendUnsent()
{
    // The saves under way have ended by then (a resend's own continuation
    // may still be finishing, so the queue is what tells).
    return flush().then(this, [this](bool reached) { return reached && m_entries.empty(); });
}

int AnswerQueue::unsentCount() const
{
    // A set, so an answer that is both queued and on its way counts once.
    std::set<quint64> keys;
    for (const Entry& entry : m_entries)
        keys.insert(queueKey(entry.resultId, entry.questionId));
    for (auto it = m_tail.cbegin(); it != m_tail.cend(); ++it) {
        if (!it.value().isFinished())
            keys.insert(it.key());
    }
    return int(keys.size());
}

QString AnswerQueue::describe() const
{
    QStringList entries;
    for (const Entry& entry : m_entries)
        entries << Api::describeFields(entry.fields);
    return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void AnswerQueue::forgetKept()
{
    m_kept.clear();
}

// Collects keys from late saves and the queue, then looks up the newest save of each. Keys without
// a recorded save are left out, and the result runs from oldest to newest.
std::vector<AnswerQueue::Entry> AnswerQueue::newestUnconfirmed(int resultId) const
{
    std::set<quint64> keys;
    for (auto late = m_mayLandLate.cbegin(); late != m_mayLandLate.cend(); ++late)
        keys.insert(late.key());
    for (const Entry& entry : m_entries)
        keys.insert(queueKey(entry.resultId, entry.questionId));
    std::vector<Entry> newest;
    for (const quint64 key : keys) {
        const auto save = m_newestSave.constFind(key);
        if (save != m_newestSave.constEnd() && save->resultId == resultId)
            newest.push_back(*save);
    }
    std::sort(newest.begin(), newest.end(),
              [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
    return newest;
}

void AnswerQueue::forgetAttempt(int resultId)
{
    // Undoes queueKey by comparing the high half. Both sides are cast to quint32, so the
    // comparison matches how the key was built.
    const auto ofAttempt = [resultId](quint64 key) { return quint32(key >> 32) == quint32(resultId); };
    // Erasing returns the following iterator, so the loop advances by hand only when it keeps an
    // element.
    for (auto late = m_mayLandLate.begin(); late != m_mayLandLate.end();)
        late = ofAttempt(late.key()) ? m_mayLandLate.erase(late) : std::next(late);
    for (auto save = m_newestSave.begin(); save != m_newestSave.end();)
        save = ofAttempt(save.key()) ? m_newestSave.erase(save) : std::next(save);
}

// The sequence counter is not reset, so later saves still get higher numbers than any earlier one.
void AnswerQueue::clear()
{
    m_entries.clear();
    m_mayLandLate.clear();
    m_lastPassUnreachable = false;
}
