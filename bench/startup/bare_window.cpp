// The yardstick for logowerk's start-up: a bare Qt Widgets window of the same outer size,
// with the same menu bar (About, Edit, BIOS) and nothing else, shown as soon as the application
// exists. When logowerk's menus change, these change with them.

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QMenuBar* bar = window.menuBar();
    bar->addAction(QStringLiteral("&About"));
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addAction(QStringLiteral("&Redo"))
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    edit->addAction(QStringLiteral("&Large view"))->setShortcut(QKeySequence(Qt::Key_F3));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Import picture..."))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    edit->addAction(QStringLiteral("Paste picture"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    QMenu* bios = bar->addMenu(QStringLiteral("&BIOS"));
    bios->addAction(QStringLiteral("Logo from BIOS image..."));
    bios->addAction(QStringLiteral("Put logo into BIOS image..."));
    bios->addAction(QStringLiteral("Put picture into BIOS image..."));
    auto* client = new QWidget(&window);
    client->setFixedSize(602, 389);
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
