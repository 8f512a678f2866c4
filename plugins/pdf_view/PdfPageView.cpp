#include "PdfPageView.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSearchModel>
#include <QScrollBar>

#include "engine_app.h"

namespace {

constexpr int kMargin = 16;
constexpr int kGap = 12;
constexpr qint64 kTurnMs = 16;      // the longest a search or page-size turn holds the event loop
constexpr int kPagesReadAtLoad = 4; // enough to fill the window before the rest is read

} // namespace

// Draws the pages that are in view, and the search matches on them.
class PdfPagesCanvas final : public QWidget
{
public:
    explicit PdfPagesCanvas(PdfPageView* view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0xEE, 0xF0, 0xF3));
        const int count = m_view->m_pages.size();
        for (int page = 0; page < count; ++page) {
            const QRect rect = m_view->pageRect(page);
            if (!rect.intersects(event->rect()))
                continue;
            painter.fillRect(rect, Qt::white);
            const QImage image = m_view->pageImage(page);
            if (!image.isNull())
                painter.drawImage(rect, image);
            const double scale = m_view->scale(page);
            // Without a search the model is not asked: asking makes it read the page's text.
            const QList<QPdfLink> matches = m_view->m_search->searchString().isEmpty()
                                                ? QList<QPdfLink>()
                                                : m_view->m_search->resultsOnPage(page);
            const QPdfLink current =
                m_view->m_current >= 0 ? m_view->m_search->resultAtIndex(m_view->m_current) : QPdfLink();
            for (const QPdfLink& match : matches) {
                const bool isCurrent =
                    current.isValid() && current.page() == page && current.rectangles() == match.rectangles();
                const QColor color = isCurrent ? QColor(0, 160, 0, 153) : QColor(255, 220, 0, 77);
                for (const QRectF& box : match.rectangles()) {
                    const QRectF scaled(rect.left() + box.left() * scale, rect.top() + box.top() * scale,
                                        box.width() * scale, box.height() * scale);
                    painter.fillRect(scaled, color);
                }
            }
        }
        m_view->readRestOfPageSizesLater();
    }

private:
    PdfPageView* m_view;
};

PdfPageView::PdfPageView(QWidget* parent)
    : QScrollArea(parent), m_document(new QPdfDocument(this)), m_search(new QPdfSearchModel(this)),
      m_canvas(new PdfPagesCanvas(this))
{
    setObjectName(QStringLiteral("PdfPageView"));
    setFrameShape(QFrame::NoFrame);
    setWidget(m_canvas);
    setWidgetResizable(false);
    // Always there, so the pages' width does not change (and every page
    // drawn again) when the document turns out taller than the window.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_search->setDocument(m_document);
    const auto changed = [this] {
        // The first match becomes current as soon as one is found.
        if (m_current < 0 && matchCount() > 0) {
            m_current = 0;
            showCurrentMatch();
        }
        if (m_current >= matchCount())
            m_current = matchCount() - 1;
        m_canvas->update();
        notifyChanged();
    };
    // Matches found on earlier pages come in before the current one: it
    // keeps pointing at the same match.
    connect(m_search, &QAbstractItemModel::rowsInserted, this,
            [this, changed](const QModelIndex&, int first, int last) {
                if (m_current >= first)
                    m_current += last - first + 1;
                changed();
            });
    connect(m_search, &QAbstractItemModel::modelReset, this, changed);
    connect(m_search, &QAbstractItemModel::rowsRemoved, this, changed);
}

PdfPageView::~PdfPageView()
{
    m_search->setDocument(nullptr);
}

bool PdfPageView::load(const QByteArray& data)
{
    clearSearch();
    m_images.clear();
    m_document->close();
    m_data.close();
    m_data.setData(data);
    m_data.open(QIODevice::ReadOnly);
    m_document->load(&m_data);
    m_sizes.clear();
    readPageSizes(kPagesReadAtLoad);
    relayout();
    // The other pages' sizes are read once the first pages are painted.
    ++m_loadRun;
    m_readingSizes = false;
    return m_document->status() == QPdfDocument::Status::Ready && m_document->pageCount() > 0;
}

void PdfPageView::search(const QString& text)
{
    m_current = -1;
    ++m_searchRun;
    m_search->setSearchString(text);
    m_nextPageToSearch = 0;
    searchMore(m_searchRun);
    m_canvas->update();
    notifyChanged();
}

// The search model looks at a page only when asked for its matches: the
// whole document is asked for, page by page in short turns of the event
// loop, so the count covers every page and a long document keeps the window
// live. A turn that finds the first match ends there, so it shows at once.
void PdfPageView::searchMore(quint64 run)
{
    if (run != m_searchRun || m_search->searchString().isEmpty())
        return;
    const int pages = m_document->pageCount();
    const bool hadMatches = matchCount() > 0;
    QElapsedTimer turn;
    turn.start();
    while (m_nextPageToSearch < pages) {
        m_search->resultsOnPage(m_nextPageToSearch++);
        if ((!hadMatches && matchCount() > 0) || turn.elapsed() >= kTurnMs)
            break;
    }
    if (m_nextPageToSearch < pages)
        QMetaObject::invokeMethod(
            this, [this, run] { searchMore(run); }, Qt::QueuedConnection);
}

