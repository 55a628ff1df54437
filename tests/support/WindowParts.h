#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// A named part of a window or dialog (a toolbar button, a menu, an action, a field), found
// by its object name as Qt GUI tests do. The owner is anything that points at the window.
// A missing part fails the test instead of crashing it.
template <class T, class Owner> T* part(const Owner& owner, const QString& name) {
    const QObject* window = &*owner;
    T* found = window->findChild<T*>(name);
    if (!found)
        throw std::runtime_error("no part named " + name.toStdString());
    return found;
}
