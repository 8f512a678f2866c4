#include "PageWindow.h"

namespace PageWindow {

Entries entries(int totalPages, int currentPage)
{
    int first = 1;
    int last = totalPages;
    if (totalPages > 10) {
        if (currentPage <= 6) {
            last = 10;
        } else if (currentPage < totalPages - 5) {
            first = currentPage - 4;
            last = currentPage + 5;
        } else {
            first = totalPages - 9;
        }
    }
    Entries out;
    if (first > 1) {
        out << 1;
        if (first > 2)
            out << kGap;
    }
    for (int page = first; page <= last; ++page)
        out << page;
    if (last < totalPages) {
        if (last < totalPages - 1)
            out << kGap;
        out << totalPages;
    }
    return out;
}

} // namespace PageWindow
