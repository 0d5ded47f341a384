/*
 * Setters for the QML feedback question. Each one stores its value and emits its change signal
 * without comparing with the old value, so even a tick written back unchanged notifies bindings.
 */
#include "LineFeedbackQuestionForQml.h"

LineFeedbackQuestionForQml::LineFeedbackQuestionForQml(QObject *parent)
    : QObject(parent)
{
}

void LineFeedbackQuestionForQml::setId(int value)
{
    id = value;
    emit idChanged();
}

void LineFeedbackQuestionForQml::setSn(const QString &value)
{
    sn = value;
    emit snChanged();
}

void LineFeedbackQuestionForQml::setIsSelected(bool value)
{
    isSelected = value;
    emit isSelectedChanged();
}

void LineFeedbackQuestionForQml::setQuestions(const QString &value)
{
    questions = value;
    emit questionsChanged();
}
