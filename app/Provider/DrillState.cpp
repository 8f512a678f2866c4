/*
 * Runs a timed question drill against the service so that it can be left and resumed. loadScore
 * delivers the waiting answers first, then requestScore picks a new run, a resumed one or the
 * result page from the service's counts. A question passes through loadQuestion, the countdown,
 * chooseAnswer or expire, and a pause whose last tick loads the next question or ends the run. An
 * answer goes into the stored history at once and into m_unsent, which a single sending pass
 * empties in order. Two generation numbers, one for score loads and one for question loads, make
 * callbacks of superseded loads return without touching the run.
 */
#include "DrillState.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <chrono>
#include <memory>

#include "Account/ServiceUnreachable.h"
#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "PreferencesStore.h"
#include "State/ExamGate.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"
#include "Timer.h"

using json = nlohmann::ordered_json;

namespace {

// An integer of a score item; the service sends whole numbers, some as text.
int wholeNumber(const Api::JsonView& item, const char* key)
{
    // Null reads as 0, while 7 and "7" both read as 7. A fraction, or text such as "7.5" that
    // toInt rejects, falls through to the throw, so a malformed count is not taken for a low one.
    const Api::JsonView found = item[key];
    if (found.is_null())
        return 0;
    if (found.is_number_integer())
        return found.get<int>();
    if (found.is_string()) {
        bool ok = false;
        const int value = found.get<QString>().toInt(&ok);
        if (ok)
            return value;
    }
    throw std::runtime_error(std::string("score item: \"") + key + "\" is not a whole number");
}

// Strings pass through without JSON quotes and null becomes an invalid QVariant. Anything else
// becomes its JSON text, so the number 3 turns into "3" and a nested question object into one
// string.
QVariant asVariant(const json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

} // namespace

// Both timers are children of this object, and neither starts here: the countdown waits for a
// question, the pause for an answer or an expiry.
DrillState::DrillState(Setup setup)
    : m_setup(std::move(setup)), m_questionTimer(new Timer(this)), m_pauseTimer(new Timer(this))
{
    m_questionTimer->setInterval(std::chrono::milliseconds(100));
    m_pauseTimer->setInterval(std::chrono::seconds(1));
    connect(m_questionTimer, &Timer::timeout, this, &DrillState::tick);
    connect(m_pauseTimer, &Timer::timeout, this, &DrillState::pauseTick);
}

DrillState::~DrillState()
{
    m_questionTimer->stop();
    m_pauseTimer->stop();
}

bool DrillState::questionTimerRunning() const
{
    return m_questionTimer->isActive();
}

bool DrillState::pauseRunning() const
{
    return m_pauseTimer->isActive();
}

// Two conditions close a question: a tap fills m_selectedAnswer, and expire and closeTimer stop
// the countdown. An expired question has no selection, so the timer check is what refuses a late
// tap on it.
bool DrillState::isQuestionOpen() const
{
    return m_questionTimer->isActive() && m_selectedAnswer.isEmpty();
}

QFuture<void> DrillState::loadScore(QObject* context, int count)
{
    // A drill is part of preparing for the chosen exam: the chooser first.
    if (!ExamGate::admit())
        return QtFuture::makeReadyFuture();
    m_isLoading = true;
    m_isBusy = true;
    notifyListeners();
    // A later loadScore or a resetStudentData raises the number again. This load then gives up at
    // its next check and leaves the busy flags to whoever raised it.
    const quint64 generation = ++m_scoreGeneration;
    // Another student's answers that never went out are not this one's to send.
    const QString student = Constant::idText(Constant::studentId);
    // The queue is filtered only between passes. sendNext pops whatever stands at the front once
    // its reply arrives, so removing entries during a pass could make it drop an answer that was
    // never sent.
    if (!m_sending || m_sending->isFinished())
        std::erase_if(m_unsent, [&student](const UnsentSave& save) { return save.studentId != student; });
    // The service's counts are read only once it has every answer of the run;
    // a pass under way is waited for, then the waiting saves get a fresh try.
    QFuture<bool> sent = sendUnsent();
    // With an empty queue the pass has already finished here and no second one is needed.
    // Otherwise the second pass retries what the first left behind, or finds the queue empty and
    // yields true at once.
    if (m_sending && !m_sending->isFinished())
        sent = sent.then(this, [this](bool) { return sendUnsent(); }).unwrap();
    return sent
        .then(this,
              [this, context, count, generation](bool allSent) {
                  if (generation != m_scoreGeneration)
                      return QtFuture::makeReadyFuture();
                  // Reading the counts now would make matchHistoryTo cut off answers that are
                  // merely still waiting, so the load ends here and the queue stays as it is.
                  if (!allSent) {
                      m_isLoading = false;
                      m_isBusy = false;
                      Messenger::show(unsavedMessage());
                      notifyListeners();
                      return QtFuture::makeReadyFuture();
                  }
                  return requestScore(context, count, generation);
              })
        .unwrap();
}

QString DrillState::unsavedMessage()
{
    return QStringLiteral("Your last answers could not be saved yet. Check your connection and try again.");
}

// Turns the service's counts into the next page. The callbacks share the answered flag: whichever
// one opens a page or shows a message sets it, and the final step shows the general message only
// if it is still false.
QFuture<void> DrillState::requestScore(QObject* context, int count, quint64 generation)
{
    // Whether the student heard of the outcome: a page opened or a message.
    auto answered = std::make_shared<bool>(false);
    return Api::send(this,
                     {.path = m_setup.scorePath,
                      .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}},
                      .onReply =
                          [this, screen = QPointer<QObject>(context), owned = context != nullptr, count,
                           generation, answered](const Api::Reply& reply) {
                              if (generation != m_scoreGeneration)
                                  return;
                              Api::logReply(m_setup.scorePath.mid(1) + QStringLiteral(": "), reply.json);
                              m_isLoading = false;
                              const Api::JsonView& body = reply.json;
                              if (body["status"] != "success") {
                                  // START did not start: say why, so the tap is not lost in silence.
                                  const Api::JsonView message = body["message"];
                                  if (message.is_string() && !message.get<std::string_view>().empty()) {
                                      Messenger::show(message.get<QString>());
                                      *answered = true;
                                  }
                                  return;
                              }
                              const Api::JsonView score = body["score"];
                              // Set before the page choice below; the checks on the first item
                              // take it back before they throw, so the student still gets the
                              // general message.
                              if (!score.is_array())
                                  throw std::runtime_error("\"score\" is not a list");
                              *answered = true;
                              if (score.empty()) {
                                  // A new run: the stored history is overwritten by its first answer.
                                  m_history = json::array();
                                  // The drill opens only while the tile that asked for it is there.
                                  if (!owned || screen)
                                      openDrillPage();
                                  loadQuestion(true, 0, 0, 0, count);
                                  return;
                              }
                              const Api::JsonView first = score.front();
                              if (!first.is_object()) {
                                  *answered = false;
                                  throw std::runtime_error("a score item is not an object");
                              }
                              // A run whose counts are missing is not a run at
                              // 0: starting over would overwrite its history.
                              for (const char* count : {"attempted_questions", "correct_answers"}) {
                                  if (first[count].is_null()) {
                                      *answered = false;
                                      throw std::runtime_error("a score item lacks its counts");
                                  }
                              }
                              // Both counts are read before the stored history is touched, so one
                              // that cannot be read throws while the history is still whole.
                              const int attempted = wholeNumber(first, "attempted_questions");
                              const int correct = wholeNumber(first, "correct_answers");
                              matchHistoryTo(attempted, count);
                              m_history = getSaveData();
                              // With 10 questions, 7 attempted resumes at the eighth, while 10 or
                              // more goes straight to the result page. The resumed run uses the
                              // history just trimmed and read back, so its next answer is appended
                              // in the right place.
                              if (attempted < count) {
                                  if (!owned || screen)
                                      openDrillPage();
                                  loadQuestion(true, correct, attempted, attempted, count);
                              } else {
                                  // openResultPage passes m_questionCount on as the total. On this
                                  // path no loadQuestion with reset has set it.
                                  m_questionCount = count;
                                  openResultPage(correct);
                              }
                          },
                      // The tile takes taps again whatever became of the load.
                      .finally =
                          [this, generation, answered] {
                              if (generation != m_scoreGeneration)
                                  return;
                              // START that did not start says so.
                              if (!*answered)
                                  Messenger::show(QStringLiteral("The drill could not start. Please try again."));
                              // The question the reply sent for keeps the spinner until it comes.
                              if (!m_questionPending)
                                  m_isLoading = false;
                              m_isBusy = false;
                              notifyListeners();
                          },
                      .onUnreachable =
                          [answered](const Api::Reply&) {
                              ServiceUnreachable::show();
                              *answered = true;
                          }});
}

