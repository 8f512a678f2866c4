#pragma once

#include <QByteArrayView>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The quick finders of a reply's lists: they follow only the strings and
// the brackets of its bytes (a long reply in parts side by side on the
// thread pool), much faster than reading it, so that a list can be read
// apart from the rest, or in ranges of its rows. They check nothing that a
// reading of the bytes checks.
namespace RecordJson {

struct ListSpan;

// Where the rows of a list of records stand in a reply's bytes.
struct ListRows
{
    // Where each row starts (its "{"), in order.
    std::vector<const char*> starts;
    // The list's "]".
    const char* end = nullptr;
};

// Finds the rows of the list under key in the reply's object (with an empty
// key, the reply itself). What it finds holds for a body of JSON alone, and
// each part of the body is read afterwards. It does check what lies between
// the rows (space and one comma), which those readings do not see when the
// rows are read in ranges. nullopt for anything it does not take as the
// usual shape: a reply of another kind, the list missing, not a list or given
// twice, a value in it that is not a record, an escape in one of the reply's
// keys, a backslash outside strings, bytes that do not close; the caller then
// counts the rows by reading.
std::optional<ListRows> findListRows(QByteArrayView body, std::string_view key);

// The two ways findListSpans (RecordStream.h) finds the lists, one of them
// the other's fallback. In parts: the body's bytes followed in up to parts
// parts side by side, then joined; nullopt wherever it does not find every
// list as the usual shape has them (a backslash outside strings, a list named
// twice, bytes that do not close), for the one pass to say. In one pass: byte
// by byte, following each string from its opening quote to its closing one,
// for any bytes at all. Where the first finds the lists, the second finds the
// same.
std::optional<std::vector<ListSpan>> findListSpansInParts(QByteArrayView body,
                                                          const std::vector<std::string>& keys, int parts);
std::optional<std::vector<ListSpan>> findListSpansInOnePass(QByteArrayView body,
                                                            const std::vector<std::string>& keys);

} // namespace RecordJson
