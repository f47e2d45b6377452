#pragma once
// The read-me window Hinweis: version, product name, homepage and the instructions for making
// a logo and putting it into a BIOS image. Modeless; it deletes itself when closed.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace logowerk {

class ReadmeWindow : public QDialog {
    Q_OBJECT
  public:
    // versionLabel: "Version  " followed by the version text; homepage: shown under the
    // product name and in the instructions.
    ReadmeWindow(const QString& versionLabel, const QString& homepage, QWidget* parent);

    QLabel* versionLine() const { return label4_; }
    QPushButton* okButton() const { return command1_; }
    QPlainTextEdit* instructions() const { return text1_; }

  public slots:
    // Every way of leaving the dialog (Esc included) closes it, so that closed() is never
    // skipped.
    void done(int result) override;

  signals:
    // Closed by its OK button, Enter, Esc or its close box; emitted once, just before the
    // window goes away.
    void closed();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString versionLabel_;
    QLabel* label4_;
    QPlainTextEdit* text1_;
    QPushButton* command1_;
    bool placed_ = false;
    bool closedSent_ = false;
};

} // namespace logowerk
