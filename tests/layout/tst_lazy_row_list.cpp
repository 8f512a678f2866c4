// The column that makes only the rows near its view: each row made stands
// right under the rows above it (measured where they were made, the estimate
// where not), through scrolls, a count that grows and shrinks, and a row
// that changes its height; a row replaced from within its own click or key
// goes once that event is done, any other at once.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <set>

#include "Widgets/LazyRowList.h"

namespace {

// Rows of heights that differ from row to row, each a fixed height.
int heightOf(int row)
{
    return 30 + (row % 7) * 9;
}

} // namespace

class LazyRowListTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { delete m_scroll.data(); }

    void rowsStandUnderTheRowsAbove_data()
    {
        QTest::addColumn<int>("estimate");
        QTest::addColumn<int>("spacing");
        QTest::newRow("rows taller than the estimate") << 20 << 0;
        QTest::newRow("rows shorter than the estimate") << 90 << 0;
        QTest::newRow("rows spaced apart") << 45 << 6;
    }
    void rowsStandUnderTheRowsAbove()
    {
        QFETCH(int, estimate);
        QFETCH(int, spacing);
        constexpr int kRows = 5000;
        auto* list = show();
        list->setSpacing(spacing);
        std::set<int> measured;
        list->setRows(
            kRows,
            [&measured](int row, QWidget* parent) {
                measured.insert(row);
                auto* widget = new QWidget(parent);
                widget->setObjectName(QString::number(row));
                widget->setFixedHeight(heightOf(row));
                return widget;
            },
            estimate);
        // Where a row starts: every row above it measured where it was made,
        // the estimate where not.
        const auto expectedTop = [&](int row) {
            int top = 0;
            for (int above = 0; above < row; ++above)
                top += (measured.count(above) ? heightOf(above) : estimate) + spacing;
            return top;
        };
        const auto check = [&](const char* step) {
            const QList<QWidget*> rows = list->rowsMade();
            QVERIFY2(!rows.isEmpty(), step);
            int previous = -1;
            for (QWidget* row : rows) {
                const int index = row->objectName().toInt();
                QVERIFY2(index > previous, step); // in order
                previous = index;
                QCOMPARE(row->y(), expectedTop(index));
                QCOMPARE(row->height(), heightOf(index));
            }
            QCOMPARE(list->height(), expectedTop(list->count()) - (list->count() > 0 ? spacing : 0));
        };
        QTRY_VERIFY(!list->rowsMade().isEmpty());
        check("shown");
        for (const int at : {kRows / 2, kRows / 5, 0}) {
            m_scroll->verticalScrollBar()->setValue(expectedTop(at));
            QCoreApplication::processEvents();
            check("scrolled");
        }
        list->setCount(kRows * 2);
        QCoreApplication::processEvents();
        check("more rows");
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        check("scrolled to the end");
        list->setCount(kRows / 3);
        QCoreApplication::processEvents();
        check("fewer rows");
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        check("scrolled to the end of fewer");

        // A row made grows: the rows under it move down by as much.
        QWidget* grown = list->rowsMade().first();
        const int grownRow = grown->objectName().toInt();
        const int below = list->rowsMade().last()->y();
        grown->setFixedHeight(heightOf(grownRow) + 25);
        list->remeasureRows();
        QCOMPARE(list->rowsMade().last()->y(), below + 25);
        QCOMPARE(grown->height(), heightOf(grownRow) + 25);
    }

    // A list that a widget between holds shorter than its rows (a card that
    // has not grown yet), asked to count itself whole: the rows it would
    // show in its scroll area's view, and a screen below, are made already;
    // a list so held that stands far below the view makes none, nor one not
    // asked.
    void rowsOfAListHeldShort_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("above");
        QTest::addColumn<bool>("made");
        // The view is about 300 high.
        QTest::newRow("at the top of the view") << true << 0 << true;
        QTest::newRow("half a screen down") << true << 150 << true;
        QTest::newRow("far below the view") << true << 900 << false;
        QTest::newRow("not asked") << false << 0 << false;
    }
    void rowsOfAListHeldShort()
    {
        QFETCH(bool, whole);
        QFETCH(int, above);
        QFETCH(bool, made);
        constexpr int kRowHeight = 50;
        m_scroll = new QScrollArea;
        m_scroll->setWidgetResizable(true);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_scroll->resize(400, 300);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* before = new QWidget;
        before->setFixedHeight(above);
        column->addWidget(before);
        auto* holder = new QWidget;
        holder->setFixedHeight(0);
        auto* holding = new QVBoxLayout(holder);
        holding->setContentsMargins(0, 0, 0, 0);
        auto* list = new LazyRowList;
        list->setNearWhole(whole);
        holding->addWidget(list);
        column->addWidget(holder);
        column->addStretch(1);
        m_scroll->setWidget(body);
        m_scroll->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_scroll));
        list->setRows(
            1000,
            [](int row, QWidget* parent) {
                auto* widget = new QWidget(parent);
                widget->setObjectName(QString::number(row));
                widget->setFixedHeight(kRowHeight);
                return widget;
            },
            kRowHeight);
        QCoreApplication::processEvents();
        const QList<QWidget*> rows = list->rowsMade();
        if (!made) {
            QVERIFY(rows.isEmpty());
            return;
        }
        // From the first row down to a screen below the view, in order, as
        // wide as the list.
        QVERIFY(!rows.isEmpty());
        const int viewport = m_scroll->viewport()->height();
        const int top = list->mapTo(m_scroll->viewport(), QPoint(0, 0)).y();
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i)->objectName(), QString::number(i));
            QCOMPARE(rows.at(i)->width(), list->width());
        }
        QVERIFY(top + rows.last()->geometry().bottom() >= 2 * viewport - kRowHeight);
        QVERIFY(top + rows.last()->y() <= 2 * viewport);
    }

    // A row's button that replaces every row: the row that held the click or
    // key is out of the list at once and deleted once the event is done;
    // the other rows are deleted at once.
    void rowReplacedFromItsOwnEvent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse click") << QStringLiteral("mouse");
        QTest::newRow("space key") << QStringLiteral("key");
    }
    void rowReplacedFromItsOwnEvent()
    {
        QFETCH(QString, how);
        auto* list = show();
        int generation = 0;
        LazyRowList::Factory factory;
        factory = [&](int row, QWidget* parent) {
            auto* widget = new QWidget(parent);
            auto* column = new QVBoxLayout(widget);
            auto* button = new QPushButton(QStringLiteral("Row %1 of %2").arg(row).arg(generation), widget);
            button->setObjectName(QStringLiteral("rowButton"));
            column->addWidget(button);
            connect(button, &QPushButton::clicked, list, [&generation, &factory, list, button] {
                ++generation;
                list->setRows(50, factory, 40);
                // The handler goes on with its own row out of the list.
                QVERIFY(!list->isAncestorOf(button));
                button->setText(QStringLiteral("gone"));
            });
            return widget;
        };
        list->setRows(50, factory, 40);
        QTRY_VERIFY(list->rowsMade().size() > 2);
        QPointer<QWidget> clickedRow = list->rowsMade().at(1);
        QPointer<QWidget> otherRow = list->rowsMade().at(2);
        auto* button = clickedRow->findChild<QPushButton*>(QStringLiteral("rowButton"));
        if (how == QLatin1String("mouse")) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        }
        QCOMPARE(generation, 1);
        QVERIFY(!otherRow);
        QVERIFY(!list->rowsMade().contains(clickedRow.data()));
        QTRY_VERIFY(!clickedRow);
        for (QPushButton* shown : list->findChildren<QPushButton*>(QStringLiteral("rowButton")))
            QVERIFY2(shown->text().endsWith(QLatin1String(" of 1")), qPrintable(shown->text()));
    }

private:
    // A list in a scroll area of a few screens' worth of rows, shown.
    LazyRowList* show()
    {
        m_scroll = new QScrollArea;
        m_scroll->setWidgetResizable(true);
        // Of one width throughout: a new width has every row measured anew.
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* list = new LazyRowList;
        m_scroll->setWidget(list);
        m_scroll->resize(400, 300);
        m_scroll->show();
        if (!QTest::qWaitForWindowExposed(m_scroll))
            qWarning("the list's window was not shown");
        return list;
    }

    QPointer<QScrollArea> m_scroll;
};

QTEST_MAIN(LazyRowListTest)
#include "tst_lazy_row_list.moc"
