#pragma once

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QScrollArea>

#include "PdfViewControl.h"

class QPdfDocument;
class QPdfSearchModel;

// Pages of a PDF one below the other, fitted to the width, with the matches
// of a search painted over them: the current match green at 60 % opacity,
// the others yellow at 30 %.
class PdfPageView final : public QScrollArea, public PdfViewControl
{
    Q_OBJECT
public:
    explicit PdfPageView(QWidget* parent = nullptr);
    ~PdfPageView() override;

    bool load(const QByteArray& data) override;
    void search(const QString& text) override;
    int matchCount() const override;
    int currentMatch() const override;
    void nextMatch() override;
    void previousMatch() override;
    void clearSearch() override;
    void setChangedCallback(std::function<void()> callback) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PdfPagesCanvas;
    void relayout();
    // Page sizes are read from the document a few pages at a time: the first
    // pages at load, the rest in short turns of the event loop. A page not
    // read yet is laid out at the size of the last one read.
    void readPageSizes(int upTo);
    void readRestOfPageSizesLater();
    void readMorePageSizes(quint64 run);
    QSizeF pagePointSize(int page) const;
    void showCurrentMatch();
    void searchMore(quint64 run);
    void notifyChanged();
    // The page's rectangle on the canvas, and its scale from points.
    QRect pageRect(int page) const;
    double scale(int page) const;
    QImage pageImage(int page);

    QPdfDocument* m_document;
    QPdfSearchModel* m_search;
    QBuffer m_data;
    QWidget* m_canvas;
    QList<QRect> m_pages;
    QList<QSizeF> m_sizes; // the pages' sizes in points, as far as read
    quint64 m_loadRun = 0;
    bool m_readingSizes = false;
    QHash<int, QImage> m_images;
    int m_current = -1; // index of the current match
    quint64 m_searchRun = 0;
    int m_nextPageToSearch = 0;
    std::function<void()> m_changed;
};
