#include "StartTestModel.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RecordFields.h"
#include "RecordListBytes.h"
#include "RecordStream.h"
#include "StartReplyEvents.h"
#include "StartSectionRows.h"

namespace StartTestModel {

using namespace RecordJson;

Test Test::fromJson(const json& object)
{
    return readFields<Test>(object, "Test", kTestFields);
}

json Test::toJson() const
{
    return writeFields(*this, kTestFields);
}

Result Result::fromJson(const json& object)
{
    return readFields<Result>(object, "Result", kResultFields);
}

json Result::toJson() const
{
    return writeFields(*this, kResultFields);
}

QStringList QuestionList::decodedOptions() const
{
    QStringList decoded;
    if (!options)
        return decoded;
    const std::string text = options->toStdString();
    const json list = json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array())
        return decoded;
    decoded.reserve(static_cast<qsizetype>(list.size()));
    for (const json& option : list)
        decoded << (option.is_string() ? QString::fromStdString(option.get<std::string>())
                                       : QString::fromStdString(option.dump()));
    return decoded;
}

QuestionList QuestionList::fromJson(const json& object)
{
    return readFields<QuestionList>(object, "QuestionList", kQuestionListFields);
}

json QuestionList::toJson() const
{
    return writeFields(*this, kQuestionListFields);
}

AnswerListModel AnswerListModel::fromJson(const json& object)
{
    requireObject(object, "AnswerListModel");
    AnswerListModel row;
    row.id = integer(object, "id");
    row.timeTaken = integer(object, "time_taken");
    row.questionId = integer(object, "question_id");
    // A null answer is kept as null, not as an absent field: it goes out as "null".
    if (object.contains("answer_id"))
        row.answerId = object["answer_id"];
    row.attempted = integer(object, "attempted");
    row.bookmarked = integer(object, "bookmarked");
    return row;
}

json AnswerListModel::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["time_taken"] = value(timeTaken);
    object["question_id"] = value(questionId);
    object["answer_id"] = value(answerId);
    object["attempted"] = value(attempted);
    object["bookmarked"] = value(bookmarked);
    return object;
}

StartSectionListModel StartSectionListModel::fromJson(const json& object)
{
    return readFields<StartSectionListModel>(object, "StartSectionListModel", kStartSectionListModelFields);
}

json StartSectionListModel::toJson() const
{
    return writeFields(*this, kStartSectionListModelFields);
}

QString answerText(const json& answer)
{
    if (answer.is_string())
        return QString::fromStdString(answer.get<std::string>());
    if (answer.is_null())
        return QStringLiteral("null");
    return QString::fromStdString(answer.dump());
}

bool isEmptyAnswer(const json& answer)
{
    if (answer.is_null())
        return true;
    if (!answer.is_string())
        return answer.is_number() && answer == json(0);
    const std::string& text = answer.get_ref<const std::string&>();
    return text.empty() || text == "0" || text == "Null" || text == "null";
}

bool usesSections(int typeCode)
{
    return typeCode == 5 || typeCode == 8;
}

namespace {

const json& requiredList(const json& reply, const char* key)
{
    const auto found = reply.find(key);
    if (found == reply.end() || !found->is_array())
        throw RecordError(std::string("start reply: \"") + key + "\" is not a list");
    return *found;
}

// What a start reply's lists must hold for a session to run, whether they
// were read from the tree or from the bytes; the first row counts as viewed.
void completeSession(StartSession& session, bool sections)
{
    if (sections) {
        if (session.sections.isEmpty())
            throw RecordError("start reply: no section");
        // Records of their own, distinct from the first section's.
        const StartSectionListModel& first = session.sections.front();
        if (!first.questions || !first.answers)
            throw RecordError("start reply: the first section has no questions");
        session.questions = *first.questions;
        session.answers = *first.answers;
    }
    if (session.tests.isEmpty() || session.results.isEmpty() || !session.results.front().timeLeft)
        throw RecordError("start reply: no test or no attempt with its time");
    if (session.questions.isEmpty() || session.questions.size() != session.answers.size())
        throw RecordError("start reply: questions and answer rows do not match");

    session.pendingAnswers.reserve(session.answers.size());
    for (const AnswerListModel& row : std::as_const(session.answers))
        session.pendingAnswers.append(row.answerId.value_or(json()));
    session.answers.front().attempted = 1;
    session.options = session.questions.front().decodedOptions();
}

} // namespace

