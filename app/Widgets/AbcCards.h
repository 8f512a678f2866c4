#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

#include "Model/AbcAnalysisDataModel.h"

// The A/B/C controls every analysis page draws alike: the topic card of a
// speed-and-accuracy group, the topic row, and the two category cards.

// A topic row: a bullet and the topic name, a divider under it.
QWidget* _buildListItem(const QString& name, QWidget* parent = nullptr);

// The topic names of a list of topic records (a missing name shows "-"),
// each read as its row is made: a list of thousands is not copied out first.
// Such a list, once its last row and card are gone, is freed on a worker
// rather than in the pass that drops the cards.
class TopicNames
{
public:
    static constexpr qsizetype kFreedAside = 2000;

    TopicNames() = default;
    template <class Topic> explicit TopicNames(const std::optional<QList<Topic>>& topics)
    {
        if (!topics)
            return;
        m_count = int(topics->size());
        std::shared_ptr<const QList<Topic>> list(new QList<Topic>(*topics), [](const QList<Topic>* list) {
            if (list->size() >= kFreedAside)
                QThreadPool::globalInstance()->start([list] { delete list; });
            else
                delete list;
        });
        m_name = [list](int i) { return list->at(i).questionTopicTopicName.value_or(QStringLiteral("-")); };
    }

    int size() const { return m_count; }
    QString at(int i) const { return m_name(i); }

private:
    int m_count = 0;
    std::function<QString(int)> m_name;
};

// The topic card: a dot of the given colour and the title over the topic rows,
// 300 high, scrolling inside.
QWidget* takeaWays(const QString& title, const QColor& color, const TopicNames& topics, QWidget* parent = nullptr);

// The desktop category card: the picture (which opens the category's
// explanation when clicked) over the topic rows.
class CustomCard2 final : public QFrame
{
    Q_OBJECT
public:
    CustomCard2(const QString& imagePath, const TopicNames& topics, const QString& label,
                QWidget* parent = nullptr);
    ~CustomCard2() override;

    const QString& label() const { return m_label; }
    const TopicNames& topics() const { return m_topics; }
    const QString& imagePath() const { return m_imagePath; }
    // The explanation dialog of the label's first letter.
    void openExplanation();

private:
    QString m_label;
    TopicNames m_topics;
    QString m_imagePath;
};

// The mobile category card: a smaller picture over the topic rows; nothing in
// it reacts to a click.
class CustomCard3 final : public QFrame
{
    Q_OBJECT
public:
    CustomCard3(const QString& imagePath, const TopicNames& topics, QWidget* parent = nullptr);
    ~CustomCard3() override;

    const TopicNames& topics() const { return m_topics; }
    const QString& imagePath() const { return m_imagePath; }

private:
    TopicNames m_topics;
    QString m_imagePath;
};

// The page's A/B/C content below its chips: three category cards, the heading
// and the four topic cards.
QWidget* buildAbcCards(const ABCAnalysisModel& abc, bool desktop, int cardRowHeight, QWidget* parent = nullptr);
