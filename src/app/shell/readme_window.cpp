#include "app/shell/readme_window.h"

#include "app/shell/fonts.h"
#include "app/shell/readme_text.h"
#include "app/shell/window_layout.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace logowerk {
namespace {

QFont versionFont() {
    return sansFont(QStringLiteral("Comic Sans MS"), 9.75, true, true);
}

// The columns of the instructions were laid out for a character-cell font: every character
// the text uses gets the same advance.
QFont instructionsFont(const QString& text) {
    QString used;
    for (const QChar c : text)
        if (c.isPrint() && !used.contains(c))
            used += c;
    return fixedPitchFont({QStringLiteral("Terminal")}, 9, used);
}

void paintOnMenuColour(QWidget& widget, QPalette::ColorRole role) {
    QPalette palette = widget.palette();
    palette.setColor(role, menuColour());
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

ReadmeWindow::ReadmeWindow(const QString& versionLabel, const QString& homepage, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      versionLabel_(versionLabel) {
    setObjectName(QStringLiteral("Hinweis"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Info"));
    setModal(false);
    setFixedSize(twips(7200), twips(5580));

    label4_ = new QLabel(versionLabel_, this);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setFont(versionFont());
    {
        QPalette palette = label4_->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label4_->setPalette(palette);
    }
    paintOnMenuColour(*label4_, QPalette::Window);
    label4_->move(0, twips(120));
    label4_->adjustSize();

    auto* label1 = new QLabel(QStringLiteral("Logowerk"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(sansFont(QStringLiteral("Arial Black"), 21.75, true, true));
    label1->setAlignment(Qt::AlignCenter);
    label1->move(twips(2265), 0);
    label1->adjustSize();

    auto* label3 = new QLabel(QStringLiteral("Windows 95/98"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(versionFont());
    label3->setPalette(label4_->palette());
    label3->setAutoFillBackground(true);
    label3->adjustSize();
    // Sized to its text: where the desktop's substitute for the version font runs wider than the
    // original one, the label keeps its right edge inside the window instead of being cut off.
    label3->move(std::min(twips(5640), twips(7200) - label3->width()), twips(120));

    auto* label7 = new QLabel(homepage, this);
    label7->setObjectName(QStringLiteral("Label7"));
    label7->setAlignment(Qt::AlignCenter);
    {
        QPalette palette = label7->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        label7->setPalette(palette);
    }
    label7->move(twips(2280), twips(600));
    label7->adjustSize();

    // Editable like the original text box; what is typed goes when the window closes.
    const QString instructions = readmeText(homepage);
    text1_ = new QPlainTextEdit(instructions, this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(twips(240), twips(840), twips(6732), twips(4092));
    text1_->setFont(instructionsFont(instructions));
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setTabStopDistance(8 * QFontMetricsF(text1_->font()).horizontalAdvance(u' '));
    paintOnMenuColour(*text1_, QPalette::Base);
    text1_->installEventFilter(this);

    command1_ = new QPushButton(QStringLiteral("&OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twips(3000), twips(5040), twips(1335), twips(375));
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &QWidget::close);
}

void ReadmeWindow::done(int result) {
    setResult(result);
    close();
}

void ReadmeWindow::showEvent(QShowEvent* event) {
    if (!placed_) {
        centreOnParent(*this); // still unmapped here, so it appears in its place
        placed_ = true;
    }
    label4_->setText(versionLabel_);
    label4_->adjustSize();
    QDialog::showEvent(event);
    command1_->setFocus(Qt::OtherFocusReason);
}

void ReadmeWindow::closeEvent(QCloseEvent* event) {
    // Not QDialog::closeEvent: that would reject() and come back here.
    event->accept();
    if (!closedSent_) {
        closedSent_ = true;
        emit closed();
    }
}

bool ReadmeWindow::eventFilter(QObject* watched, QEvent* event) {
    // As in a multi-line text box on a dialog with a default button: Enter presses that
    // button, Ctrl+Enter starts a new line.
    if (watched == text1_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & Qt::ControlModifier)) {
            command1_->click();
            return true;
        }
        if (enter) {
            text1_->insertPlainText(QStringLiteral("\n"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace logowerk
