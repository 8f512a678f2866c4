#pragma once

#include <QByteArrayView>

#include <array>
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

} // namespace AbcLists
