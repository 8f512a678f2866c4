#include "AbcAnalysisDataModel.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "AbcListFinder.h"
#include "AbcReplyEvents.h"
#include "AbcRowReader.h"
#include "AbcRowTexts.h"
#include "Api/ReplyContract.h"
#include "RecordListBytes.h"
#include "RecordStream.h"

// ABCAnalysisModel read straight from the reply's bytes. A reply of thousands
// of topics holds seven lists of them: their bytes are found first, and the
// lists are read side by side, each on a thread of its own, while this thread
// reads the rest of the reply. A list of plain rows, as the service writes
// them, is read by a reader of its own (PlainRowsReader).

using namespace RecordJson;

namespace {

using AbcLists::AbcReplyEvents;
using AbcLists::Checks;
using AbcLists::findLists;
using AbcLists::findListsArriving;
using AbcLists::kAbcLists;
using AbcLists::kListCount;
using AbcLists::kLists;
using AbcLists::kReplyValues;
using AbcLists::ListBytes;
using AbcLists::listOf;
using AbcLists::ListsBytes;
using AbcLists::PlainRowsReader;
using AbcLists::RowTexts;
using AbcLists::shareTexts;

// The rows of each list, counted before they are read so that each list is
// made once at its size: a list grown by doubling leaves freed blocks among
// the rows' texts that the allocator cannot hand back.
class AbcListCount
{
public:
    std::array<qsizetype, kListCount> counts{};

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(json::number_integer_t) { return value(); }
    bool number_unsigned(json::number_unsigned_t) { return value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return value(); }
    bool string(json::string_t&) { return value(); }
    bool key(json::string_t& key)
    {
        if (m_depth == 1)
            m_next = listOf(key);
        return true;
    }
    bool start_object(std::size_t)
    {
        value();
        ++m_depth;
        return true;
    }
    bool start_array(std::size_t)
    {
        value();
        if (m_depth == 1 && m_next >= 0)
            m_list = m_next;
        ++m_depth;
        return true;
    }
    bool end_object()
    {
        --m_depth;
        return true;
    }
    bool end_array()
    {
        if (--m_depth == 1)
            m_list = -1;
        return true;
    }

private:
    int m_depth = 0;
    int m_next = -1;
    int m_list = -1;

