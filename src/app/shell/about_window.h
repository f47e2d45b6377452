#pragma once
// The About window Form3: product name, version, attribution and contact details. Modeless;
// its OK button hides it, its close box destroys it.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace logowerk {

class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    // versionLabel: "Version  " followed by the version text; homepage: shown among the
    // contact details. The window deletes itself when closed by its close box.
    AboutWindow(const QString& versionLabel, const QString& homepage, QWidget* parent);

    // Shows the window modeless, with its version line set; centred on the parent when it
    // was hidden.
    void present();

    // The controls, for the main window's tests and this library's own.
    QLabel* versionLine() const { return label2_; }
    QPushButton* okButton() const { return command1_; }
    QPlainTextEdit* contactText() const { return text1_; }

  private:
    // Sizes the contact details' box to its text and moves the button and the window's edge.
    void fitContactDetails();

    QString versionLabel_;
    QLabel* label2_;
    QPlainTextEdit* text1_;
    QPushButton* command1_;
};

} // namespace logowerk
