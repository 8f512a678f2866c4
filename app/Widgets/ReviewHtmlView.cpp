/*
 * Shows an HTML fragment at its full height, with no scroll bars of its own. setFragment() strips
 * elements with sanitize(), hands the rest to the editor and calls fitHeight(), which also runs on
 * a resize and when the document's layout reports a new size. The size hints return the height
 * that fitHeight() last fixed.
 */
#include "ReviewHtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextDocument>

#include <cmath>

namespace {

// A document that loads no resource of its own accord: QTextDocument would
// otherwise read local files named by an image or style sheet.
class ClosedDocument final : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

ReviewHtmlView::ReviewHtmlView(QWidget* parent) : QTextEdit(parent)
{
    setDocument(new ClosedDocument(this));
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    document()->setDocumentMargin(2);
    // This follows the layout of the document in place now, so setDocument() has to come first.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
}

ReviewHtmlView::~ReviewHtmlView() = default;

QString ReviewHtmlView::sanitize(const QString& html)
{
    // The back reference makes the closing name match the opening one, and the lazy middle part
    // stops at the first such close, so text between two style elements is kept.
    static const QRegularExpression paired(QStringLiteral("<\\s*(script|style)\\b[^>]*>.*?<\\s*/\\s*\\1\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    // An element left open runs to the end of the fragment.
    static const QRegularExpression unclosed(QStringLiteral("<\\s*(script|style)\\b.*$"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression single(QStringLiteral("<\\s*/?\\s*(link|meta|base)\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = html;
    text.remove(paired);
    // Has to follow the paired pass: run first, it would also cut everything after the first
    // complete style or script element.
    text.remove(unclosed);
    text.remove(single);
    return text;
}

void ReviewHtmlView::setFragment(const QString& html)
{
    setHtml(sanitize(html));
    fitHeight();
}

QVariant ReviewHtmlView::loadResource(int, const QUrl&)
{
    return {};
}

QSize ReviewHtmlView::sizeHint() const
{
    return {QTextEdit::sizeHint().width(), height()};
}

QSize ReviewHtmlView::minimumSizeHint() const
{
    return {40, height()};
}

void ReviewHtmlView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    fitHeight();
}

void ReviewHtmlView::fitHeight()
{
    document()->setTextWidth(viewport()->width());
    // Rounded up so that the last line is not cut: a text 40.2 high gives 41 with no frame.
    const int wanted = static_cast<int>(std::ceil(document()->size().height())) + frameWidth() * 2;
    // Fixing the height causes another resize and so another call; an unchanged height ends the
    // round.
    if (wanted != height())
        setFixedHeight(wanted);
}
