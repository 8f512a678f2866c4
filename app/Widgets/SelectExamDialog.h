#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include "CardDialog.h"
#include "Model/GetExamModelData.h"

class AllTestListProveder;
class QLabel;
class QVBoxLayout;
class QScrollArea;
class ExamRow;
class LazyRowList;
class PillButton;

// "Which exam are you preparing for?": one row per exam of the catalogue, the
// selected one marked. The chooser (home pages, no exam chosen yet) hands the
// choice to AllTestListProveder::changeExam, as does the side menu's picker,
// which greys unmarked names.
// Follows the exam list as it loads; the exam change closes the dialog. When
// the list could not be loaded it says so and offers a retry, so the chooser
// that cannot be dismissed is never a dead end. From the keyboard the focus
// starts on the marked exam (or the first), the arrows move it from row to
// row and Enter or Space chooses.
class SelectExamDialog final : public CardDialog
{
    Q_OBJECT
public:
    enum class Mode {
        Chooser,
        Picker,
    };

    SelectExamDialog(AllTestListProveder& lists, QWidget* window, Mode mode, bool dismissible);
    ~SelectExamDialog() override;

    // The chooser as the route "SelectExamDialog" opens it, over the app's
    // window; "dismissible" (default false) lets Esc and a click beside it close it.
    // Null when a chooser that cannot be dismissed is open already.
    static SelectExamDialog* fromRoute(AllTestListProveder& lists, const QVariantMap& arguments);

    Mode mode() const { return m_mode; }
    int rowCount() const { return int(m_exams.size()); }
    // The row of exam index, when it is made (in view or near it); null otherwise.
    ExamRow* row(int index) const;
    // The same as a tap on row index.
    void choose(int index);
    bool showsLoadFailure() const;
    static QString loadFailureText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void rebuildRows();
    // Puts the focus on the marked row, the first row or Retry, unless it is
    // on one of them already.
    void focusChoice();
    void focusRow(int index, Qt::FocusReason reason);
    // Whether exam index is the session's exam.
    bool isMarked(int index) const;

    AllTestListProveder& m_lists;
    Mode m_mode;
    bool m_chosen = false;
    QList<GetExamModelData> m_exams;
    // The rows made so far by index: only the rows in view (and a screen's
    // worth either side) are made, so a list of thousands of exams costs a
    // screenful.
    QHash<int, QPointer<ExamRow>> m_rows;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    LazyRowList* m_rowList;
    QWidget* m_failure;
    QLabel* m_failureText;
    PillButton* m_retry;
};

// One exam of the dialog: a white card with the name and, when marked, a check.
class ExamRow final : public QWidget
{
    Q_OBJECT
public:
    ExamRow(const QString& name, bool greyWhenUnmarked, QWidget* parent = nullptr);
    ~ExamRow() override;

    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    const QString& name() const { return m_name; }

Q_SIGNALS:
    void tapped();
    // Up (-1) or Down (+1) on the focused row.
    void stepped(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override;

private:
    QString m_name;
    bool m_grey;
    bool m_marked = false;
};
