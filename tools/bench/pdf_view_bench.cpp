// The document view on a 200-page text PDF made at run time: the time from
// the document's bytes to its first page painted, and from a search to its
// first match painted, each beside what the PDF library alone takes for the
// same work (load and render the first page at the same size; search to the
// first match), and, for the opening, beside the library's own document
// widget, printed as ratios. Run by hand, on a display or offscreen.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfLink>
#include <QPdfPageRenderer>
#include <QPdfSearchModel>
#include <QPdfView>
#include <QScrollArea>
#include <QWindow>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "PdfFixture.h"
#include "PdfViewControl.h"

extern "C" QWidget* vantrel_create_pdf_view(QWidget* parent, PdfViewControl** control);

namespace {

constexpr int kPages = 200;
constexpr int kRuns = 7;
const QSize kWindow(1000, 700);

// Forty lines of running text a page; "quorum" only on the last page.
QByteArray document()
{
    std::vector<std::vector<std::string>> pages;
    for (int page = 1; page <= kPages; ++page) {
        std::vector<std::string> lines;
        for (int line = 1; line <= 28; ++line)
            lines.push_back("Page " + std::to_string(page) + ", line " + std::to_string(line) +
                            ": the ratio of boys to girls in a class changes when new students join.");
        if (page == kPages)
            lines.push_back("The last page holds the only quorum of the document.");
        pages.push_back(lines);
    }
    const std::string pdf = devserver::textPdf("Benchmark notes", pages);
    return QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size()));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The least window that shows a rendered page: it draws the picture it is
// given and counts its paints.
class PictureWindow final : public QWidget
{
public:
    QImage picture;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xEE, 0xF0, 0xF3));
        if (!picture.isNull())
            painter.drawImage(16, 16, picture);
        ++paints;
    }
};

// Runs the event loop until done() holds; false after ten seconds.
template <typename Done> bool waitUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop for a while, so the display server has finished
// putting a newly shown window on screen: a paint that comes sooner waits
// for it, and that wait would be counted against whatever paints first.
void settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Shows the window and lets it settle on screen: each document opens in a
// window already up, as in the app, so the window's own first exposure is
// not counted.
void showSettled(QWidget& window)
{
    window.show();
    waitUntil([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    settle();
}

struct Figures
{
    double open = 0;
    double search = 0;
    double searchPainted = 0; // the library: search, then the page and its match drawn
    double openPainted = 0;   // the library: load, render, then the page shown in a plain window
};

// The app's document view: bytes in, first page painted; search, first match painted.
Figures viewRun(const QByteArray& bytes, const QString& text)
{
    QWidget window;
    window.resize(kWindow);
    PdfViewControl* control = nullptr;
    QWidget* view = vantrel_create_pdf_view(&window, &control);
    view->resize(kWindow);
    showSettled(window);
    QWidget* canvas = static_cast<QScrollArea*>(view)->widget();

    Figures figures;
    QElapsedTimer clock;
    clock.start();
    if (!control->load(bytes))
        qFatal("the view could not read the document");
    // The view settles (its scroll bar comes, the pages fit the width left)
    // before the window paints, as it does in the app.
    QCoreApplication::processEvents();
    // Painting what the window shows of the view, first page included.
    const QRect shown(QPoint(0, 0), static_cast<QScrollArea*>(view)->viewport()->size());
    if (canvas->grab(shown).isNull())
        qFatal("the view painted nothing");
    figures.open = clock.nsecsElapsed() / 1e6;

    clock.restart();
    control->search(text);
    if (!waitUntil([control] { return control->matchCount() > 0; }))
        qFatal("the view found nothing");
    canvas->grab(QRect(-canvas->pos(), shown.size()));
    figures.search = clock.nsecsElapsed() / 1e6;
    return figures;
}

// The library alone: load, render the first page at the size the view draws
// it; search until the first match is known (the model's first result).
Figures libraryRun(const QByteArray& bytes, const QString& text)
{
    PictureWindow window;
    window.resize(kWindow);
    window.show();
    waitUntil([&window] { return window.paints > 0; });
    settle();
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    pdf.load(&buffer);
    if (pdf.status() != QPdfDocument::Status::Ready)
        qFatal("the library could not read the document");
    const QSizeF points = pdf.pagePointSize(0);
    const int width = kWindow.width() - 32;
    const QImage first = pdf.render(0, QSize(width, int(width * points.height() / points.width())));
    if (first.isNull())
        qFatal("the library drew nothing");
    figures.open = clock.nsecsElapsed() / 1e6;
    // The least a window must add to show it: the page painted in a plain
    // window, measured the way the view is (events, then a grab).
    const int paints = window.paints;
    window.picture = first;
    window.update();
    QCoreApplication::processEvents();
    if (window.paints == paints || window.grab().isNull())
        qFatal("the plain window painted nothing");
    figures.openPainted = clock.nsecsElapsed() / 1e6;

    QPdfSearchModel search;
    search.setDocument(&pdf);
    clock.restart();
    search.setSearchString(text);
    // The model searches pages when asked: the first result searches the
    // pages up to the first match.
    const QPdfLink match = search.resultAtIndex(0);
    if (!match.isValid())
        qFatal("the library found nothing");
    figures.search = clock.nsecsElapsed() / 1e6;
    // The least a window must add to show it: its page drawn with the match
    // over it (the page rendered afresh unless it is the first, drawn above).
    const QImage page = match.page() == 0 ? first : pdf.render(match.page(), first.size());
    QImage shown(kWindow, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&shown);
    painter.drawImage(0, 0, page);
    const double scale = page.width() / pdf.pagePointSize(match.page()).width();
    for (const QRectF& box : match.rectangles())
        painter.fillRect(QRectF(box.topLeft() * scale, box.size() * scale), QColor(0, 160, 0, 153));
    painter.end();
    figures.searchPainted = clock.nsecsElapsed() / 1e6;
    search.setDocument(nullptr);
    return figures;
}

// The library's own document widget, fitted to the width with the view's
// margins and gaps: bytes in, until its first page has been rendered and
// the widget has painted it, then a grab as for the others.
double libraryWidgetOpen(const QByteArray& bytes)
{
    QWidget window;
    window.resize(kWindow);
    QPdfDocument pdf;
    QPdfView view(&window);
    view.resize(kWindow);
    view.setPageMode(QPdfView::PageMode::MultiPage);
    view.setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view.setDocumentMargins(QMargins(16, 16, 16, 16));
    view.setPageSpacing(12);
    view.setDocument(&pdf);
    showSettled(window);
    auto* renderer = view.findChild<QPdfPageRenderer*>();
    if (!renderer)
        qFatal("the library's widget has no page renderer");
    bool firstRendered = false;
    QObject::connect(renderer, &QPdfPageRenderer::pageRendered, &view,
                     [&firstRendered](int page) { firstRendered = firstRendered || page == 0; });
    // The widget paints its pages in its viewport: the first paint that
    // comes after the page arrived is the page on screen.
    struct PaintSeen final : QObject
    {
        bool* rendered = nullptr;
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && *rendered)
                painted = true;
            return false;
        }
    } seen;
    seen.rendered = &firstRendered;
    view.viewport()->installEventFilter(&seen);

    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QElapsedTimer clock;
    clock.start();
    pdf.load(&buffer);
    if (!waitUntil([&seen] { return seen.painted; }))
        qFatal("the library's widget painted no page");
    if (view.viewport()->grab().isNull())
        qFatal("the library's widget painted nothing");
    const double open = clock.nsecsElapsed() / 1e6;
    view.viewport()->removeEventFilter(&seen);
    return open;
}

