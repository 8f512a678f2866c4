#pragma once

#include <QList>

#include <algorithm>
#include <tuple>

namespace ShownRows {

// Whether rows are the rows a list shows already, compared by key (a row's
// id and title, say), so the list keeps its place when the same rows come
// again. The very list it shows (the state object's list, not copied since)
// is recognised at once: a list of thousands is not walked on every change
// of the state object that holds it.
template <class Row, class Key> bool same(const QList<Row>& shown, const QList<Row>& rows, Key key)
{
    if (shown.size() != rows.size())
        return false;
    if (shown.constData() == rows.constData())
        return true;
    return std::equal(shown.cbegin(), shown.cend(), rows.cbegin(),
                      [&key](const Row& a, const Row& b) { return key(a) == key(b); });
}

} // namespace ShownRows
