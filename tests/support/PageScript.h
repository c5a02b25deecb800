#pragma once

// Runs a script in a browser page and waits for its result, for tests that
// look into what the reading pane shows. Scripts run in the order they are
// sent, after whatever the page itself had queued, so a result also says
// that the page's own scripts had their turn.

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>

namespace testsupport {

// The result, or an invalid value when none came within ten seconds.
inline QVariant runScript(QWebEnginePage* page, const QString& script,
                          quint32 world = QWebEngineScript::MainWorld) {
    // Shared with the callback, which may still come after a time-out.
    struct Answer {
        QVariant value;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, world, [answer](const QVariant& v) {
        answer->value = v;
        answer->done = true;
    });
    static_cast<void>(QTest::qWaitFor([&] { return answer->done; }, 10000));
    return answer->value;
}

} // namespace testsupport