void DrillState::matchHistoryTo(int attempted, int count)
{
    // Saves go out in order, so the service holds the oldest answers: any
    // beyond its count are the ones it never got (left in a queue that was
    // lost with the app). A finished run lists no more rows than questions.
    json history = getSaveData();
    // With 9 stored answers, 7 attempted and 10 questions, 7 are kept and the 2 newest dropped. An
    // attempted count of 12 is capped at 10 and a negative one raised to 0, so the erase range
    // stays valid.
    const int keep = std::max(0, std::min(attempted, count));
    if (int(history.size()) <= keep)
        return;
    const int dropped = int(history.size()) - keep;
    history.erase(history.begin() + keep, history.end());
    saveData(history);
    Messenger::show(dropped == 1 ? QStringLiteral("1 answer of this run could not be saved; it is asked again.")
                                 : QStringLiteral("%1 answers of this run could not be saved; they are asked "
                                                  "again.")
                                       .arg(dropped));
}

// On desktop the shell switches screens by key, on mobile the route is pushed. Without a linked
// callback or a navigator nothing opens, but the caller still goes on to load the question.
void DrillState::openDrillPage()
{
    if (Constant::isDesktop()) {
        if (m_links.showScreen)
            m_links.showScreen(m_setup.desktopScreen);
    } else if (Navigator* navigator = StateRegistry::instance().navigator()) {
        navigator->push(m_setup.mobileRoute);
    }
}

