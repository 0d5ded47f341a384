#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

// The line list as QML shows it: one LineInfo per country, in reply order, each holding
// its servers (and a "Fastest" entry in front when there is more than one).
//
// Ownership: the country nodes are children of the model, and each node owns its server
// lines and its "Fastest" entry. A parent keeps QML's collector away from objects it was
// handed as plain pointers. A rebuild retires the current list instead of deleting it, since
// a screen may still show it until it asks for the new one; the list retired before that is
// deleted then. At most two lists exist, so repeated fetches do not grow memory.
class LineInfoListModel : public QObject
{
    Q_OBJECT
public:
    explicit LineInfoListModel(QObject *parent = nullptr);

    // Rebuilds the list from a line-list reply. False (and an empty list) when the reply's
    // "code" is not 0; `retMessage` receives its "msg" either way.
    bool createLineInfoModelListByCountry(QJsonObject jsonL, QString &retMessage);

    // The current country nodes; the objects are shared, not copied.
    QList<QObject *> getLineInfoList() const { return lineInfoList; }

private:
    void retireCurrentList();

    QList<QObject *> lineInfoList;
    QList<QObject *> retiredList;
};
