// Finding a widget (or any object) by its object name, as tests reach into the main window.
#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace panecraft::test {

// The child of `parent` of type T called `name`, searched recursively. A missing child fails
// the test with its name, instead of a crash on a null pointer further on.
template <typename T> T *namedChild(const QObject &parent, const char *name)
{
    T *child = parent.findChild<T *>(QString::fromLatin1(name));
    if (!child) {
        throw std::runtime_error(std::string("no child named \"") + name + "\" of type " +
                                 T::staticMetaObject.className() + " in " +
                                 parent.objectName().toStdString());
    }
    return child;
}

} // namespace panecraft::test