    bool value()
    {
        if (m_list >= 0 && m_depth == 2)
            ++counts[std::size_t(m_list)];
        return true;
    }
};

template <class Events> std::optional<bool> readWith(QByteArrayView body, Events& events, bool byLibrary)
{
    if (byLibrary)
        return json::sax_parse(body.begin(), body.end(), &events);
    switch (PlainJsonReader(body).read(events)) {
    case PlainJsonReader::Outcome::Read:
        return true;
    case PlainJsonReader::Outcome::Stopped:
        return false;
    case PlainJsonReader::Outcome::Unsure:
        break;
    }
    return std::nullopt; // for the library's reader to say
}

enum class Reading { Read, Refused, Unsure };

// One list read from its own bytes.
struct ListReading
{
    std::optional<AbcReplyEvents> events;
    PlainJsonReader::Outcome outcome{};
};
using ListReadings = std::array<ListReading, kListCount>;

// Reads list i from its bytes in body into read.
void readList(QByteArrayView body, const ListBytes& bytes, int i, ListReading& read)
{
    const QByteArrayView list = body.sliced(bytes.begin, bytes.size());
    // A list of plain rows is read by the quick reader; anything else, or a
    // list it stops at, by the common reader from the start.
    if (PlainRowsReader(list).read(read.events.emplace(i, bytes.rows))) {
        read.outcome = PlainJsonReader::Outcome::Read;
        return;
    }
    read.outcome = PlainJsonReader(list).read(read.events.emplace(i, bytes.rows));
}

// The lists found in the bytes, in the order they stand there.
std::vector<int> foundInOrder(const ListsBytes& lists)
{
    std::vector<int> found;
    for (int i = 0; i < kListCount; ++i) {
        if (lists[std::size_t(i)].found())
            found.push_back(i);
    }
    std::sort(found.begin(), found.end(),
              [&lists](int a, int b) { return lists[std::size_t(a)].begin < lists[std::size_t(b)].begin; });
    return found;
}

// The lists found in the bytes, the longest first: the one left to the last
// thread is short.
std::vector<int> foundLongestFirst(const ListsBytes& lists)
{
    std::vector<int> found = foundInOrder(lists);
    std::sort(found.begin(), found.end(),
              [&lists](int a, int b) { return lists[std::size_t(a)].size() > lists[std::size_t(b)].size(); });
    return found;
}

// The rest of the reply: its bytes with each list found as an empty list.
QByteArray restOf(QByteArrayView body, const ListsBytes& lists)
{
    const std::vector<int> found = foundInOrder(lists);
    QByteArray rest;
    qsizetype from = 0;
    for (const int i : found) {
        rest.append(body.sliced(from, lists[std::size_t(i)].begin - from));
        rest.append("[]");
        from = lists[std::size_t(i)].end;
    }
    rest.append(body.sliced(from));
    return rest;
}

// The reply put together from the rest of it (whole, as wholeOutcome read
// it) and its lists found (found, longest first), each read on its own:
// Refused for a reply that reading refuses or whose rows do not meet the
// contract; Unsure for bytes to read again as a whole.
Reading joinSideBySide(const ListsBytes& lists, const std::vector<int>& found, const std::vector<Checks>& checks,
                       AbcReplyEvents& whole, PlainJsonReader::Outcome wholeOutcome, ListReadings& read)
{
    // A reader that stopped stops the whole reading, as it would have
    // stopped there in one pass over the bytes.
    using Outcome = PlainJsonReader::Outcome;
    const bool stopped = wholeOutcome == Outcome::Stopped ||
                         std::any_of(found.begin(), found.end(),
                                     [&read](int i) { return read[std::size_t(i)].outcome == Outcome::Stopped; });
    if (stopped)
        return Reading::Refused;
    const bool unsure = wholeOutcome == Outcome::Unsure || std::any_of(found.begin(), found.end(), [&read](int i) {
                            return read[std::size_t(i)].outcome == Outcome::Unsure;
                        });
    if (unsure || !whole.done())
        return Reading::Unsure;

    // The texts made once for all the lists, then given to the rows, each
    // list's on a thread of its own as they were read.
    std::vector<RowTexts*> tables{&whole.texts()};
    for (const int i : found)
        tables.push_back(&read[std::size_t(i)].events->texts());
    shareTexts(tables);
    std::array<bool, kListCount> held{};
    RecordJson::runPasses(int(found.size()) + 1, [&](int pass) {
        if (pass > 0) {
            const int i = found[std::size_t(pass - 1)];
            AbcReplyEvents& events = *read[std::size_t(i)].events;
            held[std::size_t(i)] = events.fill(i, checks[std::size_t(i)]) && events.done();
            return;
        }
        // The lists not found in the bytes, read with the rest.
        for (int i = 0; i < kListCount; ++i) {
            if (!lists[std::size_t(i)].found())
                held[std::size_t(i)] = whole.fill(i, checks[std::size_t(i)]);
        }
    });

    for (const int i : found) {
        // Each list found stands in the rest as the empty list put there.
        if (!whole.present(i) || whole.rowCount(i) != 0 || !read[std::size_t(i)].events->done())
            return Reading::Unsure;
        if (!held[std::size_t(i)])
            return Reading::Refused;
        whole.adopt(i, *read[std::size_t(i)].events);
    }
    // A list not found in the bytes (its key written with escapes, say) was
    // read with the rest.
    for (int i = 0; i < kListCount; ++i) {
        if (!lists[std::size_t(i)].found() && !held[std::size_t(i)])
            return Reading::Refused;
    }
    return Reading::Read;
}

// Reads the reply as the reading of its whole bytes reads it, each list found
// in them on a thread of its own: the lists on the thread pool, and this
// thread, once it has read the rest of the reply, takes any list still
// waiting there (it never waits for a thread to come free). Refused for a
// reply that reading refuses or whose rows do not meet the contract; Unsure
// for bytes to read again as a whole. into gets the reply with its lists.
Reading readSideBySide(QByteArrayView body, const ListsBytes& lists, const std::vector<Checks>& checks,
                       std::optional<AbcReplyEvents>& into)
{
    const QByteArray rest = restOf(body, lists);
    const std::vector<int> found = foundLongestFirst(lists);
    ListReadings read;
    // This thread reads the rest of the reply; the lists go to the thread
    // pool, one still waiting there then read here.
    AbcReplyEvents& whole = into.emplace(std::array<qsizetype, kListCount>{});
    PlainJsonReader::Outcome wholeOutcome{};
    RecordJson::runPasses(int(found.size()) + 1, [&](int pass) {
        if (pass > 0) {
            const int i = found[std::size_t(pass - 1)];
            readList(body, lists[std::size_t(i)], i, read[std::size_t(i)]);
            return;
        }
        wholeOutcome = PlainJsonReader(rest).read(whole);
    });
    return joinSideBySide(lists, found, checks, whole, wholeOutcome, read);
}

// Reads the reply in one pass over its bytes, its rows counted in one before.
Reading readInOnePass(QByteArrayView body, const std::vector<Checks>& checks, std::optional<AbcReplyEvents>& into)
{
    AbcListCount count;
    const bool byLibrary = PlainJsonReader(body).read(count) != PlainJsonReader::Outcome::Read;
    // Bytes the quick reader was unsure of when it counted are the library
    // reader's from the start.
    AbcReplyEvents& events = into.emplace(count.counts);
    const std::optional<bool> read = readWith(body, events, byLibrary);
    if (!read || !*read || !events.done())
        return Reading::Refused;
    shareTexts({&events.texts()});
    for (int i = 0; i < kListCount; ++i) {
        if (!events.fill(i, checks[std::size_t(i)]))
            return Reading::Refused;
    }
    return Reading::Read;
}

// What the contract asks of each list (and, with the first, of the reply's
// own values), as the list readers check it; nullopt for a rule they do not
// see, which leaves the reply to the tree.
std::optional<std::vector<Checks>> checksOf(const Api::ReplyContract& contract)
{
    std::vector<Checks> checks;
    for (int i = 0; i < kListCount; ++i) {
        const bool first = i == 0;
        ListShape shape{.listKey = kLists[std::size_t(i)], .mayBeLeftOut = true};
        if (first)
            shape.kept = kReplyValues;
        std::optional<Checks> list =
            Checks::of(listContract(contract, kLists, shape.listKey, first), shape, TopicFields::streamFields());
        if (!list || !list->nestedRules.empty())
            return std::nullopt;
        checks.push_back(std::move(*list));
    }
    return checks;
}

// The model of a reply read, once its lists meet checks.
std::optional<ABCAnalysisModel> modelOf(AbcReplyEvents& events, const std::vector<Checks>& checks)
{
    for (int i = 0; i < kListCount; ++i) {
        const Checks& check = checks[std::size_t(i)];
        if ((check.listRequired && !events.present(i)) || (check.someRows && events.rowCount(i) == 0))
            return std::nullopt;
        if (check.keptRules.refusal(events.replyValues()))
            return std::nullopt;
    }

    ABCAnalysisModel model;
    try {
        // The reply's own values, read as from the whole reply.
        model = ABCAnalysisModel::fromJson(events.replyValues());
    } catch (const RecordError&) {
        return std::nullopt;
    }
    std::optional<QList<TopicsData>>* abc[] = {&model.aTopics, &model.bTopics, &model.cTopics};
    std::optional<QList<FastAndRight>>* speed[] = {&model.fastAndRight, &model.slowButRight, &model.fastButWrong,
                                                   &model.slowAndWrong};
    for (int i = 0; i < kListCount; ++i) {
        if (!events.present(i))
            continue;
        if (i < kAbcLists)
            *abc[i] = std::move(events.abc(i));
        else
            *speed[i - kAbcLists] = std::move(events.speed(i));
    }
    return model;
}

// The lists of a reply arriving, each read on the thread pool as soon as its
// bytes are in. Every reading started is done, or taken from the pool and
// run here, before this is gone.
class ListsAside final
{
public:
    explicit ListsAside(QByteArrayView block) : m_block(block) {}
    ~ListsAside() { finish(); }

