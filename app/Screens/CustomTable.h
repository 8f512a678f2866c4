#pragma once

#include <QWidget>

class SingleTestAnalysisProveder;
class SingleTestAnalyze;

// The question-wise table of the page on show: a fixed header over rows that
// scroll inside a panel of the window's height / 1.5. A question's text opens
// its dialog; the bookmark cell flips the bookmark.
class CustomTable final : public QWidget
{
    Q_OBJECT
public:
    CustomTable(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, int windowHeight,
                QWidget* parent = nullptr);
    ~CustomTable() override;

    static QStringList headerTexts();

private:
    // Gives the table the least width at which every column shows its cells
    // whole, the columns keeping their shares.
    void fitColumns();
    // The rows of the page's questions, scrolling under the header.
    QWidget* rowArea();
    QWidget* _buildHeaderCustom();
    QWidget* row(int index);
    QWidget* _buildRemarkCell(int index, QWidget* parent);
    QWidget* _buildQuestionCell(int index, QWidget* parent);
    QWidget* _buildBookmarkCell(int index, QWidget* parent);
    QWidget* _buildTextCell(const QString& text, QWidget* parent);
    QWidget* _buildAccuracyCell(const QString& text, QWidget* parent);

    SingleTestAnalyze& m_page;
    const SingleTestAnalysisProveder& m_analysis;
    QWidget* m_header = nullptr;
};