// Copies m_history into plain variant records for the result page, so m_history and
// m_questionCount must be up to date before the call.
void DrillState::openResultPage(int correct)
{
    QVariantList answers;
    for (const json& entry : m_history) {
        QVariantMap record;
        // An entry that is not an object still adds an empty record, which keeps the number of
        // rows equal to the length of the history.
        if (entry.is_object()) {
            for (const auto& [key, value] : entry.items())
                record.insert(QString::fromStdString(key), asVariant(value));
        }
        answers << record;
    }
    if (Navigator* navigator = StateRegistry::instance().navigator()) {
        navigator->push(Routes::VocabularyScoreScreen,
                        Routes::VocabularyScoreArguments{correct, m_questionCount, m_setup.title, answers});
    }
}

// Starts one question load. The four numbers count only with reset; between questions and on a
// retry the callers pass zeros, which are ignored, and the run's counters and status row stay.
QFuture<void> DrillState::loadQuestion(bool reset, int correct, int attempted, int answered, int count)
{
    m_selectedAnswer.clear();
    m_revealedAnswer.clear();
    if (reset) {
        m_statusRow.clear();
        for (int i = 0; i < count; ++i)
            m_statusRow << (i < answered ? 1 : 0);
        m_questionCount = count;
        m_correctAnswers = correct;
        m_attemptedQuestions = attempted;
    }
    // The spinner until the question comes or the load fails, the next
    // question's too: the one before is not left up, closed, in its place.
    m_isLoading = true;
    m_questionFailed = false;
    m_questionPending = true;
    notifyListeners();
    // From here on an earlier question load is stale: neither its reply nor its final step may
    // change the question, the flags or the countdown.
    const quint64 generation = ++m_questionGeneration;
    auto put = std::make_shared<bool>(false);
    return Api::send(this, {.path = m_setup.questionPath,
                            .onReply =
                                [this, generation, put](const Api::Reply& reply) {
                                    if (generation != m_questionGeneration)
                                        return;
                                    Api::logReply(m_setup.questionPath.mid(1) + QStringLiteral(": "), reply.json);
                                    // This is the step each drill supplies itself. Question,
                                    // answer and choices come back as one record, so a reply that
                                    // is rejected leaves no half-filled question behind.
                                    const std::optional<Question> question = takeQuestion(reply.json);
                                    // A question without choices could only run out and
                                    // count as wrong.
                                    if (!question || question->choices.isEmpty()) {
                                        Api::debugLine(QStringLiteral("Question skipped: "),
                                                       QStringLiteral("no question, answer or choices"));
                                        return;
                                    }
                                    m_questionText = question->text;
                                    m_historyQuestion = question->historyQuestion;
                                    m_answerText = question->answer;
                                    m_choices = question->choices;
                                    *put = true;
                                    // The question fields are filled before this call because it
                                    // notifies listeners and starts the countdown. The loading
                                    // flag is cleared afterwards, with a second notification.
                                    startDecrement();
                                    m_isLoading = false;
                                    notifyListeners();
                                },
                            // No question came: the earlier one, closed and timeless, is
                            // not shown as if it were still to answer.
                            .finally =
                                [this, generation, put] {
                                    if (generation != m_questionGeneration)
                                        return;
                                    m_questionPending = false;
                                    // A question that was put has already updated the page.
                                    // Otherwise everything belonging to the earlier question is
                                    // emptied, while the attempted and correct counts stay, so a
                                    // retry asks for the same place in the run.
                                    if (*put)
                                        return;
                                    m_questionFailed = true;
                                    m_isLoading = false;
                                    m_questionText.clear();
                                    m_historyQuestion = json();
                                    m_answerText.clear();
                                    m_choices.clear();
                                    m_selectedAnswer.clear();
                                    m_revealedAnswer.clear();
                                    m_progress = 0.0;
                                    notifyListeners();
                                }});
}

