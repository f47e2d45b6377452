// The yardstick for logowerk's start-up: a bare Qt Widgets window of the same outer size,
// with a one-item menu bar and nothing else, shown as soon as the application exists.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.menuBar()->addAction(QStringLiteral("&About"));
    auto* client = new QWidget(&window);
    client->setFixedSize(602, 389);
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