StartSession readStartReply(const json& reply, int typeCode)
{
    requireObject(reply, "start reply");
    StartSession session;
    const bool sections = usesSections(typeCode);
    if (sections) {
        session.sections = elements<StartSectionListModel>(requiredList(reply, "sections"), "sections");
    } else {
        session.questions = elements<QuestionList>(requiredList(reply, "questions"), "questions");
        session.answers = elements<AnswerListModel>(requiredList(reply, "answers"), "answers");
    }
    session.tests = elements<Test>(requiredList(reply, "test"), "test");
    session.results = elements<Result>(requiredList(reply, "result"), "result");
    completeSession(session, sections);
    return session;
}

namespace {

std::optional<StartSession> readStartEvents(QByteArrayView body, bool sections, bool byLibrary)
{
    StartReplyEvents events(sections);
    if (byLibrary) {
        if (!json::sax_parse(body.begin(), body.end(), &events))
            return std::nullopt;
        return events.result();
    }
    switch (PlainJsonReader(body).read(events)) {
    case PlainJsonReader::Outcome::Read:
        return events.result();
    case PlainJsonReader::Outcome::Stopped:
        return std::nullopt;
    case PlainJsonReader::Outcome::Unsure:
        break;
    }
    // The JSON library's own reader, for what the quick one is unsure of.
    return readStartEvents(body, sections, true);
}

// A full mock of at least this many sections has them read side by side.
constexpr std::size_t kSectionsReadAside = 64;
// The most stretches of sections read at once.
constexpr int kSectionStretches = 8;
// The most stretches a reply arriving is read in.
constexpr int kMostArrivingStretches = 64;

} // namespace

// The rows of a full mock's sections in the reply's bytes, which it keeps,
// and which of them still hold their question and answer lists.
class HeldLists
{
public:
    HeldLists(const QByteArray& body, std::vector<SectionRowScan::Row>&& rows)
        : m_body(body), m_rows(std::move(rows)), m_waiting(m_rows.size(), true)
    {
        // The first section's lists are read with the session.
        if (!m_waiting.empty())
            m_waiting.front() = false;
    }

    // The bytes of the row of section index while its lists wait to be
    // read, once: empty after that, and for a section that does not wait.
    QByteArrayView take(qsizetype index)
    {
        if (index < 0 || std::size_t(index) >= m_rows.size() || !m_waiting[std::size_t(index)])
            return {};
        m_waiting[std::size_t(index)] = false;
        const auto& [first, end] = m_rows[std::size_t(index)];
        return QByteArrayView(m_body).sliced(first, end - first);
    }

    // The rows were found in a block that does not own its bytes (a reply
    // read as it arrived): body is the owner of the same bytes, kept instead.
    void keepBytesOf(const QByteArray& body) { m_body = body; }

private:
    QByteArray m_body;
    std::vector<SectionRowScan::Row> m_rows;
    std::vector<bool> m_waiting;
};

namespace {

using Row = SectionRowScan::Row;

// The sections of rows of a reply's "sections" list, each read on its own as
// the reader of the whole reply reads it inside that list; with hold, the
// question and answer lists of all but the list's first row are checked and
// held. nullopt for a row that reader would not read.
std::optional<QList<StartSectionListModel>> readSectionRows(QByteArrayView body, const std::vector<Row>& rows,
                                                            bool hold, bool listFirst)
{
    StartReplyEvents events(true);
    events.startInSections();
    events.reserveSections(qsizetype(rows.size()));
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const auto& [first, end] = rows[at];
        events.holdLists(hold && !(listFirst && at == 0));
        if (PlainJsonReader(body.sliced(first, end - first)).read(events) != PlainJsonReader::Outcome::Read)
            return std::nullopt;
    }
    return events.takeSections();
}

