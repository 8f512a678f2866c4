/*
 * Turns the events and raw bytes of a JSON reply into values. The take functions convert one
 * scalar into a typed field, SharedTexts reuses texts across rows, and ValueCapture rebuilds a
 * whole subtree from its events. The byte helpers work beside them: stringEnd steps over strings,
 * withListsEmpty cuts the found lists out of the reply, and runPasses spreads work over the global
 * thread pool. A ValueCapture must be begun before it is given events, and emptied with take once
 * one of them returns true.
 */
#include "RecordStream.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace RecordJson {

// A refused value leaves field as it was; only null clears it.
bool take(std::optional<int>& field, const Scalar& value)
{
    switch (value.kind) {
    case Scalar::Null:
        field.reset();
        return true;
    case Scalar::Unsigned:
        // Compared as unsigned 64-bit, before narrowing: 2147483647 is stored, while 2147483648 is
        // refused instead of wrapping to a negative number.
        if (value.unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return false;
        field = static_cast<int>(value.unsignedValue);
        return true;
    case Scalar::Signed:
        if (value.signedValue < std::numeric_limits<int>::min() ||
            value.signedValue > std::numeric_limits<int>::max())
            return false;
        field = static_cast<int>(value.signedValue);
        return true;
    default:
        return false;
    }
}

bool take(std::optional<qint64>& field, const Scalar& value)
{
    switch (value.kind) {
    case Scalar::Null:
        field.reset();
        return true;
    case Scalar::Unsigned:
        if (value.unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return false;
        field = static_cast<qint64>(value.unsignedValue);
        return true;
    // No range check is needed, since a signed value already has 64 bits.
    case Scalar::Signed:
        field = value.signedValue;
        return true;
    default:
        return false;
    }
}

bool take(std::optional<double>& field, const Scalar& value)
{
    switch (value.kind) {
    case Scalar::Null:
        field.reset();
        return true;
    // Whole numbers are accepted too, so 5 and 5.0 store the same; beyond 2^53 the conversion may
    // round.
    case Scalar::Unsigned:
        field = static_cast<double>(value.unsignedValue);
        return true;
    case Scalar::Signed:
        field = static_cast<double>(value.signedValue);
        return true;
    case Scalar::Real:
        field = value.real;
        return true;
    default:
        return false;
    }
}

namespace {

// A text field of either kind: null empties it, any other kind is refused.
template <class Text> bool takeText(Text& field, const Scalar& value)
{
    if (value.kind == Scalar::Null) {
        field.reset();
        return true;
    }
    if (value.kind != Scalar::Text)
        return false;
    // value.text must point to a string here: a text that was only checked has none to read.
    field = QString::fromStdString(*value.text);
    return true;
}

} // namespace

bool take(std::optional<QString>& field, const Scalar& value)
{
    return takeText(field, value);
}

bool take(OptionalText& field, const Scalar& value)
{
    return takeText(field, value);
}

bool take(std::optional<bool>& field, const Scalar& value)
{
    if (value.kind == Scalar::Null) {
        field.reset();
        return true;
    }
    if (value.kind != Scalar::Boolean)
        return false;
    field = value.boolean;
    return true;
}

const QString& SharedTexts::text(int field, const std::string& utf8)
{
    return lookUp(m_fields, field, utf8);
}

const OptionalText& SharedTexts::heldText(int field, const std::string& utf8)
{
    return lookUp(m_heldFields, field, utf8);
}

// The result refers to the field's last slot, which the next different text of that field
// overwrites and a growing table may move, so use or copy it before the next call. Once 64
// distinct texts are held, a 65th is still made but lives only in that slot.
template <class Text>
const Text& SharedTexts::lookUp(std::vector<FieldTexts<Text>>& fields, int field, const std::string& utf8)
{
    // Enough for the kinds, dates and names a list repeats; a field of
    // titles stops filling its table here.
    constexpr std::size_t kRemembered = 64;
    if (std::size_t(field) >= fields.size())
        fields.resize(std::size_t(field) + 1);
    FieldTexts<Text>& texts = fields[std::size_t(field)];
    // Rows often repeat the value just before, which this finds without hashing. hasLast keeps a
    // fresh slot, whose lastUtf8 is empty, from matching an empty text.
    if (texts.hasLast && texts.lastUtf8 == utf8)
        return texts.last;
    if (const auto found = texts.seen.find(utf8); found != texts.seen.end()) {
        texts.last = found->second;
    } else {
        texts.last = QString::fromStdString(utf8);
        if (texts.seen.size() < kRemembered)
            texts.seen.emplace(utf8, texts.last);
    }
    texts.lastUtf8.assign(utf8);
    texts.hasLast = true;
    return texts.last;
}

void ValueCapture::begin()
{
    m_value = json();
    // The builder writes into m_value by reference, so m_value is reset first; false makes it
    // record errors rather than throw.
    m_builder.emplace(m_value, false);
    m_depth = 0;
    m_active = true;
}

bool ValueCapture::scalar(const Scalar& value)
{
    switch (value.kind) {
    case Scalar::Null:
        m_builder->null();
        break;
    case Scalar::Boolean:
        m_builder->boolean(value.boolean);
        break;
    case Scalar::Signed:
        m_builder->number_integer(value.signedValue);
        break;
    case Scalar::Unsigned:
        m_builder->number_unsigned(value.unsignedValue);
        break;
    case Scalar::Real:
        m_builder->number_float(value.real, {});
        break;
    case Scalar::Text:
        m_builder->string(*value.text);
        break;
    }
    // A scalar outside any bracket is a whole value by itself; inside one, the value goes on.
    return m_depth == 0;
}

bool ValueCapture::startObject()
{
    // The size -1 tells the builder that the number of members is not known in advance.
    m_builder->start_object(std::size_t(-1));
    ++m_depth;
    return false;
}

bool ValueCapture::key(std::string& key)
{
    m_builder->key(key);
    return false;
}

bool ValueCapture::startArray()
{
    m_builder->start_array(std::size_t(-1));
    ++m_depth;
    return false;
}

bool ValueCapture::endObject()
{
    m_builder->end_object();
    // For [1,{}] the depth goes 1, 2, 1, 0: closing the inner object returns false, and only the
    // outer bracket returns true.
    return --m_depth == 0;
}

bool ValueCapture::endArray()
{
    m_builder->end_array();
    return --m_depth == 0;
}

json ValueCapture::take()
{
    // The builder goes first because it still refers to the value about to be moved out.
    m_builder.reset();
    m_active = false;
    return std::move(m_value);
}

int passesFree()
{
    const QThreadPool* pool = QThreadPool::globalInstance();
    // With 8 threads at most and 3 active this gives 6. The active count can exceed the maximum,
    // hence the floor of 0. It is only a snapshot: other work may take those threads at once.
    return 1 + std::max(0, pool->maxThreadCount() - pool->activeThreadCount());
}

void runPasses(int count, const std::function<void(int pass)>& pass)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore done;
    std::vector<std::unique_ptr<QRunnable>> aside;
    for (int i = 1; i < count; ++i) {
        aside.emplace_back(QRunnable::create([&pass, &done, i] {
            pass(i);
            done.release();
        }));
        // The unique_ptr owns the runnable, so the pool must not delete it; this has to be set
        // before start.
        aside.back()->setAutoDelete(false);
        pool->start(aside.back().get());
    }
    pass(0);
    for (const std::unique_ptr<QRunnable>& waiting : aside) {
        // tryTake succeeds only for a pass no thread has begun, so none runs twice. One run here
        // releases the semaphore as well.
        if (pool->tryTake(waiting.get()))
            waiting->run();
    }
    // One release is due per pass put aside. Returning sooner would leave running passes with
    // dangling references to pass and done.
    done.acquire(int(aside.size()));
}

namespace {

// The first quote in [at, end), or null. Most strings of a reply are a few
// bytes long: a library call per string costs more than the scan itself.
const char* nextQuote(const char* at, const char* end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    // Loads 16 bytes only while that many remain, so nothing past end is read; memchr takes the
    // shorter tail. The lowest set bit of the mask is the first quote.
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quote)))
            return at + __builtin_ctz(unsigned(found));
        at += 16;
    }
