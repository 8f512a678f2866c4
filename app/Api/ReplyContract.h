#pragma once

#include <optional>
#include <string>
#include <vector>

#include "JsonView.h"

namespace Api {

// What a reply must hold before an operation reads it: the lists its page
// shows with the keys every row needs for the page to act on it (an id to
// open, a title to show, a figure to chart), and the records whose figures
// the page shows. A reply that lacks them is no reply at all: the load
// fails and its page says so, rather than showing blank rows or zeros.
//
// A place in the reply is written as its keys from the top, separated by
// "/"; "" is the reply itself and "*" stands for every element of a list:
//   ReplyContract().rows("/data", {"id", "title"}).rows("/groups/*", {"id"})
// A key is held when it is present and not null; a text must not be blank.
class ReplyContract final
{
public:
    enum class Kind {
        Rows,       // a list (empty or not) whose every row holds the keys
        SomeRows,   // the same, with at least one row
        RowsIfAny,  // the same, where the reply may leave the list out (missing or null)
        Record,     // an object that holds the keys
        RecordIfAny // the same, where the reply may leave it out
    };
    struct Rule
    {
        Kind kind;
        std::string where;
        std::vector<std::string> keys;
    };

    // Reads nothing itself: an action, whose operation tests its own reply.
    ReplyContract() = default;

    ReplyContract& rows(std::string where, std::vector<std::string> keys = {});
    ReplyContract& someRows(std::string where, std::vector<std::string> keys = {});
    ReplyContract& rowsIfAny(std::string where, std::vector<std::string> keys = {});
    ReplyContract& record(std::string where, std::vector<std::string> keys = {});
    ReplyContract& recordIfAny(std::string where, std::vector<std::string> keys = {});
    // Another contract's rule, as it stands.
    ReplyContract& add(Rule rule);

    // Whether the contract asks anything of a reply (a load's does).
    bool isEmpty() const { return m_rules.empty(); }
    const std::vector<Rule>& rules() const { return m_rules; }

    // What reply lacks, or nullopt when it holds all the contract asks.
    std::optional<std::string> refusal(const JsonView& reply) const;

    // Whether value counts as held: present, not null, a text not blank.
    static bool holds(const JsonView& object, std::string_view key);

private:
    ReplyContract& add(Kind kind, std::string where, std::vector<std::string> keys);

    std::vector<Rule> m_rules;
};

} // namespace Api
