// The lecture player over the real video library: only web addresses open,
// the library loads with the first media and not before, and a short clip
// from the stand-in service plays, pauses and stops with its state read back.
#include <QFile>
#include <QtTest>

#include <memory>

#include "FakeService.h"
#include "VideoPlayer.h"
#include "routes/DemoVideo.h"
#include "vantrel_plugins.h"

namespace {

bool videoLibraryLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libmpv");
}

} // namespace

class VideoPlayerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_fake = std::make_unique<FakeService>();
        static int registrar = 0;
        VideoBackendPluginRegisterWithRegistrar(reinterpret_cast<VantrelPluginRegistrarRef>(&registrar));
        SystemVolumePluginRegisterWithRegistrar(reinterpret_cast<VantrelPluginRegistrarRef>(&registrar));
    }

    // Runs first: nothing has opened yet.
    void refusesEverythingButWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("local file with host") << "file://localhost/etc/passwd";
        QTest::newRow("plain path") << "/etc/passwd";
        QTest::newRow("relative path") << "demo/lecture-601.mp4";
        QTest::newRow("ftp") << "ftp://127.0.0.1/clip.mp4";
        QTest::newRow("stream scheme") << "rtmp://127.0.0.1/live";
        QTest::newRow("device input") << "av://lavfi:testsrc";
        QTest::newRow("data") << "data:video/mp4;base64,AAAA";
        QTest::newRow("web address without host") << "http:///clip.mp4";
        QTest::newRow("empty") << "";
    }
    void refusesEverythingButWebAddresses()
    {
        QFETCH(QString, address);
        VideoPlayer player;
        QVERIFY(!player.open(QUrl(address)));
        QVERIFY(!player.isPlaying());
        QVERIFY(player.source().isEmpty());
        // A refused address does not even load the video library.
        QCOMPARE(player.control(), nullptr);
        QVERIFY(!videoLibraryLoaded());
    }

    void playsPausesAndStopsARealClip()
    {
        VideoPlayer player;
        player.pause(); // nothing loaded: no player made yet
        QVERIFY(!videoLibraryLoaded());

        const QUrl clip(QString::fromStdString(devserver::demoVideoUrl(*m_fake)));
        QVERIFY(player.open(clip));
        QVERIFY(player.control());
        QVERIFY(videoLibraryLoaded());
        QVERIFY(player.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 1.0, 15000);
        QVERIFY(!player.isBuffering());
        QVERIFY(player.duration() > 29 && player.duration() < 30.5); // a 30-second clip

        player.pause();
        QVERIFY(!player.isPlaying());
        const double heldAt = player.position();
        // The clock must not move while paused: a second player of the same
        // clip is the measure of the time that passes meanwhile.
        VideoPlayer reference;
        QVERIFY(reference.open(clip));
        QTRY_VERIFY_WITH_TIMEOUT(reference.position() >= 0.5, 15000);
        QVERIFY(qAbs(player.position() - heldAt) < 0.1);
        reference.stop();
        player.play();
        QVERIFY(player.isPlaying());

        player.seek(20);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 20, 10000);
        player.setRate(2.0);
        QCOMPARE(player.rate(), 2.0);

        // Played to its end, the clip plays again from the start on Play.
        player.seek(29);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
        player.playOrPause();
        QVERIFY(player.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(player.duration() > 29 && player.position() > 0, 15000);
        QVERIFY(player.position() < 20);

        player.stop();
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.position(), 0.0);
        QCOMPARE(player.duration(), 0.0);
        QVERIFY(player.source().isEmpty());
    }

    void aMissingMediaEndsPlaying()
    {
        VideoPlayer player;
        QVERIFY(player.open(QUrl(m_fake->mediaBase() + QStringLiteral("/video/missing.mp4"))));
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
        QCOMPARE(player.position(), 0.0);
    }

    void volumeIsSharedAndKeptInRange()
    {
        VideoPlayer first;
        VideoPlayer second;
        first.setVolume(140);
        QCOMPARE(second.volume(), 100);
        first.setVolume(-3);
        QCOMPARE(second.volume(), 0);
        second.setVolume(45);
        QCOMPARE(first.volume(), 45);
    }

private:
    std::unique_ptr<FakeService> m_fake;
};

QTEST_GUILESS_MAIN(VideoPlayerTest)
#include "tst_video_player.moc"
