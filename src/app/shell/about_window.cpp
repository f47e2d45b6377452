#include "app/shell/about_window.h"

#include "app/shell/window_layout.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace logowerk {
namespace {

QFont sized(const QFont& base, qreal points) {
    QFont font = base;
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QString contactDetails(const QString& homepage) {
    return QStringLiteral("Logowerk - the boot logo editor for Award BIOS 4.51PG\n"
                          "Homepage: %1\n"
                          "Questions, bug reports and logos you made are welcome there.")
        .arg(homepage);
}

} // namespace

AboutWindow::AboutWindow(const QString& versionLabel, const QString& homepage, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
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

    auto* label4 = new QLabel(QStringLiteral("Free software, made for retro-PC hobbyists"), this);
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

    command1_ = new QPushButton(QStringLiteral("&OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twips(1920), twips(3600), twips(975), twips(375));
    command1_->setDefault(true);
    // Hides only: the window stays alive and shows the same content next time.
    connect(command1_, &QPushButton::clicked, this, &QWidget::hide);
}

void AboutWindow::present() {
    label2_->setText(versionLabel_);
    label2_->adjustSize();
    if (!isVisible())
        centreOnParent(*this);
    show();
    raise();
    activateWindow();
}

} // namespace logowerk
