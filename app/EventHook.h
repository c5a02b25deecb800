#pragma once

// Hands a widget's events to a function; true from it consumes the event.

#include <QObject>

#include <functional>

class EventHook : public QObject {
public:
    EventHook(QObject* parent, std::function<bool(QEvent*)> hook)
        : QObject(parent), m_hook(std::move(hook)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override { return m_hook(event); }

private:
    std::function<bool(QEvent*)> m_hook;
};