QFuture<void> DrillState::retryQuestion()
{
    // The spinner while it loads, then the question or the failure again.
    return loadQuestion(false, 0, 0, 0, 0);
}

void DrillState::startDecrement()
{
    m_progress = 1.0;
    notifyListeners();
    m_questionTimer->stop();
    m_questionTimer->start();
}

// Reaching zero and expiring are separate ticks. With a step of 0.25 the fourth tick brings the
// fraction to 0 and shows it, and the fifth calls expire. The clamp keeps an uneven last step from
// going below 0.
void DrillState::tick()
{
    if (m_progress > 0) {
        m_progress = qBound(0.0, m_progress - m_setup.step, 1.0);
        notifyListeners();
        return;
    }
    expire();
}

// Counts an unanswered question as attempted but not correct. It then takes the same path as a
// tap: history, save and pause.
void DrillState::expire()
{
    m_questionTimer->stop();
    // The index is taken before the increment: with 3 questions attempted, the current one sits at
    // index 3.
    setStatus(m_attemptedQuestions, 0);
    ++m_attemptedQuestions;
    appendHistory(0);
    saveScore(0);
    startTimer(m_attemptedQuestions, m_correctAnswers);
}

// An index outside the row is ignored, so a row that is empty or shorter than the run is never
// written past its end.
void DrillState::setStatus(int index, int status)
{
    if (index >= 0 && index < m_statusRow.size())
        m_statusRow[index] = status;
}

