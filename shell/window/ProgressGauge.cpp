/*
 * Lets screen readers read a QML progress item's value and range. The item keeps its value and
 * bounds and signals only when a setter gets a different number. A value change also posts an
 * accessibility event. Once installed, the static factory gives each gauge a GaugeInterface, which
 * reads the item live on every query and keeps nothing of its own.
 */
#include "ProgressGauge.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleValueInterface>
#include <QQuickWindow>

namespace {

// Qt Quick's own interface of an item has no value for a progress bar; this one has.
class GaugeInterface : public QAccessibleObject, public QAccessibleValueInterface
{
public:
    explicit GaugeInterface(ProgressGauge *gauge) : QAccessibleObject(gauge) {}

    ProgressGauge *gauge() const { return static_cast<ProgressGauge *>(object()); }

    QWindow *window() const override { return gauge()->window(); }

    // The nearest ancestor screen readers know, else the window.
    QAccessibleInterface *parent() const override
    {
        // Walks up the item tree and returns the first ancestor that has an interface, skipping
        // the items that have none.
        for (QQuickItem *up = gauge()->parentItem(); up; up = up->parentItem()) {
            if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(up))
                return known;
        }
        // With no known ancestor and no window yet, the gauge reports no parent.
        return gauge()->window() ? QAccessible::queryAccessibleInterface(gauge()->window()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // Name and description as the document set them on the attached Accessible object.
    QString text(QAccessible::Text type) const override
    {
        // Name and Description map to the attached object's properties of the same names. Value is
        // answered from the item, and any other text type is empty.
        const char *property = type == QAccessible::Name ? "name" : type == QAccessible::Description ? "description" : nullptr;
        if (type == QAccessible::Value)
            return QString::number(gauge()->value());
        if (!property)
            return QString();
        // The attached object is found among the item's child QObjects by class name. The first
        // match answers, and without one the text is empty.
        for (QObject *child : gauge()->children()) {
            if (child->inherits("QQuickAccessibleAttached"))
                return child->property(property).toString();
        }
        return QString();
    }
    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !gauge()->isVisible();
        state.readOnly = true;
        return state;
    }
    QRect rect() const override
    {
        const QPointF topLeft = gauge()->mapToGlobal(QPointF(0, 0));
        // The size is truncated to whole pixels, so a width of 99.7 gives 99.
        return QRect(topLeft.toPoint(), QSize(int(gauge()->width()), int(gauge()->height())));
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the value interface is offered; any other type gives null.
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
    }

    QVariant currentValue() const override { return gauge()->value(); }
    // Writes are ignored, in line with the readOnly state.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return gauge()->maximumValue(); }
    QVariant minimumValue() const override { return gauge()->minimumValue(); }
    QVariant minimumStepSize() const override { return 0; }
};

} // namespace

ProgressGauge::ProgressGauge(QQuickItem *parent) : QQuickItem(parent) {}

void ProgressGauge::setValue(qreal value)
{
    // A repeated value, such as setting 50 while it is 50, returns without a signal or an
    // accessibility event.
    if (qFuzzyCompare(value, m_value))
        return;
    m_value = value;
    emit valueChanged();
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void ProgressGauge::setMinimumValue(qreal minimum)
{
    if (qFuzzyCompare(minimum, m_minimum))
        return;
    m_minimum = minimum;
    // Both bounds share one signal. The value is not clamped to the range here.
    emit rangeChanged();
}

void ProgressGauge::setMaximumValue(qreal maximum)
{
    if (qFuzzyCompare(maximum, m_maximum))
        return;
    m_maximum = maximum;
    emit rangeChanged();
}

QAccessibleInterface *ProgressGauge::accessibleFactory(const QString &className, QObject *object)
{
    // The exact class name must match, so an object whose metaobject reports another class name
    // gets null.
    if (className == QLatin1String(ProgressGauge::staticMetaObject.className()))
        return new GaugeInterface(static_cast<ProgressGauge *>(object));
    return nullptr;
}