// The session read from the rest of the reply (its list left empty) with the
// sections each stretch read, in the order of the list, and with hold the
// rows they were read from; nullopt when a stretch was not read.
std::optional<StartSession> withSections(std::optional<StartSession> session,
                                         std::vector<std::optional<QList<StartSectionListModel>>>& read,
                                         const std::vector<std::vector<Row>>& readFrom, const QByteArray& body,
                                         bool hold)
{
    if (!session || !session->sections.isEmpty())
        return std::nullopt;
    std::size_t count = 0;
    for (const std::vector<Row>& rows : readFrom)
        count += rows.size();
    session->sections.reserve(qsizetype(count));
    for (std::optional<QList<StartSectionListModel>>& stretch : read) {
        if (!stretch)
            return std::nullopt;
        for (StartSectionListModel& section : *stretch)
            session->sections.append(std::move(section));
    }
    if (hold) {
        std::vector<Row> held;
        held.reserve(count);
        for (const std::vector<Row>& stretch : readFrom)
            held.insert(held.end(), stretch.begin(), stretch.end());
        session->held = std::make_shared<HeldLists>(body, std::move(held));
    }
    return session;
}

// The rest of the reply, its list of sections from listFrom to listTo left
// empty, read.
std::optional<StartSession> readAroundList(QByteArrayView body, qsizetype listFrom, qsizetype listTo)
{
    QByteArray head;
    head.reserve(body.size() - (listTo - listFrom) + 2);
    head.append(body.first(listFrom)).append("[]").append(body.sliced(listTo));
    return readStartEvents(head, true, false);
}

// The bytes a row of the list starts with, up to its first key's colon, from
// the row's first byte: what a pass looks for to find where another row
// starts. Empty when the row does not start plainly with a key.
QByteArrayView rowOpening(QByteArrayView body, qsizetype from)
{
    const auto space = [&body](qsizetype at) {
        while (at < body.size() && (body[at] == ' ' || body[at] == '\n' || body[at] == '\r' || body[at] == '\t'))
            ++at;
        return at;
    };
    if (from >= body.size() || body[from] != '{')
        return {};
    qsizetype at = space(from + 1);
    if (at >= body.size() || body[at] != '"')
        return {};
    ++at;
    while (at < body.size() && body[at] != '"' && body[at] != '\\')
        ++at;
    if (at >= body.size() || body[at] != '"')
        return {};
    at = space(at + 1);
    if (at >= body.size() || body[at] != ':')
        return {};
    return body.sliced(from, at + 1 - from);
}

// The first place from at on where opening stands right after a comma (and
// any space): a JSON text holds a quote of its own only escaped, so such a
// place is an element of some list, likely a row of the sections list; -1
// when there is none.
qsizetype rowOpeningFrom(QByteArrayView body, QByteArrayView opening, qsizetype at)
{
    const std::string_view bytes(body.data(), std::size_t(body.size()));
    const std::string_view wanted(opening.data(), std::size_t(opening.size()));
    for (;;) {
        const std::size_t found = bytes.find(wanted, std::size_t(at));
        if (found == std::string_view::npos)
            return -1;
        qsizetype before = qsizetype(found) - 1;
        while (before >= 0 && (bytes[std::size_t(before)] == ' ' || bytes[std::size_t(before)] == '\n' ||
                               bytes[std::size_t(before)] == '\r' || bytes[std::size_t(before)] == '\t'))
            --before;
        if (before >= 0 && bytes[std::size_t(before)] == ',')
            return qsizetype(found);
        at = qsizetype(found) + 1;
    }
}