void report(const char* what, double view, double library)
{
    std::printf("%-44s view %8.2f ms   library %8.2f ms   ratio %.2fx\n", what, view, library, view / library);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray bytes = document();
    std::printf("%d-page text PDF, %lld bytes; medians of %d runs\n", kPages, static_cast<long long>(bytes.size()),
                kRuns);
    for (const QString& text : {QStringLiteral("ratio"), QStringLiteral("quorum")}) {
        // One run each to warm the library up, then the measured runs.
        viewRun(bytes, text);
        libraryRun(bytes, text);
        libraryWidgetOpen(bytes);
        std::vector<double> libraryWidget, viewOpen, viewSearch, libraryOpen, libraryOpenPainted, librarySearch,
            libraryPainted;
        for (int run = 0; run < kRuns; ++run) {
            if (text == QLatin1String("ratio"))
                libraryWidget.push_back(libraryWidgetOpen(bytes));
            const Figures view = viewRun(bytes, text);
            const Figures library = libraryRun(bytes, text);
            viewOpen.push_back(view.open);
            viewSearch.push_back(view.search);
            libraryOpen.push_back(library.open);
            libraryOpenPainted.push_back(library.openPainted);
            librarySearch.push_back(library.search);
            libraryPainted.push_back(library.searchPainted);
        }
        if (text == QLatin1String("ratio")) {
            report("open to first page painted", median(viewOpen), median(libraryOpen));
            report("  the same, library's page shown in a plain window", median(viewOpen),
                   median(libraryOpenPainted));
            report("  the same, the library's own document widget", median(viewOpen), median(libraryWidget));
        }
        const std::string label = "search \"" + text.toStdString() + "\" to first match painted";
        report(label.c_str(), median(viewSearch), median(librarySearch));
        report("  the same, library drawing its match too", median(viewSearch), median(libraryPainted));
    }
    return 0;
}
