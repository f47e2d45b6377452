// Shows a question box with the given title and text, built the way the window program
// builds its save question. The end-to-end tests compare its pixels with the box the program
// shows: both come from the same Qt, fonts and display, so they match exactly only when the
// program's box carries the expected text, icon and buttons.
// Usage: logowerk_e2e_reference_box [--german] TITLE TEXT
// --german: Qt's own texts (the Yes, No and Cancel buttons) in German, as the program shows them
// while German is chosen.

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QString>
#include <QTranslator>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    QTranslator german;
    if (arguments.size() > 1 && arguments[1] == QLatin1String("--german")) {
        arguments.removeAt(1);
        if (!german.load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            std::fputs("logowerk_e2e_reference_box: Qt's German translation is missing\n", stderr);
            return 2;
        }
        QCoreApplication::installTranslator(&german);
    }
    if (arguments.size() != 3) {
        std::fputs("usage: logowerk_e2e_reference_box [--german] TITLE TEXT\n", stderr);
        return 2;
    }
    QMessageBox box(QMessageBox::Question, arguments[1], arguments[2],
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return 0;
}
