#pragma once

#include <QImage>
#include <QTextBrowser>
#include <QUrl>

// Shows a fragment of server HTML (a question, a passage, an option) safely:
// style and script elements are dropped before rendering, so the fragment's
// look comes from the view's base font and its own tags and inline
// attributes; only http(s) images are fetched; nothing local is read; links
// are never followed or opened. By default the view grows to the height of
// its content and leaves scrolling to the page around it.
class HtmlView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    // Renders html after sanitise(); the same fragment twice is laid out once.
    void setFragment(const QString& html);
    const QString& fragment() const { return m_fragment; }
    // The base text style: size in pixels, colour; the family is the view's font.
    void setBaseTextSize(int pixelSize);
    void setFitContent(bool fit);

    // The fragment without its style, script and link elements.
    static QString sanitise(const QString& html);
    // Whether a resource at url may be fetched: http and https only.
    static bool isLoadable(const QUrl& url);
    // What an image that is not (yet) fetched shows: one transparent pixel.
    static QImage blankImage();

    // Lays the fragment out again once an image it asked for has arrived.
    void refreshImages();

    QVariant loadResource(int type, const QUrl& name) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    QString m_fragment;
    bool m_fit = true;
    int m_contentHeight = 0;
};
