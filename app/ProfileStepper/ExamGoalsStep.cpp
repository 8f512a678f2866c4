#include "ExamGoalsStep.h"

#include <QtFuture>

struct ExamGoalsStep::Private
{
};

ExamGoalsStep::ExamGoalsStep(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>()) {}

ExamGoalsStep::~ExamGoalsStep() = default;

bool ExamGoalsStep::validate()
{
    return true;
}

QFuture<bool> ExamGoalsStep::save(QObject*)
{
    return QtFuture::makeReadyValueFuture(false);
}