// The session of a sectioned start reply with its sections found and read
// in stretches side by side, each pass finding the rows of its own stretch:
// the list's bytes are cut where a row starting as its first row does seems
// to start, and each pass goes on from its cut up to the next. A pass that
// does not end its rows exactly at the next pass's cut shows that cut was
// not between two rows of the list; with every pass ending at the next cut,
// each cut is one, since the first pass starts at the list's first row.
// nullopt where a cut was wrong, or the reply is not plainly laid out, or
// holds too few sections: the rows are then found on one thread.
// With waitFor, the body is arriving (body is its whole length, not all of
// it there yet): each step looks only at bytes waitFor has let through, a
// pass starting once its stretch is in, so the first stretches are read while
// the last are on their way. The cuts are those of the whole body, and a step
// that would need bytes past those gives up as it would at the body's end:
// what is read is what reading the whole body gives, or nullopt.
std::optional<StartSession> readSectionsSplit(const QByteArray& body, bool hold, const WaitFor& waitFor = {},
                                              qsizetype stretchBytes = 0)
{
    // How many more bytes of a reply arriving are waited for at a time,
    // where those in do not yet hold what is looked for.
    const qsizetype look = std::max<qsizetype>(stretchBytes / 4, 1);
    // The first bytes of the body, once they are in; empty where they never
    // come. A whole body is all there.
    const auto seen = [&body, &waitFor](qsizetype bytes) {
        bytes = std::min(bytes, body.size());
        if (!waitFor)
            return QByteArrayView(body);
        return waitFor(bytes) ? QByteArrayView(body).first(bytes) : QByteArrayView();
    };
    int passes = std::clamp(RecordJson::passesFree(), 1, kSectionStretches);
    if (passes < 2)
        return std::nullopt;
    // A reply arriving is read in stretches of about stretchBytes, each as
    // soon as it is in, so that little is left to read once the last byte
    // is: more stretches than threads, which take them in turn.
    if (waitFor)
        passes = int(std::clamp<qsizetype>(body.size() / std::max<qsizetype>(stretchBytes, 1), passes,
                                           kMostArrivingStretches));
    // The keys before the list and its first row: in the first stretch's
    // bytes, unless that row is longer than a stretch.
    const QByteArrayView head = seen(std::max(look, body.size() / passes));
    SectionRowScan scan(head);
    SectionRowScan::Row first;
    if (!scan.toList() || !scan.nextRow(first))
        return std::nullopt;
    const QByteArrayView opening = rowOpening(head, first.first);
    if (opening.isEmpty())
        return std::nullopt;
    const qsizetype span = body.size() - scan.listFrom();
    // The next cut after the one at cut, where the next pass starts (in the
    // whole body: in the bytes that hold it whole, more are waited for until
    // one does); -1 where there is none, and where the body ends short.
    bool cutShort = false;
    const auto nextCut = [&](int pass, qsizetype cut) {
        const qsizetype from = std::max(scan.listFrom() + span * pass / passes, cut + 1);
        for (qsizetype upTo = from + look;; upTo += look) {
            const QByteArrayView bytes = seen(upTo);
            if (bytes.isEmpty()) {
                cutShort = true;
                return qsizetype(-1);
            }
            const qsizetype found = rowOpeningFrom(bytes, opening, from);
            if (found >= 0 || bytes.size() == body.size())
                return found;
        }
    };

    std::vector<std::optional<QList<StartSectionListModel>>> read(std::size_t(passes), std::nullopt);
    auto readFrom = std::vector<std::vector<Row>>(std::size_t(passes));
    std::vector<char> ended(std::size_t(passes), false);
    qsizetype listTo = -1;
    // Pass at reads the rows from the one at from up to the first byte of
    // the one at to, the next pass's first, or with to -1 up to the list's
    // end and the body's.
    const auto readStretch = [&](std::size_t at, qsizetype from, qsizetype to) {
        const bool last = to < 0;
        const QByteArrayView stretch = seen(last ? body.size() : to + 1);
        if (stretch.isEmpty())
            return;
        SectionRowScan rows(stretch);
        rows.startAtRow(from);
        std::vector<Row>& found = readFrom[at];
        // Each row is read as it is met, as the reader of the whole list
        // reads it, and the pass goes on where the reading ended: the row's
        // bytes are gone over once.
        StartReplyEvents events(true);
        events.startInSections();
        PlainJsonReader reader(stretch);
        const auto readRow = [&](qsizetype first) -> qsizetype {
            events.holdLists(hold && !(at == 0 && found.empty()));
            reader.standAt(stretch.data() + first);
            if (reader.readValue(events) != PlainJsonReader::Outcome::Read)
                return -1;
            return reader.at() - stretch.data();
        };
        Row row;
        while (rows.nextRow(row, readRow)) {
            found.push_back(row);
            if (last)
                continue;
            const qsizetype next = rows.nextRowAt();
            if (next == to) {
                ended[at] = true;
                break;
            }
            if (next < 0 || next > to)
                break;
        }
        if (last && rows.ended() && rows.finish()) {
            ended[at] = true;
            listTo = rows.listTo();
        }
        if (ended[at])
            read[at] = events.takeSections();
    };

    std::size_t count = 0;
    if (!waitFor) {
        std::vector<qsizetype> cuts{first.first};
        for (int pass = 1; pass < passes; ++pass) {
            const qsizetype cut = nextCut(pass, cuts.back());
            if (cut < 0)
                break;
            cuts.push_back(cut);
        }
        if (cuts.size() < 2)
            return std::nullopt;
        count = cuts.size();
        RecordJson::runPasses(int(count), [&](int pass) {
            const std::size_t at = std::size_t(pass);
            readStretch(at, cuts[at], at + 1 == count ? -1 : cuts[at + 1]);
        });
    } else {
        // This thread finds each cut as the bytes reach it and hands the
        // stretch before it to a pass on the thread pool, then reads the
        // last stretch itself: only this thread waits for bytes still on
        // their way, none of the pool's.
        QThreadPool* pool = QThreadPool::globalInstance();
        QSemaphore done;
        std::vector<std::unique_ptr<QRunnable>> aside;
        qsizetype from = first.first;
        for (int pass = 1; pass < passes; ++pass) {
            const qsizetype cut = nextCut(pass, from);
            if (cut < 0)
                break;
            aside.emplace_back(QRunnable::create([&readStretch, &done, at = count, from, cut] {
                readStretch(at, from, cut);
                done.release();
            }));
            aside.back()->setAutoDelete(false);
            pool->start(aside.back().get());
            from = cut;
            ++count;
        }
        if (!cutShort)
            readStretch(count, from, -1);
        ++count;
        for (const std::unique_ptr<QRunnable>& waiting : aside) {
            if (pool->tryTake(waiting.get()))
                waiting->run();
        }
        done.acquire(int(aside.size()));
        if (count < 2)
            return std::nullopt;
    }
    read.resize(count);
    readFrom.resize(count);

    std::size_t rows = 0;
    for (std::size_t at = 0; at < count; ++at) {
        if (!ended[at])
            return std::nullopt;
        rows += readFrom[at].size();
    }
    if (rows < kSectionsReadAside)
        return std::nullopt;
    return withSections(readAroundList(body, scan.listFrom(), listTo), read, readFrom, body, hold);
}