int PdfPageView::matchCount() const
{
    return m_search->rowCount(QModelIndex());
}

int PdfPageView::currentMatch() const
{
    return matchCount() > 0 && m_current >= 0 ? m_current + 1 : 0;
}

void PdfPageView::nextMatch()
{
    if (matchCount() == 0)
        return;
    m_current = (m_current + 1) % matchCount();
    showCurrentMatch();
    m_canvas->update();
    notifyChanged();
}

void PdfPageView::previousMatch()
{
    if (matchCount() == 0)
        return;
    m_current = (m_current - 1 + matchCount()) % matchCount();
    showCurrentMatch();
    m_canvas->update();
    notifyChanged();
}

void PdfPageView::clearSearch()
{
    m_current = -1;
    ++m_searchRun;
    m_search->setSearchString(QString());
    m_canvas->update();
    notifyChanged();
}

void PdfPageView::setChangedCallback(std::function<void()> callback)
{
    m_changed = std::move(callback);
}

void PdfPageView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void PdfPageView::relayout()
{
    m_pages.clear();
    const int width = std::max(100, viewport()->width() - 2 * kMargin);
    int y = kMargin;
    for (int page = 0; page < m_document->pageCount(); ++page) {
        const QSizeF points = pagePointSize(page);
        const int height = points.width() > 0 ? int(width * points.height() / points.width()) : width;
        m_pages.append(QRect(kMargin, y, width, height));
        y += height + kGap;
    }
    if (!m_images.isEmpty() && !m_pages.isEmpty() && m_images.constBegin()->width() != width)
        m_images.clear();
    m_canvas->resize(viewport()->width(), y + kMargin);
    m_canvas->update();
}

void PdfPageView::showCurrentMatch()
{
    if (m_current < 0)
        return;
    const QPdfLink match = m_search->resultAtIndex(m_current);
    if (!match.isValid() || match.page() >= m_pages.size())
        return;
    const QRect rect = pageRect(match.page());
    const QList<QRectF> boxes = match.rectangles();
    const int y = boxes.isEmpty() ? rect.top() : rect.top() + int(boxes.first().top() * scale(match.page()));
    ensureVisible(rect.left(), y, 0, viewport()->height() / 3);
}

void PdfPageView::notifyChanged()
{
    if (const auto callback = m_changed)
        callback();
}

QRect PdfPageView::pageRect(int page) const
{
    return page >= 0 && page < m_pages.size() ? m_pages.at(page) : QRect();
}

void PdfPageView::readPageSizes(int upTo)
{
    const int count = std::min(upTo, m_document->pageCount());
    for (int page = int(m_sizes.size()); page < count; ++page)
        m_sizes.append(m_document->pagePointSize(page));
}

void PdfPageView::readRestOfPageSizesLater()
{
    if (m_readingSizes || m_sizes.size() >= m_document->pageCount())
        return;
    m_readingSizes = true;
    const quint64 run = m_loadRun;
    QMetaObject::invokeMethod(
        this, [this, run] { readMorePageSizes(run); }, Qt::QueuedConnection);
}

void PdfPageView::readMorePageSizes(quint64 run)
{
    if (run != m_loadRun)
        return;
    m_readingSizes = false;
    QElapsedTimer turn;
    turn.start();
    const int from = int(m_sizes.size());
    while (m_sizes.size() < m_document->pageCount() && turn.elapsed() < kTurnMs)
        readPageSizes(int(m_sizes.size()) + 1);
    // Laid out again only when a page turned out another size than guessed.
    const QSizeF guess = from > 0 ? m_sizes.at(from - 1) : QSizeF();
    const bool differs = std::any_of(m_sizes.cbegin() + from, m_sizes.cend(),
                                     [&guess](const QSizeF& size) { return size != guess; });
    if (differs) {
        m_images.clear();
        relayout();
    }
    readRestOfPageSizesLater();
}

QSizeF PdfPageView::pagePointSize(int page) const
{
    if (page >= 0 && page < m_sizes.size())
        return m_sizes.at(page);
    return m_sizes.isEmpty() ? QSizeF() : m_sizes.constLast();
}

double PdfPageView::scale(int page) const
{
    const QSizeF points = pagePointSize(page);
    return points.width() > 0 ? pageRect(page).width() / points.width() : 1.0;
}

QImage PdfPageView::pageImage(int page)
{
    const auto cached = m_images.constFind(page);
    if (cached != m_images.constEnd())
        return *cached;
    const QRect rect = pageRect(page);
    const qreal ratio = devicePixelRatioF();
    QImage image = m_document->render(page, (rect.size() * ratio));
    // Kept premultiplied, the form the window draws from: otherwise every
    // paint of the page, scrolling included, converts the whole picture.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    m_images.insert(page, image);
    return image;
}

// The entry point the plug-in resolves after loading this library.
extern "C" __attribute__((visibility("default"))) QWidget* vantrel_create_pdf_view(QWidget* parent,
                                                                                   PdfViewControl** control)
{
    auto* view = new PdfPageView(parent);
    if (control)
        *control = view;
    return view;
}
