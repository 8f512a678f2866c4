#pragma once

#include <QList>

// The page buttons of a pager: which numbers show around the current page,
// with a gap mark where numbers are left out. Shared by every paged list.
namespace PageWindow {

// One entry of the window: a page number, or 0 for the gap mark "...".
using Entries = QList<int>;
constexpr int kGap = 0;

// total pages T, current page C: 1..T when T <= 10; else 1..10 while C <= 6;
// else C-4..C+5 while C < T-5; else T-9..T. Page 1 (and "..." when the window
// starts above 2) goes in front of a window starting above 1; "..." (when it
// ends below T-1) and page T follow a window ending below T.
Entries entries(int totalPages, int currentPage);

} // namespace PageWindow