// The selection and the revealed answer are set before the history and save steps, because those
// steps notify listeners and the page should already show the outcome. In the status row 1 marks a
// right choice and 2 a wrong one.
void DrillState::chooseAnswer(int index)
{
    if (!isQuestionOpen() || index < 0 || index >= m_choices.size())
        return;
    ++m_attemptedQuestions;
    m_selectedAnswer = m_choices.at(index);
    m_revealedAnswer = m_answerText;
    // The choice is judged by its text, not its position, so the answer has to match one of the
    // choices character for character.
    const bool right = m_selectedAnswer == m_answerText;
    if (right)
        ++m_correctAnswers;
    appendHistory(right ? 1 : 0);
    saveScore(right ? 1 : 0);
    setStatus(m_attemptedQuestions - 1, right ? 1 : 2);
    notifyListeners();
    // This must come before startTimer: closeTimer stops the pause timer as well, so in the
    // opposite order the run would halt after this question.
    closeTimer();
    startTimer(m_attemptedQuestions, m_correctAnswers);
}

// Records the right answer and whether it was met, not the choice the student tapped. It reads the
// current question's fields, so it has to run before the next question replaces them.
void DrillState::appendHistory(int isCorrect)
{
    // Kept from the moment of the answer, whatever becomes of its save.
    json entry = json::object();
    entry["question"] = m_historyQuestion;
    entry["answer"] = m_answerText.toStdString();
    entry["isRight"] = isCorrect ? "1" : "0";
    m_history.push_back(entry);
    saveData(m_history);
}

// Queues the answer under the student signed in at this moment, so a later sign-in cannot change
// whose it is. The returned future ends with the sending pass and does not tell whether the answer
// arrived.
QFuture<void> DrillState::saveScore(int isCorrect)
{
    notifyListeners();
    m_unsent.push_back({Constant::idText(Constant::studentId), isCorrect});
    return sendUnsent().then([](bool) {});
}

// Keeps at most one pass running, so two requests never carry the same front entry. Callers that
// arrive during a pass share its future, whose result is true only if the queue was emptied.
QFuture<bool> DrillState::sendUnsent()
{
    if (m_sending && !m_sending->isFinished())
        return *m_sending; // the pass under way takes the new ones too
    auto done = std::make_shared<QPromise<bool>>();
    done->start();
    m_sending = done->future();
    sendNext(done);
    return *m_sending;
}

// Sends the front entry and calls itself again after each reply, so answers queued meanwhile are
// picked up by the same pass. With an empty queue it finishes before returning, and sendUnsent
// then hands back a finished future.
void DrillState::sendNext(std::shared_ptr<QPromise<bool>> done)
{
    if (m_unsent.empty()) {
        done->addResult(true);
        done->finish();
        notifyListeners();
        return;
    }
    auto arrived = std::make_shared<bool>(false);
    Api::send(this, {.path = m_setup.savePath,
                     .fields = {{QStringLiteral("student_id"), m_unsent.front().studentId},
                                {QStringLiteral("is_correct"), QString::number(m_unsent.front().isCorrect)}},
                     // The reply is not judged: a reply means the service has the answer.
                     .onOutcome = [arrived](const Api::Reply& reply) { *arrived = reply.received; },
                     .replyLabel = m_setup.savePath.mid(1) + QStringLiteral(": ")})
        .then(this, [this, done, arrived] {
            // The entry stays at the front and the pass ends. If A arrives and B does not, a later
            // answer C joins behind B, and the next pass sends B, then C.
            if (!*arrived) {
                Api::debugLine(QStringLiteral("Score save kept to send again: "),
                               QString::number(m_unsent.size()));
                done->addResult(false);
                done->finish();
                notifyListeners();
                return;
            }
            // Removed only now that a reply is in; taking it out before sending would lose the
            // answer whenever the request failed.
            m_unsent.pop_front();
            sendNext(done);
        });
}

// Keeps the two counts for pauseTick, which decides by them and stores them. Starting the counter
// at 2 gives three ticks: two count down to 0 and the third moves on, about three seconds after
// the answer.
void DrillState::startTimer(int attempted, int correct)
{
    m_pauseAttempted = attempted;
    m_pauseCorrect = correct;
    m_pauseCounter = 2;
    m_pauseTimer->stop();
    m_pauseTimer->start();
}