// The session of a sectioned start reply with its sections read in
// stretches side by side, the rest of the reply (the list left empty) on this
// thread: what reading it whole gives. This thread finds the rows; each time
// it has passed another part of the list's bytes, it hands the rows found to
// a pass on the thread pool, one for each thread free, and reads the last
// stretch itself. With hold, the question and answer lists of every section
// but the first are checked and held (StartSession::held). nullopt where that
// is not sure (the reply is not plainly laid out, a row the quick reader would
// leave to the library's, too few sections to be worth it): the reply is then
// read whole.
std::optional<StartSession> readSectionsAside(const QByteArray& body, bool hold)
{
    SectionRowScan scan(body);
    if (!scan.toList())
        return std::nullopt;
    // The rows up to the first stretch's end, found before any pass starts:
    // a list too short to be read aside ends here.
    const int stretches = std::clamp(RecordJson::passesFree(), 1, kSectionStretches);
    const qsizetype span = body.size() - scan.listFrom();
    const auto stretchEnd = [&](int stretch) { return scan.listFrom() + span * stretch / stretches; };
    std::vector<SectionRowScan::Row> rows;
    SectionRowScan::Row row;
    while ((rows.size() < kSectionsReadAside || scan.at() < stretchEnd(1)) && scan.nextRow(row))
        rows.push_back(row);
    if (rows.size() < kSectionsReadAside)
        return std::nullopt;

    // Each pass's sections in the order of the list, and the rows they were
    // read from: the passes' stretches (those handed none read none), then
    // this thread's, the list's last. The list's first row is the first
    // stretch's, this thread's when it reads them all.
    std::vector<std::optional<QList<StartSectionListModel>>> read(std::size_t(stretches), std::nullopt);
    auto readFrom = std::vector<std::vector<Row>>(std::size_t(stretches));
    const auto readRows = [&body, hold](const std::vector<Row>& rows, bool listFirst) {
        return readSectionRows(body, rows, hold, listFirst);
    };
    StretchHandOver handOver(stretches);
    std::optional<StartSession> session;
    bool found = false;
    RecordJson::runPasses(stretches, [&](int pass) {
        if (pass > 0) {
            std::vector<Row>& taken = readFrom[std::size_t(pass - 1)];
            taken = handOver.take(pass);
            read[std::size_t(pass - 1)] = readRows(taken, pass == 1);
            return;
        }
        // This thread: the rows found, handed on a stretch at a time.
        int next = 1;
        const auto handOn = [&] {
            handOver.hand(next++, std::move(rows));
            rows.clear();
        };
        if (stretches > 1)
            handOn();
        while (scan.nextRow(row)) {
            rows.push_back(row);
            if (next < stretches && scan.at() >= stretchEnd(next))
                handOn();
        }
        handOver.close();
        found = scan.ended() && scan.finish();
        if (!found)
            return;
        session = readAroundList(body, scan.listFrom(), scan.listTo());
        if (session) {
            read.back() = readRows(rows, stretches == 1);
            readFrom.back() = std::move(rows);
        }
    });

    if (!found)
        return std::nullopt;
    // A stretch no rows were handed to reads none.
    return withSections(std::move(session), read, readFrom, body, hold);
}

} // namespace

