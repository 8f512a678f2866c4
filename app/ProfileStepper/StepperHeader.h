#pragma once

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

// The header row of the profile completion dialog's stepper: one numbered
// circle per step, its title beside it (titles may be empty) and a line to
// the next step. A step at or before the current position is drawn active.
// The header shows where the student is; taps on it do nothing.
class StepperHeader final : public QWidget
{
    Q_OBJECT
public:
    explicit StepperHeader(QWidget* parent = nullptr);
    ~StepperHeader() override;

    void setTitles(const QStringList& titles);
    QStringList titles() const { return m_titles; }
    void setCurrent(int index);
    int current() const { return m_current; }
    bool isActive(int index) const { return index <= m_current; }
    // Side of the circles; they are as high as they are wide.
    void setIconSize(int size);

    // Where one step is drawn: its circle and, for a step with a title, the
    // title's box and the text drawn in it (the title, or its start and "…"
    // where the row is too narrow for every title whole).
    struct Place
    {
        QRectF circle;
        QRectF title;
        QString text;
    };
    // The steps' places across the header's width, left to right. A title
    // keeps clear of the next step's circle; titles share what room the row
    // has, the shorter ones whole.
    QList<Place> places() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_titles;
    int m_current = 0;
    int m_iconSize = 26;
};
