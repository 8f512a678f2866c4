// What the trim hands back of the blocks long lists are held in: each list is
// read on a thread of its own (pool threads come and go), its block made
// through HeapRelease::inOneHeap, and let go on this thread once the next
// list has been read, the page that showed it holding it meanwhile.
#include <QtTest>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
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

// Threads that each read one list and then stay, so that every reading runs
// on a thread (and in an allocator heap) of its own.
class Readers
{
public:
    ~Readers()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    // A list of bytes, its block made as a long list's is and written whole
    // by the reading thread.
    QByteArray read(qsizetype bytes)
    {
        QByteArray rows;
        bool made = false;
        m_threads.emplace_back([this, bytes, &rows, &made] {
            QByteArray list;
            HeapRelease::inOneHeap(std::size_t(bytes),
                                   [&list, bytes] { list = QByteArray(bytes, Qt::Uninitialized); });
            std::memset(list.data(), 'r', std::size_t(bytes));
            std::unique_lock lock(m_mutex);
            rows = std::move(list);
            made = true;
            m_wake.notify_all();
            m_wake.wait(lock, [this] { return m_done; });
        });
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&made] { return made; });
        return rows;
    }

private:
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
};

} // namespace

class HeapReleaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsLetGoAcrossThreadsGoBack_data()
    {
        QTest::addColumn<int>("megabytes");
        QTest::newRow("3 MB") << 3;
        QTest::newRow("6 MB, the catalogue of 20,000 tests") << 6;
        QTest::newRow("24 MB") << 24;
    }

    void listsLetGoAcrossThreadsGoBack()
    {
        QFETCH(int, megabytes);
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("The address sanitizer's allocator holds what is freed in quarantine: what the C allocator hands "
              "back cannot be measured under it.");
#endif
        const qsizetype bytes = qsizetype(megabytes) * 1024 * 1024;
        Readers readers;
        // The first list, kept as the provider keeps what a page shows.
        QByteArray shown = readers.read(bytes);
        HeapRelease::now();
        const double before = residentMb();
        double largest = before;
        for (int visit = 1; visit <= 6; ++visit) {
            // The next list is read while the last is still held, and the
            // last is let go here once the next has come.
            shown = readers.read(bytes);
            HeapRelease::now();
            largest = std::max(largest, residentMb());
        }
        QVERIFY2(largest - before <= 2, qPrintable(QStringLiteral("%1 MB more after six lists of %2 MB")
                                                       .arg(largest - before, 0, 'f', 1)
                                                       .arg(megabytes)));
    }
};

QTEST_GUILESS_MAIN(HeapReleaseTest)
#include "tst_heap_release.moc"
