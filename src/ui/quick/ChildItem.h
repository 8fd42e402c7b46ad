#pragma once

class QQmlComponent;
class QQuickItem;

/// Makes an item of `component` as a child of `parent`, in the context the component was
/// declared in, where it is bound to that file's ids. For parts a QML file declares but that
/// are made only once they are shown. Null when the component makes no item.
QQuickItem *makeChildItem(QQmlComponent &component, QQuickItem &parent);
