#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "Model/ExamSectionsModel.h"
#include "Model/SectionAreaModel.h"

class MyPrepQuestionDialog;
class MyPrepQuestionTable;
class MyPrepsProvider;
class PagerBar;
class QComboBox;
class QLabel;
class QStackedLayout;
class QVBoxLayout;

// One question list of My Prep: the section and area filters, the question
// table of the shown page (or "No Data") and the pager. Opening a question
// shows it in its dialog. The pager asks for one page at a time: taps while
// its page loads change nothing.
class MyPrepQuestionListView final : public QWidget
{
    Q_OBJECT
public:
    enum class Form {
        Desktop, // a header with the back button and the title; hint "Select Section"
        Mobile,  // the page's top bar carries both; hint "Select"
    };

    MyPrepQuestionListView(MyPrepsProvider& prep, Form form, QWidget* parent = nullptr);
    ~MyPrepQuestionListView() override;

    void setTitle(const QString& title);
    // The table's height: the window's height / 1.5.
    void setWindowHeight(int height);
    // A new start: no page load counts as in flight (the page was made anew).
    void reset();

    bool pageLoadInFlight() const { return m_pageLoadInFlight; }
    PagerBar* pager() const { return m_pager; }
    MyPrepQuestionTable* table() const { return m_table; }
    MyPrepQuestionDialog* dialog() const;

    // The pager's tap: one page load at a time.
    void requestPage(int page);
    // The row's forward arrow: the question in its dialog.
    void openQuestion(int row);

Q_SIGNALS:
    void backRequested();

private:
    void refresh();
    void refreshFilters();
    QWidget* filterBox(QComboBox* box, QWidget* busy);
    QWidget* filterFailure(QWidget* parent, const QString& name, const QString& text, std::function<void()> retry);

    MyPrepsProvider& m_prep;
    Form m_form;
    QLabel* m_title = nullptr;
    QComboBox* m_sections;
    QComboBox* m_areas;
    // The lists the two boxes were filled from.
    QList<ExamSectionsList> m_filledSections;
    QList<SectionAreaModel> m_filledAreas;
    QWidget* m_sectionsBusy;
    QWidget* m_areasBusy;
    QWidget* m_sectionsFailure; // the sections could not load: says so, with a retry
    QWidget* m_areasFailure;    // the chosen section's areas could not load: the same
    QStackedLayout* m_body;
    QLabel* m_empty;
    QWidget* m_loading; // a first page on its way: a spinner, not "No Data"
    QWidget* m_failure; // a page that could not load: says so, with a retry
    MyPrepQuestionTable* m_table;
    PagerBar* m_pager;
    bool m_pageLoadInFlight = false;
    quint64 m_pageGeneration = 0;
    QPointer<MyPrepQuestionDialog> m_dialog;
};
