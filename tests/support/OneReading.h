#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMetaType>

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "Api/ApiClient.h"
#include "Api/ReplyContract.h"

// A reply read as a load reads it: its body parsed once, held to its path's
// contract, then read into records. The tables of replies compare that
// reading with what a lenient parser (nlohmann's, which the app read replies
// with before) makes of the same body, so that every value read, and every
// refusal, stays as it was.
namespace OneReading {

// What becomes of a reply.
enum class Outcome {
    Read,    // read, into the values the lenient parser's tree gives
    Refused, // refused, as the lenient parser's tree is
    NotJson  // not JSON by the parser's rules, where the lenient parser read a tree
};

// The body parsed, held to contract and read by reading; nullopt where any
// of them refuses it (reading throws on a reply of the wrong shape).
template <class Reading>
auto read(QByteArrayView body, const Api::ReplyContract& contract, const Reading& reading)
    -> std::optional<decltype(reading(std::declval<const Api::JsonView&>()))>
{
    Api::JsonView reply;
    if (!Api::parseBody(body, reply) || contract.refusal(reply))
        return std::nullopt;
    try {
        return reading(reply);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The tree the lenient parser makes of body, written out; nullopt where it
// refuses the body.
inline std::optional<QByteArray> lenientText(QByteArrayView body)
{
    const auto tree = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
    if (tree.is_discarded())
        return std::nullopt;
    return QByteArray::fromStdString(tree.dump());
}

// The same reading of the lenient parser's tree of body.
template <class Reading>
auto readLeniently(QByteArrayView body, const Api::ReplyContract& contract, const Reading& reading)
    -> decltype(read(body, contract, reading))
{
    const std::optional<QByteArray> text = lenientText(body);
    if (!text)
        return std::nullopt;
    return read(QByteArrayView(*text), contract, reading);
}

} // namespace OneReading

Q_DECLARE_METATYPE(OneReading::Outcome)

// Checks the one reading of body against outcome: read as the lenient tree
// reads it, refused as that tree is, or not JSON (where the lenient parser
// made a tree of it). The reading (last, as it may hold commas) gives a
// value QCOMPARE can compare.
#define ONE_READING_CHECK(body, contract, outcome, ...)                                                           \
    do {                                                                                                          \
        const auto oneReading = OneReading::read(QByteArrayView(body), (contract), (__VA_ARGS__));                \
        if ((outcome) == OneReading::Outcome::NotJson) {                                                          \
            Api::JsonView notJson;                                                                                \
            QVERIFY2(!Api::parseBody(QByteArrayView(body), notJson), "the parser reads it");                      \
            QVERIFY2(OneReading::lenientText(QByteArrayView(body)).has_value(), "no lenient parser reads it");    \
            break;                                                                                                \
        }                                                                                                         \
        const auto lenient = OneReading::readLeniently(QByteArrayView(body), (contract), (__VA_ARGS__));          \
        QCOMPARE(lenient.has_value(), (outcome) == OneReading::Outcome::Read);                                    \
        QCOMPARE(oneReading.has_value(), (outcome) == OneReading::Outcome::Read);                                 \
        if (oneReading)                                                                                           \
            QCOMPARE(*oneReading, *lenient);                                                                      \
    } while (false)
