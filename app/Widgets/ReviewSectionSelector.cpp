/*
 * Fills a drop-down with sections, each entry carrying its id as item data, and reports the id of
 * the entry the user picks.
 */
#include "ReviewSectionSelector.h"

#include <QSignalBlocker>

#include "Kit/AppFont.h"

ReviewSectionSelector::ReviewSectionSelector(const QList<ExamAnalysisModel::Sections>& sections, QWidget* parent)
    : PickerBox(parent)
{
    setPlaceholderText(QStringLiteral("Select"));
    setFont(AppFont::footnote());
    setMinimumHeight(36);
    setSections(sections);
    // activated comes only from the user's choice, so showSection() asks for no review.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            Q_EMIT sectionChosen(itemData(index).toLongLong());
    });
}

ReviewSectionSelector::~ReviewSectionSelector() = default;

void ReviewSectionSelector::setSections(const QList<ExamAnalysisModel::Sections>& sections)
{
    const QSignalBlocker blocker(this);
    clear();
    for (const auto& section : sections)
        addItem(ExamQuestionAnswerModel::sectionLabel(section),
                QVariant::fromValue(qint64(section.sectionId.value_or(0))));
    setCurrentIndex(-1);
}

void ReviewSectionSelector::showSection(const std::optional<qint64>& sectionId)
{
    const QSignalBlocker blocker(this);
    // findData() gives -1 for an unknown id, so that shows the hint too.
    setCurrentIndex(sectionId ? findData(QVariant::fromValue(*sectionId)) : -1);
}