std::optional<StartSession> readStartReplyHolding(const QByteArray& body, int typeCode)
{
    const bool sections = usesSections(typeCode);
    std::optional<StartSession> session;
    if (sections) {
        session = readSectionsSplit(body, true);
        if (!session)
            session = readSectionsAside(body, true);
    }
    if (!session)
        session = readStartEvents(body, sections, false);
    if (!session)
        return std::nullopt;
    try {
        completeSession(*session, sections);
    } catch (const RecordError&) {
        return std::nullopt;
    }
    return session;
}

std::optional<StartSession> readStartReplyArriving(const QByteArray& block, int typeCode, const WaitFor& waitFor,
                                                   const std::function<QByteArray()>& wholeBody,
                                                   qsizetype stretchBytes)
{
    // Only a full mock's sections are read as they arrive, in stretches side
    // by side, as readStartReplyHolding reads them first.
    if (!usesSections(typeCode) || !waitFor)
        return std::nullopt;
    std::optional<StartSession> session = readSectionsSplit(block, true, waitFor, stretchBytes);
    if (!session)
        return std::nullopt;
    // The held lists keep the reply's own bytes, as they would have.
    const QByteArray body = wholeBody();
    if (body.size() != block.size() || body.constData() != block.constData())
        return std::nullopt;
    if (session->held)
        session->held->keepBytesOf(body);
    try {
        completeSession(*session, true);
    } catch (const RecordError&) {
        return std::nullopt;
    }
    return session;
}

std::optional<StartSession> readStartReplyBytes(QByteArrayView body, int typeCode)
{
    // Read as the app reads its replies, then every held list at once: the
    // bytes are the caller's, and the session keeps none of them.
    std::optional<StartSession> session =
        readStartReplyHolding(QByteArray::fromRawData(body.data(), body.size()), typeCode);
    if (session && session->held) {
        for (qsizetype index = 0; index < session->sections.size(); ++index)
            readHeldLists(*session->held, session->sections, index);
        session->held.reset();
    }
    return session;
}

void readHeldLists(HeldLists& held, QList<StartSectionListModel>& sections, qsizetype index)
{
    const QByteArrayView row = held.take(index);
    if (row.isEmpty() || index >= sections.size())
        return;
    // The row was read once already, its lists checked value by value: read
    // again, they are what reading them then would have kept.
    StartReplyEvents events(true);
    events.startInSections();
    if (PlainJsonReader(row).read(events) != PlainJsonReader::Outcome::Read)
        return;
    std::optional<QList<StartSectionListModel>> read = events.takeSections();
    if (!read || read->size() != 1)
        return;
    StartSectionListModel& section = sections[index];
    section.questions = std::move(read->front().questions);
    section.answers = std::move(read->front().answers);
}

} // namespace StartTestModel
