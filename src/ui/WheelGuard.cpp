// SPDX-License-Identifier: GPL-3.0-or-later
#include "WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace {

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event but the wheel passes on untouched.
        if (event->type() != QEvent::Wheel) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sits on the application and so sees every object's events; only combo boxes
        // and spin boxes are guarded.
        if (!widget || !(qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget))) return false;
        // A field the user has clicked or tabbed into keeps the wheel.
        if (widget->hasFocus()) return false;
        // On to the nearest scrolling area, which scrolls by the wheel's turn.
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                // The event goes to the viewport of the nearest scroll area above the field. With
                // no scroll area above it, the wheel is only swallowed.
                QApplication::sendEvent(area->viewport(), event);
                break;
            }
        }
        // Returning true keeps the field from seeing the wheel, so its value stays as it is.
        return true;
    }
};

}  // namespace

// The guard is a child of `owner` and is deleted with it, and a deleted filter is no longer
// called.
void InstallWheelGuard(QObject* owner) { qApp->installEventFilter(new WheelGuard(owner)); }
