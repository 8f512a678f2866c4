#pragma once

#include <QByteArrayView>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the A/B/C reply's seven lists stand in its bytes, found by a pass
// that follows only its strings and brackets, so that each list can be read
// on a thread of its own.
namespace AbcLists {

// The reply's seven lists, the three A/B/C lists first.
inline const std::vector<std::string> kLists{"a_topics",       "b_topics",       "c_topics",      "fast_and_right",
                                             "slow_but_right", "fast_but_wrong", "slow_and_wrong"};
constexpr int kListCount = 7;

// The list key names, or -1.
int listOf(std::string_view key);

// Where one of the reply's lists stands in its bytes.
struct ListBytes
{
    qsizetype begin = -1; // its '['
    qsizetype end = -1;   // past its ']'
    qsizetype rows = 0;   // the records in it

    bool found() const { return begin >= 0; }
    qsizetype size() const { return end - begin; }
};
using ListsBytes = std::array<ListBytes, kListCount>;

// Finds the bytes of each list the reply's object holds as a list, and counts
// the records in it. The pass follows only the strings and the brackets, and
// checks nothing: what it finds is checked by reading it, each list's bytes as
// one whole list and the rest of the reply as a whole reply. Of bytes that are
// not JSON, one of those readings fails. nullopt for a list named twice.
std::optional<ListsBytes> findLists(QByteArrayView body);

// findLists over a reply as it arrives: block is the reply's whole length,
// not all of it in yet, and waitFor(bytes) blocks until its first bytes are
// in (false when they never come). The pass looks only at bytes let through,
// more waited for stepBytes at a time, and tells of each list (closed, on
// this thread) as soon as its closing bracket is passed, its bytes and rows
// then known. What it finds once the last byte is in is what the byte by
// byte pass over the whole reply finds; nullopt where that finds nothing or
// the reply ends short.
std::optional<ListsBytes> findListsArriving(QByteArrayView block,
                                            const std::function<bool(qsizetype bytes)>& waitFor,
                                            qsizetype stepBytes,
                                            const std::function<void(int list, const ListBytes& bytes)>& closed);

} // namespace AbcLists
