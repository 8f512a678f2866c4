#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Api/Multipart.h"

namespace Api {
struct Reply;
}

// The answer saves of the test session and the queue of those that did not
// reach the service. Knows nothing of screens or of where the student is: the
// caller hears what became of each save and decides what follows.
//
// Answers are never lost to a bad connection: a save that does not reach the
// service waits in the queue (one entry per answer, always its newest) and
// goes out again after the next save that succeeds, and before a flush. Saves
// of one answer (attempt and question) go out one at a time, in order; a save
// that queued behind a running one is skipped when a newer save of its answer
// came meanwhile, or when the service already keeps exactly its answer and
// mark.
//
// Order on this machine cannot order what the network does with a request the
// queue gave up on: it may still land on the service later, over a newer
// answer, even after the test was paused and started again. A flush therefore
// sends the newest answer of every such question of the attempt again, so the
// service holds what the student last saved when a pause or a submit follows;
// what is known of such questions lasts until the attempt is submitted.
class AnswerQueue final : public QObject
{
    Q_OBJECT
public:
    // One save that has not reached the service yet: the complete request as
    // it was first sent.
    struct Entry
    {
        int resultId = 0;
        int questionId = 0;
        quint64 sequence = 0; // order of the saves; a higher number is a newer answer
        Api::Fields fields;
    };

    enum class Outcome {
        stored,      // the service took it
        refused,     // the service answered no: queued
        unreachable, // no readable reply (the service may have it): queued
        superseded,  // not sent: a newer save of the same answer came meanwhile
        alreadyKept, // not sent: the service already keeps this answer and mark
    };
    // reply is null for the two outcomes that sent nothing.
    using OnOutcome = std::function<void(Outcome, const Api::Reply* reply)>;

    // A save or resend without a whole reply after this long counts as not
    // reached: it is queued and the student moves on, instead of the session
    // waiting out the client's minute on a service that has stalled.
    static constexpr std::chrono::seconds kReplyWait{15};

    explicit AnswerQueue(QObject* parent = nullptr);
    ~AnswerQueue() override;

    // Sends one save of (resultId, questionId), after the one in flight for
    // the same answer if any. fields must carry "answer" and "is_bookmarked".
    QFuture<void> save(int resultId, int questionId, Api::Fields fields, OnOutcome onOutcome);
    // One resend pass over the queue (joins the one under way, if any).
    QFuture<void> resend();
    // Waits for the saves in flight, then resends the queue; false when the
    // service could not be reached and entries are left. The newest answers
    // sent again over late saves are those of resultId's attempt (of every
    // attempt without one).
    QFuture<bool> flush(std::optional<int> resultId = std::nullopt);
    // The same; true when nothing is left unsent.
    QFuture<bool> sendUnsent();

    const std::vector<Entry>& entries() const { return m_entries; }
    // Answers the service may not have yet: queued or on their way (one per answer).
    int unsentCount() const;
    QString describe() const;

    // A new session reads what the service keeps afresh from its start reply
    // (late saves of an earlier visit included). The saves that may still
    // land stay known: a resumed attempt needs them.
    void forgetKept();
    // The newest answer of each question of the attempt that the service may
    // not hold: one still queued, or one over which an older save of the
    // question may still land. A resumed attempt shows these, not the
    // service's, and they go out again before its pause or submit.
    std::vector<Entry> newestUnconfirmed(int resultId) const;
    // The attempt was submitted: its late saves are no longer answered by
    // sending its newest answers again, and nothing of it is restored.
    void forgetAttempt(int resultId);
    // Sign-out: the entries carry the last student's token and never go out
    // under the next one.
    void clear();

private:
    struct ResendPass;
    struct LateSavePass;

    void enqueue(const Entry& entry);
    void dropSuperseded(quint64 key, quint64 sequence);
    QFuture<void> sendAfter(quint64 key, std::function<QFuture<void>()> send);
    void resendStep(std::shared_ptr<ResendPass> pass);
    quint64 newestSequence(quint64 key) const;
    // A save given up on after it may have left the machine.
    void noteMayLandLate(quint64 key, const Api::Fields& fields, const Api::Reply& reply);
    // Sends again the newest answer of each question that a late save could
    // overwrite; false when the service could not be reached.
    QFuture<bool> resendOverLateSaves(std::optional<int> resultId);
    void lateSaveStep(std::shared_ptr<LateSavePass> pass);

    std::vector<Entry> m_entries;
    quint64 m_sequence = 0;
    // Per answer key: the newest save started, and the last request in flight.
    QHash<quint64, Entry> m_newestSave;
    QHash<quint64, QFuture<void>> m_tail;
    // Per answer key: the answers and marks (as keptForm writes them) of
    // saves that ended without a reply after reaching the network; any of
    // them may still land on the service.
    QHash<quint64, QSet<QString>> m_mayLandLate;
    // Per answer key: the answer and mark the service is known to keep.
    QHash<quint64, QString> m_kept;
    std::optional<QFuture<void>> m_resendPass;
    bool m_lastPassUnreachable = false;
};
