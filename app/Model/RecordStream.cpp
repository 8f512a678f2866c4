#include "RecordStream.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace RecordJson {

bool take(std::optional<int>& field, const Scalar& value)
{
    switch (value.kind) {
    case Scalar::Null:
        field.reset();
        return true;
    case Scalar::Unsigned:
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

bool take(std::optional<QString>& field, const Scalar& value)
{
    if (value.kind == Scalar::Null) {
        field.reset();
        return true;
    }
    if (value.kind != Scalar::Text)
        return false;
    field = QString::fromStdString(*value.text);
    return true;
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
    // Enough for the kinds, dates and names a list repeats; a field of
    // titles stops filling its table here.
    constexpr std::size_t kRemembered = 64;
    if (std::size_t(field) >= m_fields.size())
        m_fields.resize(std::size_t(field) + 1);
    FieldTexts& texts = m_fields[std::size_t(field)];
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
    return m_depth == 0;
}

bool ValueCapture::startObject()
{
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
    return --m_depth == 0;
}

bool ValueCapture::endArray()
{
    m_builder->end_array();
    return --m_depth == 0;
}

json ValueCapture::take()
{
    m_builder.reset();
    m_active = false;
    return std::move(m_value);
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
        aside.back()->setAutoDelete(false);
        pool->start(aside.back().get());
    }
    pass(0);
    for (const std::unique_ptr<QRunnable>& waiting : aside) {
        if (pool->tryTake(waiting.get()))
            waiting->run();
    }
    done.acquire(int(aside.size()));
}

namespace {

// The closing quote of the string whose text starts at text, from at on;
// null when there is none.
const char* stringEnd(const char* text, const char* at, const char* end)
{
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(at, '"', std::size_t(end - at)));
        if (!quote)
            return nullptr;
        // Escaped when an odd number of backslashes stands before it.
        const char* backslashes = quote;
        while (backslashes != text && backslashes[-1] == '\\')
            --backslashes;
        if ((quote - backslashes) % 2 == 0)
            return quote;
        at = quote + 1;
    }
}

} // namespace

std::optional<std::vector<ListSpan>> findListSpans(QByteArrayView body, const std::vector<std::string>& keys)
{
    // The bytes the pass looks at outside strings.
    static const auto stops = [] {
        std::array<bool, 256> stops{};
        for (const unsigned char c : {'"', '{', '}', '[', ']', ','})
            stops[c] = true;
        return stops;
    }();
    const auto listOf = [&keys](std::string_view key) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (key == keys[i])
                return int(i);
        }
        return -1;
    };
    std::vector<ListSpan> lists(keys.size());
    const char* const data = body.data();
    const char* const end = data + body.size();
    const char* at = data;
    int depth = 0;
    bool keyNext = false; // the next string in the reply's object is a key
    int listNext = -1;    // the list the reply's last key named, its value still to come
    int open = -1;        // the list being passed over
    while (at != end) {
        while (at != end && !stops[std::uint8_t(*at)])
            ++at;
        if (at == end)
            break;
        switch (*at) {
        case '"': {
            const char* const text = at + 1;
            at = stringEnd(text, text, end);
            if (!at)
                return std::nullopt;
            if (depth == 1) {
                listNext = keyNext ? listOf(std::string_view(text, std::size_t(at - text))) : -1;
                keyNext = false;
            }
            break;
        }
        case '{':
            if (depth == 2 && open >= 0)
                ++lists[std::size_t(open)].rows;
            keyNext = depth == 0;
            listNext = -1;
            ++depth;
            break;
        case '[':
            if (depth == 1 && listNext >= 0) {
                ListSpan& list = lists[std::size_t(listNext)];
                if (list.found())
                    return std::nullopt;
                list.begin = at - data;
                open = listNext;
            }
            listNext = -1;
            ++depth;
            break;
        case '}':
        case ']':
            if (--depth < 0)
                return std::nullopt;
            if (depth == 1 && open >= 0) {
                lists[std::size_t(open)].end = at + 1 - data;
                open = -1;
            }
            break;
        case ',':
            if (depth == 1) {
                keyNext = true;
                listNext = -1;
            }
            break;
        default:
            break;
        }
        ++at;
    }
    if (depth != 0 || open >= 0)
        return std::nullopt;
    return lists;
}

QByteArray withListsEmpty(QByteArrayView body, const std::vector<ListSpan>& lists)
{
    std::vector<const ListSpan*> found;
    for (const ListSpan& list : lists) {
        if (list.found())
            found.push_back(&list);
    }
    std::sort(found.begin(), found.end(),
              [](const ListSpan* a, const ListSpan* b) { return a->begin < b->begin; });
    QByteArray rest;
    qsizetype from = 0;
    for (const ListSpan* list : found) {
        rest.append(body.sliced(from, list->begin - from));
        rest.append("[]");
        from = list->end;
    }
    rest.append(body.sliced(from));
    return rest;
}

} // namespace RecordJson
