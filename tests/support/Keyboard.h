#pragma once

// Keys as the keyboard sends them: the window is shown and active, the
// target has the focus (as a click into it gives), and the key goes to the
// application's focus widget, so that a control that forwards keys to a
// child (an editable combo box to its line edit) sees them first.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

inline ::testing::AssertionResult focusOn(QWidget* target) {
    QWidget* top = target->window();
    if (!top->isVisible())
        top->show();
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top))
        return ::testing::AssertionFailure() << "the window never became active";
    target->setFocus(Qt::MouseFocusReason);
    QWidget* expected = target->focusProxy() ? target->focusProxy() : target;
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == expected; }, 5000))
        return ::testing::AssertionFailure() << "the focus stayed elsewhere";
    return ::testing::AssertionSuccess();
}

// Gives `target` the focus and presses the key there.
inline ::testing::AssertionResult pressKey(QWidget* target, Qt::Key key,
                                           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QApplication::focusWidget() != (target->focusProxy() ? target->focusProxy() : target)) {
        const ::testing::AssertionResult focused = focusOn(target);
        if (!focused)
            return focused;
    }
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
