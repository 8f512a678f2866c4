#pragma once

#include <QWidget>

class LectureProveder;
class QVBoxLayout;

// The progress report card: "Your progress report" and one bar per kind of
// content, bound to LectureProveder.
class ProgracePage final : public QWidget
{
    Q_OBJECT
public:
    explicit ProgracePage(LectureProveder& lectures, QWidget* parent = nullptr);
    ~ProgracePage() override;

    // The rows the card shows for an exam, in order.
    static QStringList labelsFor(const QString& examName);
    // The value text of a report value: the number as given and "%"; none for
    // a value that is not a number.
    static QString valueText(double value);

private:
    void refresh();

    LectureProveder& m_lectures;
    QVBoxLayout* m_rows;
};

// One row of the card: the label, the value and "%", and a bar filled to value / 100.
class ScoreContainer final : public QWidget
{
    Q_OBJECT
public:
    ScoreContainer(const QString& label, double value, QWidget* parent = nullptr);
    ~ScoreContainer() override;

    double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    QWidget* m_bar;
};
