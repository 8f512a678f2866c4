#include "HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextDocument>

#include <cmath>

#include "NetworkLibrary.h"

namespace {

// Images fetched once per address for every view in the process; views that
// asked for an image before it arrived lay themselves out again when it does.
class ImageFetcher final : public QObject
{
public:
    static ImageFetcher& instance()
    {
        static ImageFetcher fetcher;
        return fetcher;
    }

    QImage image(const QUrl& url, HtmlView* asking)
    {
        if (const auto found = m_images.constFind(url); found != m_images.constEnd())
            return *found;
        m_waiting[url].append(QPointer<HtmlView>(asking));
        if (!m_inFlight.contains(url)) {
            m_inFlight.insert(url);
            networkLibrary().get(NetworkLibrary::Downloads::Images, url, 0, 0,
                                 [this, url](const NetworkLibrary::Download& download) {
                                     m_inFlight.remove(url);
                                     QImage image;
                                     // Only an image that came back over http(s) counts; a
                                     // failed fetch stays empty and is not retried by this view.
                                     if (download.outcome == NetworkLibrary::Download::Outcome::Received &&
                                         HtmlView::isLoadable(download.url))
                                         image.loadFromData(download.data);
                                     m_images.insert(url, image);
                                     const QList<QPointer<HtmlView>> views = m_waiting.take(url);
                                     for (const QPointer<HtmlView>& view : views) {
                                         if (view)
                                             QMetaObject::invokeMethod(
                                                 view, [view] { view->refreshImages(); }, Qt::QueuedConnection);
                                     }
                                 });
        }
        return {};
    }

private:
    QHash<QUrl, QImage> m_images;
    QHash<QUrl, QList<QPointer<HtmlView>>> m_waiting;
    QSet<QUrl> m_inFlight;
};

// The view's document asks the view for every resource and nothing else:
// a plain QTextDocument would read a local or resource file itself when the
// view has declined it.
class ViewDocument final : public QTextDocument
{
public:
    explicit ViewDocument(HtmlView* view) : QTextDocument(view), m_view(view) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        return m_view ? m_view->loadResource(type, name) : QVariant();
    }

private:
    QPointer<HtmlView> m_view;
};

} // namespace

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent)
{
    setDocument(new ViewDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; color: black; }"));
    document()->setDocumentMargin(2);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
}

HtmlView::~HtmlView() = default;

QString HtmlView::sanitise(const QString& html)
{
    // Whole elements with their content, closed or running to the end of the
    // fragment; then any stray opening or closing tag of the same names.
    static const QRegularExpression elements(QStringLiteral("<(script|style)\\b[^>]*>.*?(</\\1\\s*>|$)"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("</?(script|style|link)\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString clean = html;
    clean.remove(elements);
    clean.remove(tags);
    return clean;
}

bool HtmlView::isLoadable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void HtmlView::setFragment(const QString& html)
{
    if (html == m_fragment && !document()->isEmpty())
        return;
    m_fragment = html;
    setHtml(sanitise(html));
    fitHeight();
}

void HtmlView::setBaseTextSize(int pixelSize)
{
    QFont base = font();
    base.setPixelSize(pixelSize);
    setFont(base);
    document()->setDefaultFont(base);
}

void HtmlView::setFitContent(bool fit)
{
    m_fit = fit;
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, fit ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    fitHeight();
}

QVariant HtmlView::loadResource(int type, const QUrl& name)
{
    // Style sheets, documents, files, data and resource addresses: nothing.
    if (type != QTextDocument::ImageResource)
        return {};
    if (isLoadable(name)) {
        const QImage image = ImageFetcher::instance().image(name, this);
        if (!image.isNull())
            return image;
    }
    // An image refused, failed or still on its way shows as nothing: given no
    // image at all, the text layout would read the name as a local file.
    return blankImage();
}

QImage HtmlView::blankImage()
{
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

void HtmlView::refreshImages()
{
    // The document asks for its images again while it lays the fragment out.
    setHtml(sanitise(m_fragment));
    fitHeight();
}

QSize HtmlView::sizeHint() const
{
    const QSize base = QTextBrowser::sizeHint();
    return m_fit ? QSize(base.width(), m_contentHeight) : base;
}

QSize HtmlView::minimumSizeHint() const
{
    return m_fit ? QSize(0, m_contentHeight) : QTextBrowser::minimumSizeHint();
}

void HtmlView::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    fitHeight();
}

void HtmlView::fitHeight()
{
    if (!m_fit)
        return;
    document()->setTextWidth(viewport()->width());
    const QMargins margins = contentsMargins();
    const int height =
        int(std::ceil(document()->size().height())) + margins.top() + margins.bottom() + 2 * frameWidth();
    if (height != m_contentHeight) {
        m_contentHeight = height;
        setFixedHeight(height);
        updateGeometry();
    }
}
