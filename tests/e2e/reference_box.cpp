// Shows a question box with the given title and text, built the way the window program
// builds its save question. The end-to-end tests compare its pixels with the box the program
// shows: both come from the same Qt, fonts and display, so they match exactly only when the
// program's box carries the expected text, icon and buttons.
// Usage: logowerk_e2e_reference_box TITLE TEXT

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: logowerk_e2e_reference_box TITLE TEXT\n", stderr);
        return 2;
    }
    QMessageBox box(QMessageBox::Question, arguments[1], arguments[2],
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    return 0;
}
