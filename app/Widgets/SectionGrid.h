#pragma once

#include <QList>
#include <QWidget>

#include "Model/ExamSectionsModel.h"

class LazyRowList;
class LectureProveder;
class QVBoxLayout;

// The "Syllabus" grid of the Learn pages: one tile per section, in the
// section's accent colour (and, on the desktop form, its icon) by index mod 6.
// Columns and tile proportions follow the window's width on the desktop form;
// the mobile form always has two columns of 11 : 9 tiles. A failed load says
// so, with a retry. Rows of tiles are made only as they come into view.
class SectionGrid final : public QWidget
{
    Q_OBJECT
public:
    SectionGrid(LectureProveder& lectures, bool desktop, QWidget* parent = nullptr);
    ~SectionGrid() override;

    static int columnsFor(int windowWidth);
    static double ratioFor(int windowWidth); // tile width : height
    static QColor accent(int index);

    int tileCount() const { return int(m_sections.size()); }
    // The spinner shown while the sections are on their way.
    QWidget* busyIndicator() const { return m_busy; }
    // The tiles made so far (the rows in view and near it), in grid order.
    QList<QWidget*> tilesMade() const;

Q_SIGNALS:
    void sectionChosen(const ExamSectionsList& section);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void layoutTiles();

    LectureProveder& m_lectures;
    bool m_desktop;
    QVBoxLayout* m_column;
    LazyRowList* m_rows;
    QList<ExamSectionsList> m_sections;
    int m_columns = 0;
    int m_tileHeight = 0;
    QWidget* m_failure = nullptr; // the sections could not be loaded: says so, with a retry
    QWidget* m_busy = nullptr;    // the sections are on their way
};
