/*
 * Shows an HTML fragment as a label that can be limited to a number of lines. Without a limit
 * QLabel does the measuring and painting. With one, the text is laid out in a separate
 * QTextDocument, kept between calls; fit() counts its lines up to the limit, and the size hints,
 * heightForWidth() and paintEvent() all build on that count, so the space asked for matches what
 * is drawn.
 */
#include "HtmlFragmentLabel.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

HtmlFragmentLabel::HtmlFragmentLabel(const QString& html, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // With the format fixed to rich text, a fragment without tags is still read as HTML.
    setText(sanitized(html));
}

HtmlFragmentLabel::~HtmlFragmentLabel() = default;

void HtmlFragmentLabel::setMaximumLines(int lines)
{
    m_maximumLines = lines;
    m_documentWidth = -1;
    // The limit changes the height the label wants, so the layout has to ask again; a repaint
    // alone would keep the old size.
    updateGeometry();
    update();
}

void HtmlFragmentLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A style sheet sets the font when the label is polished, after it was made.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // No real width equals -1, so the next document() call lays the text out anew.
        m_documentWidth = -1;
        updateGeometry();
    }
}

// Const callers share this cache, and the reference they get is to the one document: a later call
// with another width lays it out again under them.
QTextDocument& HtmlFragmentLabel::document(int width) const
{
    if (!m_document) {
        m_document = std::make_unique<QTextDocument>();
        // The default document margin would narrow the text and shift it against the label's
        // contents.
        m_document->setDocumentMargin(0);
    }
    // The source is kept as a property because the document does not give back the HTML it was
    // fed; comparing it catches a later setText().
    if (m_documentWidth != width || m_document->defaultFont() != font() ||
        m_document->property("source").toString() != text()) {
        m_document->setDefaultFont(font());
        m_document->setHtml(text());
        m_document->setProperty("source", text());
        m_document->setTextWidth(width);
        m_documentWidth = width;
    }
    return *m_document;
}

// Callers check for a limit above 0 first: with 0 the first line would already count as cut.
HtmlFragmentLabel::Fit HtmlFragmentLabel::fit(int width) const
{
    QTextDocument& doc = document(std::max(1, width));
    Fit result;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        // A line's position is relative to its block, so the block's origin is added to get
        // document coordinates.
        const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            // The cut shows only when a further line turns up: with a limit of 2, two lines end
            // uncut, and the third sets the flag without adding to the height.
            if (result.lines == m_maximumLines) {
                result.cut = true;
                return result;
            }
            const QTextLine line = layout->lineAt(i);
            result.height = int(std::ceil(origin.y() + line.y() + line.height()));
            ++result.lines;
        }
    }
    return result;
}

int HtmlFragmentLabel::heightForWidth(int width) const
{
    if (m_maximumLines <= 0)
        return QLabel::heightForWidth(width);
    const QMargins margins = contentsMargins();
    // The text is measured at the width inside the margins, which are then added back to the
    // height.
    return fit(width - margins.left() - margins.right()).height + margins.top() + margins.bottom();
}

QSize HtmlFragmentLabel::sizeHint() const
{
    QSize size = QLabel::sizeHint();
    if (m_maximumLines > 0)
        size.setHeight(heightForWidth(size.width()));
    return size;
}

QSize HtmlFragmentLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    // The limit may only lower QLabel's minimum height, never raise it.
    if (m_maximumLines > 0)
        size.setHeight(std::min(size.height(), heightForWidth(std::max(1, size.width()))));
    return size;
}

void HtmlFragmentLabel::paintEvent(QPaintEvent* event)
{
    if (m_maximumLines <= 0) {
        QLabel::paintEvent(event);
        return;
    }
    // The lines that fit, centred on the label's height like its own text;
    // the last one shown ends in an ellipsis when more follow.
    const QRect box = contentsRect();
    const Fit shown = fit(box.width());
    // The same width as in fit(), so the cached layout comes back and the line numbers still
    // match.
    QTextDocument& doc = document(std::max(1, box.width()));
    QPainter painter(this);
    // Text 40 high in a box of 60 starts 10 down; text higher than the box starts at its top.
    const int top = box.top() + std::max(0, (box.height() - shown.height) / 2);
    painter.translate(box.left(), top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document draws plain text in the Text colour, while a label uses its foreground role.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    QRectF clip(0, 0, box.width(), std::min(shown.height, box.height()));
    QTextLine last;
    QPointF lastOrigin;
    // Finds the last line shown again, with its block's origin; when nothing is cut, last stays
    // invalid and the text is drawn plainly below.
    if (shown.cut) {
        int counted = 0;
        for (QTextBlock block = doc.begin(); block.isValid() && counted < shown.lines; block = block.next()) {
            const QTextLayout* layout = block.layout();
            const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
            for (int i = 0; layout && i < layout->lineCount() && counted < shown.lines; ++i, ++counted) {
                last = layout->lineAt(i);
                lastOrigin = origin;
            }
        }
    }
    const QString ellipsis(QChar(0x2026));
    const qreal ellipsisWidth = fontMetrics().horizontalAdvance(ellipsis);
    if (!last.isValid()) {
        painter.setClipRect(clip);
        doc.documentLayout()->draw(&painter, context);
        return;
    }
    // Everything above the last line, then the last line up to where its
    // ellipsis goes.
    const qreal lineTop = lastOrigin.y() + last.y();
    // With a box 200 wide and an ellipsis of 12, a line ending at 150 gets its ellipsis there,
    // while one ending at 195 is clipped at 188 to make room.
    const qreal textEnd =
        std::min<qreal>(lastOrigin.x() + last.x() + last.naturalTextWidth(), box.width() - ellipsisWidth);
    QRegion region(QRect(0, 0, box.width(), int(lineTop)));
    region += QRect(0, int(lineTop), int(std::max<qreal>(0, textEnd)), int(std::ceil(last.height())));
    painter.setClipRegion(region);
    doc.documentLayout()->draw(&painter, context);
    // The ellipsis stands outside the clipped region and would not show with the clip on.
    painter.setClipping(false);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    // drawText() takes the baseline, hence the ascent added to the line's top.
    painter.drawText(QPointF(std::max<qreal>(0, textEnd), lineTop + last.ascent()), ellipsis);
}

QString HtmlFragmentLabel::sanitized(const QString& html)
{
    // The back reference ties the closing tag to the one that opened, and the shortest match keeps
    // the text between two blocks. The contents go with the tags, or code would show as text.
    static const QRegularExpression blocks(QStringLiteral("<(script|style)\\b[^>]*>.*?</\\1\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    // Inline styles would override the label's own font and colours.
    static const QRegularExpression styleAttributes(QStringLiteral("\\sstyle\\s*=\\s*(\"[^\"]*\"|'[^']*')"),
                                                    QRegularExpression::CaseInsensitiveOption);
    // Pictures would be read from local files by the text engine; none are shown.
    static const QRegularExpression images(QStringLiteral("<img\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    out.remove(blocks);
    out.remove(styleAttributes);
    out.remove(images);
    return out;
}