void DrillState::pauseTick()
{
    if (m_pauseCounter != 0) {
        --m_pauseCounter;
        notifyListeners();
        return;
    }
    m_pauseTimer->stop();
    // With 10 questions, 9 attempted loads the last one and 10 ends the run. Both branches store
    // the counts and the status row.
    if (m_pauseAttempted < m_questionCount) {
        loadQuestion(false, 0, 0, 0, 0);
        save(m_pauseCorrect, m_pauseAttempted);
        saveIntList(m_statusRow);
    } else {
        save(m_pauseCorrect, m_questionCount);
        saveIntList(m_statusRow);
        // Read back from the store, so the result page lists what was saved, in the form
        // getSaveData gives it.
        m_history = getSaveData();
        openResultPage(m_pauseCorrect);
        // The run says so when the service still lacks some of its answers.
        sendUnsent().then(this, [](bool allSent) {
            if (!allSent)
                Messenger::show(unsavedMessage());
        });
    }
}

// Rewrites the whole list under the drill's key with each answer, so the store holds the run up to
// its latest answer if the app closes.
void DrillState::saveData(const json& history)
{
    StateRegistry::instance().preferences().setString(m_setup.historyKey, QString::fromStdString(history.dump()));
    notifyListeners();
}

void DrillState::save(int correct, int total)
{
    auto& store = StateRegistry::instance().preferences();
    store.setInt(m_setup.scoreKey, correct);
    store.setInt(m_setup.totalKey, total);
    notifyListeners();
}

// Stored as JSON text because the list goes into a string preference: a right, a wrong and an open
// question become [1,2,0].
void DrillState::saveIntList(const QList<int>& statusRow)
{
    json list = json::array();
    for (int status : statusRow)
        list.push_back(status);
    StateRegistry::instance().preferences().setString(m_setup.statusKey, QString::fromStdString(list.dump()));
}

json DrillState::getSaveData() const
{
    json history = json::array();
    const std::optional<QString> stored = StateRegistry::instance().preferences().getString(m_setup.historyKey);
    if (!stored)
        return history;
    // Parsing with exceptions off marks bad text as discarded instead of throwing. Such text, like
    // a value that is not a list, gives an empty history.
    const json parsed = json::parse(stored->toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array())
        return history;
    // An element that is not an object becomes an empty one rather than being skipped, because
    // matchHistoryTo compares the number of entries with the service's count.
    for (const json& element : parsed) {
        json entry = json::object();
        if (element.is_object()) {
            for (const auto& [key, value] : element.items())
                entry[key] = value;
        }
        history.push_back(entry);
    }
    return history;
}

void DrillState::closeTimer()
{
    m_questionTimer->stop();
    m_pauseTimer->stop();
    // A question still on its way would start a countdown nobody sees.
    ++m_questionGeneration;
    m_questionPending = false;
    notifyListeners();
}

// Raising both generations makes replies still under way ineffective, and that includes their
// final steps, so the flags those steps would have cleared are cleared here. The stored history
// and m_unsent are not touched: a waiting save carries its own student id, and loadScore removes
// those of other students.
void DrillState::resetStudentData()
{
    m_questionTimer->stop();
    m_pauseTimer->stop();
    ++m_questionGeneration;
    ++m_scoreGeneration;
    m_selectedAnswer.clear();
    m_revealedAnswer.clear();
    m_choices.clear();
    m_questionText.clear();
    m_historyQuestion = nlohmann::ordered_json();
    m_answerText.clear();
    m_pauseCounter = 3;
    m_statusRow.clear();
    m_questionCount = 0;
    m_isLoading = false;
    m_questionFailed = false;
    m_questionPending = false;
    m_correctAnswers = 0;
    m_attemptedQuestions = 0;
    m_progress = 0.0;
    m_isBusy = false;
    m_history = nlohmann::ordered_json::array();
    m_pauseAttempted = 0;
    m_pauseCorrect = 0;
    notifyListeners();
}