    void start(int i, const ListBytes& bytes)
    {
        m_aside.emplace_back(QRunnable::create([this, i, bytes] {
            readList(m_block, bytes, i, m_read[std::size_t(i)]);
            m_done.release();
        }));
        m_aside.back()->setAutoDelete(false);
        QThreadPool::globalInstance()->start(m_aside.back().get());
    }

    // Waits for every list started, reading here those still waiting.
    ListReadings& finish()
    {
        for (const std::unique_ptr<QRunnable>& waiting : m_aside) {
            if (QThreadPool::globalInstance()->tryTake(waiting.get()))
                waiting->run();
        }
        m_done.acquire(int(m_aside.size()));
        m_aside.clear();
        return m_read;
    }

private:
    QByteArrayView m_block;
    ListReadings m_read;
    QSemaphore m_done;
    std::vector<std::unique_ptr<QRunnable>> m_aside;
};

} // namespace

std::optional<ABCAnalysisModel>
ABCAnalysisModel::successArriving(const QByteArray& block, const std::function<bool(qsizetype bytes)>& waitFor,
                                  const Api::ReplyContract& contract, qsizetype stepBytes)
{
    if (!waitFor)
        return std::nullopt;
    const std::optional<std::vector<Checks>> checks = checksOf(contract);
    if (!checks)
        return std::nullopt;
    // The lists are read on the pool as the finder passes their ends, the
    // first while the last are on their way; the rest of the reply once it
    // is all in, on this thread. A reply the lists are not found in, or that
    // the lists read this way do not read, is left to the whole reply's
    // reading, which then decides.
    ListsAside aside(block);
    const std::optional<ListsBytes> lists = findListsArriving(
        block, waitFor, stepBytes, [&aside](int i, const ListBytes& bytes) { aside.start(i, bytes); });
    if (!lists)
        return std::nullopt;
    const std::vector<int> found = foundLongestFirst(*lists);
    std::optional<AbcReplyEvents> events;
    AbcReplyEvents& whole = events.emplace(std::array<qsizetype, kListCount>{});
    const PlainJsonReader::Outcome wholeOutcome = PlainJsonReader(restOf(block, *lists)).read(whole);
    if (joinSideBySide(*lists, found, *checks, whole, wholeOutcome, aside.finish()) != Reading::Read)
        return std::nullopt;
    std::optional<ABCAnalysisModel> model = modelOf(whole, *checks);
    if (!model || model->status != QStringLiteral("Success"))
        return std::nullopt;
    return model;
}

std::optional<ABCAnalysisModel> ABCAnalysisModel::successFromBytes(QByteArrayView body,
                                                                   const Api::ReplyContract& contract)
{
    std::optional<ABCAnalysisModel> model = fromBytes(body, contract);
    if (!model || model->status != QStringLiteral("Success"))
        return std::nullopt;
    return model;
}

std::optional<ABCAnalysisModel> ABCAnalysisModel::fromBytes(QByteArrayView body,
                                                            const Api::ReplyContract& contract)
{
    const std::optional<std::vector<Checks>> checks = checksOf(contract);
    if (!checks)
        return std::nullopt;

    std::optional<AbcReplyEvents> events;
    Reading reading = Reading::Unsure;
    if (const std::optional<ListsBytes> lists = findLists(body))
        reading = readSideBySide(body, *lists, *checks, events);
    if (reading == Reading::Unsure) {
        events.reset();
        reading = readInOnePass(body, *checks, events);
    }
    if (reading != Reading::Read)
        return std::nullopt;
    return modelOf(*events, *checks);
}
