#pragma once

#include <QAbstractButton>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "Model/MockSectionsModel.h"

class QScrollArea;
class TestSeriesProveder;
class SectionChip;

// The section chips of an area or sectional series in a strip with a thin
// accent outline and rounded ends. The desktop strip shares its width in
// equal chips below 5 sections and scrolls under a draggable scrollbar from
// 5; the mobile strip always scrolls (a swipe or the wheel, no bar over the
// pills), 40 high, with a thin separator after
// each chip that is neither selected nor the last. The selected chip has the
// accent background and white text. A tap calls chooseSection on the series.
class SectionChipStrip final : public QWidget
{
    Q_OBJECT
public:
    enum class Form { Desktop, Mobile };

    SectionChipStrip(TestSeriesProveder& series, Form form, QWidget* parent = nullptr);
    ~SectionChipStrip() override;

    // Shows sections with selected marked; rebuilt only when the sections change.
    void setSections(const QList<Mocks>& sections, const std::optional<int>& selected);

    bool isScrolling() const { return m_scrolling; }
    // The chips made: all of them on a strip that does not scroll, the ones
    // in view (and a screen's worth either side) on one that does.
    QList<QAbstractButton*> chips() const;
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    SectionChip* makeChip(int index, QWidget* parent);

    TestSeriesProveder& m_series;
    Form m_form;
    QList<Mocks> m_sections;
    std::optional<int> m_selected;
    bool m_scrolling = false;
    bool m_built = false;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_row = nullptr;
    // The chips made so far by index.
    QMap<int, QPointer<SectionChip>> m_chips;
};

// One chip of the strip.
class SectionChip final : public QAbstractButton
{
    Q_OBJECT
public:
    SectionChip(const QString& text, bool first, bool last, bool separator, QWidget* parent = nullptr);
    ~SectionChip() override;

    void setSelected(bool selected, bool separator);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_first;
    bool m_last;
    bool m_separator;
    bool m_selected = false;
};
