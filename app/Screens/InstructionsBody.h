#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QToolButton;
class StatusLegend;
struct SectionTestList;

// The instructions that the instruction screen and the in-test dialog share:
// the heading, instructions 1 to 3, the status legend and instructions 4 to
// 10, filled in with a test row's duration, question count and marks.
class InstructionsBody final : public QWidget
{
    Q_OBJECT
public:
    enum class Form {
        Page,   // legend at two thirds of a window wider than 600
        Dialog, // legend across the sheet; a close control beside the heading
    };

    InstructionsBody(Form form, QWidget* parent = nullptr);
    ~InstructionsBody() override;

    void setTest(const SectionTestList& test);

    // The ten instructions for a row, each the concatenation of its runs; a
    // missing value leaves an empty text between its blanks.
    static QStringList paragraphs(const SectionTestList& test);
    static QString heading() { return QStringLiteral("General instructions for Candidate:"); }

    StatusLegend* legend() const { return m_legend; }
    QToolButton* closeButton() const { return m_close; }
    QStringList shownParagraphs() const;

Q_SIGNALS:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitLegend();

    Form m_form;
    QList<QLabel*> m_paragraphs;
    StatusLegend* m_legend;
    QToolButton* m_close = nullptr;
};
