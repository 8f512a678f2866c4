#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

// The pictures are named by string in the screens; a name without its file
// shows as an empty box, which no other test notices.
class AssetsTest : public QObject
{
    Q_OBJECT

private:
    // "assets/images/x.png" -> "images/x.png", for every name in the code.
    static QMap<QString, QString> namedPictures()
    {
        const QString source = qEnvironmentVariable("VANTREL_SOURCE_DIR");
        static const QRegularExpression name(
            QStringLiteral("\"(?:assets/)?(images/[A-Za-z0-9_.\\-/]+\\.(?:png|gif|jpg|svg))\""));
        QMap<QString, QString> found; // picture -> first file naming it
        for (const QString& folder : {QStringLiteral("app"), QStringLiteral("toolkit")}) {
            QDirIterator files(source + QLatin1Char('/') + folder,
                               {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QString text = QString::fromUtf8(file.readAll());
                for (const auto& match : name.globalMatch(text))
                    if (!found.contains(match.captured(1)))
                        found.insert(match.captured(1), path.mid(source.size() + 1));
            }
        }
        return found;
    }

private Q_SLOTS:
    void everyNamedPictureIsInTheBundle()
    {
        const QMap<QString, QString> pictures = namedPictures();
        // The scan sees the names (the logo, the menu icons, the lecture pictures, ...).
        QVERIFY2(pictures.size() > 50, qPrintable(QString::number(pictures.size())));
        QVERIFY(pictures.contains(QStringLiteral("images/logo6.png")));
        const QString sourceAssets = qEnvironmentVariable("VANTREL_SOURCE_DIR") + QStringLiteral("/assets/");
        const QString bundleAssets = qEnvironmentVariable("VANTREL_BUNDLE_ASSETS") + QLatin1Char('/');
        QStringList missing;
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
            for (const QString& root : {sourceAssets, bundleAssets}) {
                QImageReader reader(root + it.key());
                if (reader.read().isNull())
                    missing << QStringLiteral("%1 (named in %2) under %3: %4")
                                   .arg(it.key(), it.value(), root, reader.errorString());
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(AssetsTest)
#include "tst_assets.moc"