#endif
    return static_cast<const char*>(std::memchr(at, '"', std::size_t(end - at)));
}

} // namespace

const char* stringEnd(const char* text, const char* at, const char* end)
{
    for (;;) {
        const char* quote = nextQuote(at, end);
        if (!quote)
            return nullptr;
        // Escaped when an odd number of backslashes stands before it.
        const char* backslashes = quote;
        // Counts back as far as text, not at, so a search resumed mid-string still sees the
        // backslashes before it. One before the quote escapes it; two are an escaped backslash,
        // and the quote closes.
        while (backslashes != text && backslashes[-1] == '\\')
            --backslashes;
        if ((quote - backslashes) % 2 == 0)
            return quote;
        at = quote + 1;
    }
}

QByteArray withListsEmpty(QByteArrayView body, const std::vector<ListSpan>& lists)
{
    std::vector<const ListSpan*> found;
    for (const ListSpan& list : lists) {
        if (list.found())
            found.push_back(&list);
    }
    // The spans come in the order of their keys, but the copying below moves forward through body
    // and needs them by position, without overlap.
    std::sort(found.begin(), found.end(),
              [](const ListSpan* a, const ListSpan* b) { return a->begin < b->begin; });
    QByteArray rest;
    qsizetype from = 0;
    for (const ListSpan* list : found) {
        rest.append(body.sliced(from, list->begin - from));
        rest.append("[]");
        // In {"a":[1,2],"b":3} the span is 5 to 10: bytes 0 to 4 are copied, then [], then the
        // rest from 10, giving {"a":[],"b":3}.
        from = list->end;
    }
    rest.append(body.sliced(from));
    return rest;
}

} // namespace RecordJson
