#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <tuple>

#include "Widgets/LazyRowList.h"

class AllTestListProveder;
class QVBoxLayout;
class TestCardFlows;
class TestCardWidget;
class TestSeriesProveder;

// The list area of the test list pages, from AllTestListProveder: the
// loading indicator while the list loads; for an area list one block per
// sub-section, of which one is open and lists its tests ("No Data" without
// sub-sections); for any other list one card per test (the empty state
// without tests; that it could not load, with a retry, after a failed
// load). Rebuilt only when the list or the open block changes.
// Cards are made only as they come into view.
class TestListView final : public QWidget
{
    Q_OBJECT
public:
    enum class Form { Desktop, Mobile };
    enum class Shows { Loading, Failed, NoData, Empty, Cards, Blocks };

    TestListView(AllTestListProveder& lists, TestSeriesProveder& series, Form form, TestCardFlows* flows,
                 QWidget* parent = nullptr);
    ~TestListView() override;

    void refresh();
    Shows shows() const { return m_shows; }
    int expandedIndex() const { return m_expandedIndex; }
    // The arrow of block index: opens it (the open block stays open).
    void openBlock(int index);
    // The cards made so far (those in view and near it), in list order.
    QList<TestCardWidget*> cards() const;
    // Every card of the list, made or not.
    int cardCount() const;
    QStringList blockNames() const { return m_blockNames; }

private:
    void rebuild();
    void build();
    // The test of the card that holds the keyboard focus.
    std::optional<int> focusedCardTest() const;
    // The focus rests on the page that holds the list, on no control: a
    // page just opened, or one come back to.
    bool keysRestOnPage() const;
    // Gives the keys to the card of the test they are to go back to, once
    // the list shows it.
    void returnKeys();
    void showNoData();
    void showFailure(std::function<void()> retry);
    QWidget* blockHeader(int index, const QString& name, bool open);
    LazyRowList* cardRows(int count, const LazyRowList::Factory& factory);
    void placeRows();

    AllTestListProveder& m_lists;
    TestSeriesProveder& m_series;
    Form m_form;
    TestCardFlows* m_flows;
    QVBoxLayout* m_column;
    Shows m_shows = Shows::Empty;
    int m_expandedIndex = 0;
    QStringList m_blockNames;
    QList<QPointer<LazyRowList>> m_cardRows;
    bool m_built = false;
    // The test whose card gets the keys back: the list holds the focus for
    // it while it loads.
    std::optional<int> m_keysReturn;
    std::tuple<quint64, bool, bool, int, int, int, bool, bool, bool> m_key{};
};
