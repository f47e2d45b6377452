#pragma once
// Acting on a modal window of Qt's own (a file dialog, a message box) while the call that
// shows it waits for it.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace apptest {

// Runs act on the first modal window that appears while the dialog under test is shown.
inline void whenModalShows(std::function<void(QWidget&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        act(*modal);
    });
    timer->start();
}

} // namespace apptest
