#pragma once

#include <QQuickItem>

class QAccessibleInterface;

// A progress bar's value for the screens ("ORV.ProgressGauge" 1.0), which draw the bar
// themselves. Screen readers see it as a progress bar with its value, its minimum and
// maximum, and the name and description the document gives it (Accessible.name and
// Accessible.description; setting Accessible.role puts it into the accessibility tree).
class ProgressGauge : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(qreal minimumValue READ minimumValue WRITE setMinimumValue NOTIFY rangeChanged)
    Q_PROPERTY(qreal maximumValue READ maximumValue WRITE setMaximumValue NOTIFY rangeChanged)
public:
    explicit ProgressGauge(QQuickItem *parent = nullptr);

    qreal value() const { return m_value; }
    void setValue(qreal value);
    qreal minimumValue() const { return m_minimum; }
    void setMinimumValue(qreal minimum);
    qreal maximumValue() const { return m_maximum; }
    void setMaximumValue(qreal maximum);

    // For QAccessible::installFactory: the interface of a gauge, null for anything else.
    static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);

signals:
    void valueChanged();
    void rangeChanged();

private:
    qreal m_value = 0;
    qreal m_minimum = 0;
    qreal m_maximum = 100;
};
