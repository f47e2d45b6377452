#include "app/shell/about_window.h"

#include "app/shell/window_layout.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

namespace logowerk {
namespace {

QFont sized(const QFont& base, qreal points) {
    QFont font = base;
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QString contactDetails(const QString& homepage) {
    return QStringLiteral("Logowerk - the boot logo editor for Award BIOS PCs\n"
                          "Homepage: %1\n"
                          "Questions, bug reports and logos you made are welcome there.")
        .arg(homepage);
}

// The height a text box needs to show all of its text at its present width, without a
// vertical scroll bar: its lines laid out as the box lays them out, its margin above and
// below, and the one pixel the box keeps free under its last line.
int heightForWholeText(const QPlainTextEdit& box) {
    const qreal margin = box.document()->documentMargin();
    const qreal lineWidth = box.width() - 2 * box.frameWidth() - 2 * margin;
    QTextOption option = box.document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal height = 0;
    for (const QString& paragraph : box.toPlainText().split(u'\n')) {
        QTextLayout layout(paragraph, box.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            height += line.height();
        }
        layout.endLayout();
    }
    return qCeil(height + 2 * margin) + 1 + 2 * box.frameWidth();
}

} // namespace

AboutWindow::AboutWindow(const QString& versionLabel, const QString& homepage, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      versionLabel_(versionLabel) {
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("about"));
    setModal(false);
    setFixedSize(twips(4695), twips(4125));

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(twips(240), twips(240), twips(540), twips(540));
    image1->setFrameShape(QFrame::Box);
    image1->setLineWidth(1);
    image1->setAlignment(Qt::AlignCenter);
    const int inner = twips(540) - 2;
    image1->setPixmap(QApplication::windowIcon().pixmap(inner, inner));

    auto* label1 = new QLabel(QStringLiteral("Logowerk"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(sized(font(), 13.5));
    label1->move(twips(1080), twips(240));
    label1->adjustSize();

    label2_ = new QLabel(versionLabel_, this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setFont(sized(font(), 8.25));
    label2_->move(twips(1080), twips(720));
    label2_->adjustSize();

    // The attribution names the licence (LICENSE, and --version of both programs).
    auto* label4 = new QLabel(QStringLiteral("Free software: GNU GPL 3 or later"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->move(twips(720), twips(1080));
    label4->adjustSize();

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    line1->setGeometry(twips(120), twips(1440) - 1, twips(4560 - 120), 2);

    // Read-only: the contact details are there to be read and copied, not edited.
    text1_ = new QPlainTextEdit(contactDetails(homepage), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(twips(240), twips(2160), twips(4215), twips(975));
    text1_->setReadOnly(true);
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Sized to show the details whole (fitContactDetails), so it never needs a scroll bar.
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    command1_ = new QPushButton(QStringLiteral("&OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twips(1920), twips(3600), twips(975), twips(375));
    command1_->setDefault(true);
    // Hides only: the window stays alive and shows the same content next time.
    connect(command1_, &QPushButton::clicked, this, &QWidget::hide);
}

void AboutWindow::fitContactDetails() {
    // The box, the button and the window keep their places and sizes unless the desktop's font
    // needs more lines than they hold; then the box grows and the rest moves down with it.
    constexpr int TextTop = 2160, TextHeight = 975, ButtonTop = 3600, ButtonHeight = 375;
    constexpr int WindowWidth = 4695, WindowHeight = 4125;
    const int boxHeight = std::max(twips(TextHeight), heightForWholeText(*text1_));
    text1_->resize(text1_->width(), boxHeight);
    const int buttonTop = std::max(twips(ButtonTop), twips(TextTop) + boxHeight +
                                                         twips(ButtonTop - TextTop - TextHeight));
    command1_->move(command1_->x(), buttonTop);
    setFixedSize(twips(WindowWidth),
                 buttonTop + twips(ButtonHeight) + twips(WindowHeight - ButtonTop - ButtonHeight));
}

void AboutWindow::present() {
    label2_->setText(versionLabel_);
    label2_->adjustSize();
    fitContactDetails();
    if (!isVisible())
        centreOnParent(*this);
    show();
    raise();
    activateWindow();
}

} // namespace logowerk
