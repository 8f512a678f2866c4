#include <QDir>
#include <QImage>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QtTest>

#include "HtmlView.h"

namespace {

// No resource at all, or the blank stand-in of an image: nothing was read.
bool showsNothing(const QVariant& resource)
{
    return !resource.isValid() ||
           (resource.typeId() == QMetaType::QImage && resource.value<QImage>() == HtmlView::blankImage());
}

} // namespace

// The one view every question, passage and option goes through.
class HtmlViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sanitise_data();
    void sanitise();
    void loadable_data();
    void loadable();
    void refusesEverythingButRemoteImages_data();
    void refusesEverythingButRemoteImages();
    void documentReadsNoLocalFile_data();
    void documentReadsNoLocalFile();
    void styleSheetsDoNotApply();
    void linksAreNotFollowed();
    void growsToItsContent();
};

void HtmlViewTest::sanitise_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("clean");

    QTest::newRow("plain") << "<p>What is <b>2+2</b>?</p>"
                           << "<p>What is <b>2+2</b>?</p>";
    QTest::newRow("inline style kept") << "<span style=\"color:red\">x</span>"
                                       << "<span style=\"color:red\">x</span>";
    QTest::newRow("style element") << "<style>p{color:red}</style><p>x</p>"
                                   << "<p>x</p>";
    QTest::newRow("script element") << "a<script type=\"text/javascript\">alert(1)</script>b"
                                    << "ab";
    QTest::newRow("upper case, spaces") << "a<SCRIPT >x</SCRIPT >b"
                                        << "ab";
    QTest::newRow("multi-line style") << "<STYLE media=all>\nbody {\n font-size: 40px }\n</style>q"
                                      << "q";
    QTest::newRow("unclosed script") << "a<script>while(1){}"
                                     << "a";
    QTest::newRow("stray closing tag") << "a</script>b"
                                       << "ab";
    QTest::newRow("style sheet link") << "<link rel=\"stylesheet\" href=\"http://x/y.css\">t"
                                      << "t";
    QTest::newRow("two elements") << "<style>a</style>1<script>b</script>2"
                                  << "12";
    QTest::newRow("word that starts alike") << "<stylish>k</stylish>"
                                            << "<stylish>k</stylish>";
}

void HtmlViewTest::sanitise()
{
    QFETCH(QString, html);
    QFETCH(QString, clean);
    QCOMPARE(HtmlView::sanitise(html), clean);
}

void HtmlViewTest::loadable_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("loadable");

    QTest::newRow("https") << "https://media.example.org/q/1.png" << true;
    QTest::newRow("http") << "http://127.0.0.1:8804/media/a.png" << true;
    QTest::newRow("HTTP upper case") << "HTTP://host/a.png" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("relative") << "images/a.png" << false;
    QTest::newRow("absolute path") << "/etc/hosts" << false;
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
    QTest::newRow("qrc") << "qrc:/images/a.png" << false;
    QTest::newRow("ftp") << "ftp://host/a.png" << false;
    QTest::newRow("no host") << "http:///a.png" << false;
}

void HtmlViewTest::loadable()
{
    QFETCH(QString, url);
    QFETCH(bool, loadable);
    QCOMPARE(HtmlView::isLoadable(QUrl(url)), loadable);
}

void HtmlViewTest::refusesEverythingButRemoteImages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("url");

    QTest::newRow("local image") << int(QTextDocument::ImageResource)
                                 << "file:///usr/share/pixmaps/debian-logo.png";
    QTest::newRow("relative image") << int(QTextDocument::ImageResource) << "logo.png";
    QTest::newRow("remote style sheet") << int(QTextDocument::StyleSheetResource) << "https://host/a.css";
    QTest::newRow("remote document") << int(QTextDocument::HtmlResource) << "https://host/page.html";
    QTest::newRow("local style sheet") << int(QTextDocument::StyleSheetResource) << "file:///tmp/a.css";
}

void HtmlViewTest::refusesEverythingButRemoteImages()
{
    QFETCH(int, type);
    QFETCH(QString, url);
    HtmlView view;
    QVERIFY(showsNothing(view.loadResource(type, QUrl(url))));
}

void HtmlViewTest::documentReadsNoLocalFile_data()
{
    QTest::addColumn<QString>("source"); // %1: the local image's path
    QTest::newRow("file address") << "file://%1";
    QTest::newRow("bare path") << "%1";
}

// The document renders the fragment: it must not read a file the view declined.
void HtmlViewTest::documentReadsNoLocalFile()
{
    QFETCH(QString, source);
    QTemporaryFile image(QDir::tempPath() + QStringLiteral("/htmlviewXXXXXX.png"));
    QVERIFY(image.open());
    QVERIFY(QImage(8, 8, QImage::Format_ARGB32).save(&image, "PNG"));
    image.close();
    const QString address = source.arg(image.fileName());
    HtmlView view;
    view.setFragment(QStringLiteral("<p>x<img src=\"%1\"></p>").arg(address));
    view.resize(200, 100);
    view.show();
    QCoreApplication::processEvents();
    QVERIFY(showsNothing(view.document()->resource(QTextDocument::ImageResource, QUrl(address))));
}

void HtmlViewTest::styleSheetsDoNotApply()
{
    HtmlView view;
    view.setBaseTextSize(16);
    view.setFragment(QStringLiteral("<style>p { font-size: 60px; color: red; }</style><p>Plain</p>"));
    QVERIFY(!view.toPlainText().contains(QStringLiteral("font-size")));
    QCOMPARE(view.toPlainText().trimmed(), QStringLiteral("Plain"));
    const QTextCharFormat format = view.document()->begin().begin().fragment().charFormat();
    QVERIFY(format.foreground().color() != QColor(Qt::red));
    QVERIFY(format.font().pixelSize() != 60 && format.font().pointSize() != 60);
}

void HtmlViewTest::linksAreNotFollowed()
{
    HtmlView view;
    view.resize(300, 100);
    view.setFragment(QStringLiteral("<a href=\"https://example.org/\">a link</a>"));
    QVERIFY(!view.openLinks());
    QVERIFY(!view.openExternalLinks());
    // A followed link would replace the fragment with the fetched page.
    Q_EMIT view.anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    QCOMPARE(view.toPlainText(), QStringLiteral("a link"));
    QVERIFY(view.source().isEmpty());
}

void HtmlViewTest::growsToItsContent()
{
    QWidget window;
    auto* view = new HtmlView(&window);
    view->setBaseTextSize(16);
    view->setGeometry(0, 0, 200, 10);
    window.show();
    view->setFragment(QStringLiteral("<p>one</p>"));
    const int oneLine = view->height();
    view->setFragment(QStringLiteral("<p>one</p><p>two</p><p>three</p><p>four</p>"));
    QVERIFY(view->height() > 2 * oneLine);
}

QTEST_MAIN(HtmlViewTest)
#include "tst_html_view.moc"
