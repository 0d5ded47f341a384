#pragma once

#include <QObject>
#include <QString>

// One line-feedback question as a screen shows it: resolved to one language, with the
// user's tick. Every setter announces the change, so bindings follow writes from QML.
class LineFeedbackQuestionForQml : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int qId READ getId WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString qSn READ getSn WRITE setSn NOTIFY snChanged)
    Q_PROPERTY(QString qQuestions READ getQuestions WRITE setQuestions NOTIFY questionsChanged)
    Q_PROPERTY(bool qIsSelected READ getIsSelected WRITE setIsSelected NOTIFY isSelectedChanged)

public:
    explicit LineFeedbackQuestionForQml(QObject *parent = nullptr);

    int getId() const { return id; }
    void setId(int value);
    QString getSn() const { return sn; }
    void setSn(const QString &value);
    bool getIsSelected() const { return isSelected; }
    void setIsSelected(bool value);
    QString getQuestions() const { return questions; }
    void setQuestions(const QString &value);

signals:
    void idChanged();
    void snChanged();
    void isSelectedChanged();
    void questionsChanged();

private:
    int id = 0;
    QString sn;
    bool isSelected = false;
    QString questions;
};
