// What the trim hands back of long lists: each list is read on a thread of
// the pool in rows of a few hundred bytes, as a parsed reply's records are,
// and let go on this thread once the next list has been read, the page that showed it holding it meanwhile. The
// trim runs at once (now) or once the window has settled (soon, then settle).
#include <QtTest>

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <unistd.h>
#include <vector>

#include "HeapRelease.h"

namespace {

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields.at(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

// The size of a row of a list.
constexpr qsizetype kRowBytes = 300;

// Reads a list on a thread of the pool, as a large reply is read: rows of
// bytes in all, made and written whole there.
std::vector<QByteArray> readOnThePool(qsizetype bytes)
{
    std::vector<QByteArray> rows;
    QSemaphore made;
    QThreadPool::globalInstance()->start([bytes, &rows, &made] {
        for (qsizetype at = 0; at < bytes; at += kRowBytes)
            rows.emplace_back(kRowBytes, 'r');
        made.release();
    });
    made.acquire();
    return rows;
}

} // namespace

class HeapReleaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsLetGoAcrossThreadsGoBack_data()
    {
        QTest::addColumn<int>("megabytes");
        QTest::addColumn<bool>("settled");
        // Smaller lists first: each row measures lists of its own size, not
        // what the heap kept of a larger one read before it.
        for (const int megabytes : {3, 6, 24}) {
            for (const bool settled : {false, true}) {
                const char* how = settled ? "soon, then settled" : "now";
                const char* what = megabytes == 6 ? ", the catalogue of 20,000 tests" : "";
                QTest::addRow("%d MB%s, %s", megabytes, what, how) << megabytes << settled;
            }
        }
    }

    void listsLetGoAcrossThreadsGoBack()
    {
        QFETCH(int, megabytes);
        QFETCH(bool, settled);
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("The address sanitizer's allocator holds what is freed in quarantine: what the C allocator hands "
              "back cannot be measured under it.");
#endif
        const qsizetype bytes = qsizetype(megabytes) * 1024 * 1024;
        const auto trim = [settled] {
            if (!settled) {
                HeapRelease::now();
                return;
            }
            HeapRelease::soon();
            HeapRelease::settle();
        };
        // The first list, kept as the provider keeps what a page shows.
        std::vector<QByteArray> shown = readOnThePool(bytes);
        trim();
        const double before = residentMb();
        double largest = before;
        for (int visit = 1; visit <= 6; ++visit) {
            // The next list is read while the last is still held, and the
            // last is let go here once the next has come.
            shown = readOnThePool(bytes);
            trim();
            largest = std::max(largest, residentMb());
        }
        QVERIFY2(largest - before <= 2, qPrintable(QStringLiteral("%1 MB more after six lists of %2 MB")
                                                       .arg(largest - before, 0, 'f', 1)
                                                       .arg(megabytes)));
    }
};

QTEST_GUILESS_MAIN(HeapReleaseTest)
#include "tst_heap_release.moc"
