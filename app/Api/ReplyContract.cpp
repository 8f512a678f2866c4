/*
 * Tests a parsed reply against a list of rules and words the first thing it lacks. The builder
 * methods append rules; refusal() splits the place of each into steps, check() follows those steps
 * down the reply, and checkEnd() judges the value it arrives at. A refusal travels back up as
 * text, while nullopt means that nothing was found wanting.
 */
#include "ReplyContract.h"

#include <QString>

#include <utility>

namespace Api {

namespace {

std::vector<std::string> stepsOf(const std::string& where)
{
    std::vector<std::string> steps;
    std::string step;
    for (const char c : where) {
        if (c == '/') {
            if (!step.empty())
                steps.push_back(std::move(step));
            // A moved-from string has an unspecified content, so it must be cleared before the
            // next step is gathered.
            step.clear();
        } else {
            step += c;
        }
    }
    if (!step.empty())
        steps.push_back(std::move(step));
    return steps;
}

// Also consulted by check() for a key on the way, so an optional "/a/b" passes when "a" itself is
// missing.
bool mayBeLeftOut(ReplyContract::Kind kind)
{
    return kind == ReplyContract::Kind::RowsIfAny || kind == ReplyContract::Kind::RecordIfAny;
}

bool isList(ReplyContract::Kind kind)
{
    return kind == ReplyContract::Kind::Rows || kind == ReplyContract::Kind::SomeRows ||
           kind == ReplyContract::Kind::RowsIfAny;
}

// The first key of record that is not held, if any.
std::optional<std::string> missingKey(const JsonView& record, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        if (!ReplyContract::holds(record, key))
            return key;
    }
    return std::nullopt;
}

// Checks the value at the end of rule's place.
std::optional<std::string> checkEnd(const ReplyContract::Rule& rule, const JsonView& value, std::string place)
{
    if (place.empty())
        place = "the reply";
    // check() stops at a null found under a key, so a null gets here as the reply itself or as an
    // element matched by "*".
    if (value.is_null() && mayBeLeftOut(rule.kind))
        return std::nullopt;
    if (!isList(rule.kind)) {
        if (!value.is_object())
            return place + " is not a record";
        if (auto key = missingKey(value, rule.keys))
            return place + " lacks \"" + *key + "\"";
        return std::nullopt;
    }
    if (!value.is_array())
        return place + " is not a list";
    if (rule.kind == ReplyContract::Kind::SomeRows && value.empty())
        return place + " has no rows";
    // Rows must be objects even when the rule names no keys; an empty list passes unless the kind
    // is SomeRows.
    for (const JsonView row : value) {
        if (!row.is_object())
            return place + " holds a row that is not a record";
        if (auto key = missingKey(row, rule.keys))
            return place + " holds a row without \"" + *key + "\"";
    }
    return std::nullopt;
}

std::optional<std::string> check(const ReplyContract::Rule& rule, const std::vector<std::string>& steps,
                                 std::size_t at, const JsonView& value, const std::string& place)
{
    if (at == steps.size())
        return checkEnd(rule, value, place);
    const std::string& step = steps[at];
    if (step == "*") {
        if (!value.is_array())
            return (place.empty() ? std::string("the reply") : place) + " is not a list";
        // With no elements there is nothing to check, so an empty list passes here whatever the
        // kind, SomeRows included.
        for (const JsonView element : value) {
            if (auto refused = check(rule, steps, at + 1, element, place + "/*"))
                return refused;
        }
        return std::nullopt;
    }
    const std::string next = place + "/" + step;
    // Being optional excuses an absent value, not one of the wrong type: this refusal applies to
    // the IfAny kinds too.
    if (!value.is_object())
        return (place.empty() ? std::string("the reply") : place) + " is not a record";
    const JsonView found = value[step];
    if (found.is_null()) {
        if (mayBeLeftOut(rule.kind))
            return std::nullopt;
        return next + " is missing";
    }
    return check(rule, steps, at + 1, found, next);
}

} // namespace

ReplyContract& ReplyContract::add(Kind kind, std::string where, std::vector<std::string> keys)
{
    return add(Rule{kind, std::move(where), std::move(keys)});
}

ReplyContract& ReplyContract::add(Rule rule)
{
    m_rules.push_back(std::move(rule));
    // Returned by reference so that calls can be chained; a chain begun on a temporary must be
    // copied before that expression ends.
    return *this;
}

ReplyContract& ReplyContract::rows(std::string where, std::vector<std::string> keys)
{
    return add(Kind::Rows, std::move(where), std::move(keys));
}

ReplyContract& ReplyContract::someRows(std::string where, std::vector<std::string> keys)
{
    return add(Kind::SomeRows, std::move(where), std::move(keys));
}

ReplyContract& ReplyContract::rowsIfAny(std::string where, std::vector<std::string> keys)
{
    return add(Kind::RowsIfAny, std::move(where), std::move(keys));
}

ReplyContract& ReplyContract::record(std::string where, std::vector<std::string> keys)
{
    return add(Kind::Record, std::move(where), std::move(keys));
}

ReplyContract& ReplyContract::recordIfAny(std::string where, std::vector<std::string> keys)
{
    return add(Kind::RecordIfAny, std::move(where), std::move(keys));
}

// Zero, false and empty lists or objects count as held; a text of spaces does not.
bool ReplyContract::holds(const JsonView& object, std::string_view key)
{
    const JsonView found = object[key];
    if (found.is_null())
        return false;
    if (found.is_string())
        return !found.get<QString>().trimmed().isEmpty();
    return true;
}

// Rules are tried in the order they were added, and a contract without rules accepts any reply.
std::optional<std::string> ReplyContract::refusal(const JsonView& reply) const
{
    for (const Rule& rule : m_rules) {
        if (auto refused = check(rule, stepsOf(rule.where), 0, reply, std::string()))
            return refused;
    }
    return std::nullopt;
}

} // namespace Api
