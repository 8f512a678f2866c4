#pragma once

#include <QByteArrayView>

#include <optional>
#include <string_view>
#include <vector>

namespace RecordJson {

// Where the rows of a list of records stand in a reply's bytes.
struct ListRows
{
    // Where each row starts (its "{"), in order.
    std::vector<const char*> starts;
    // The list's "]".
    const char* end = nullptr;
};

// Finds the rows of the list under key in the reply's object (with an empty
// key, the reply itself) by following only the strings and the brackets of
// body (a long body in parts side by side on the thread pool), much faster
// than reading it. It checks nothing that a reading of the bytes checks:
// what it finds holds for a body of JSON alone, and each part of the body is
// read afterwards. It does check what lies between the rows (space and one
// comma), which those readings do not see when the rows are read in ranges.
// nullopt for anything it does not take as the usual shape: a reply of
// another kind, the list missing, not a list or given twice, a value in it
// that is not a record, an escape in one of the reply's keys, bytes that do
// not close; the caller then counts the rows by reading.
std::optional<ListRows> findListRows(QByteArrayView body, std::string_view key);

} // namespace RecordJson
