#pragma once
// The access keys of the menus added after "&About" yield to the window's own controls: Alt+E
// stays the Exit button's in English although "&Edit" has the same letter. A key that no
// control has opens its menu as usual; keys the controls share among themselves stay theirs.

#include <QObject>
#include <QPointer>
#include <vector>

class QAbstractButton;
class QMenu;
class QMenuBar;
class QWidget;

namespace logowerk {

class MenuAccessKeys : public QObject {
    Q_OBJECT
  public:
    // controls: the widget holding the window's buttons and check boxes; bar: its menu bar.
    MenuAccessKeys(QWidget& controls, QMenuBar& bar, QObject* parent);

    // The menu's access key yields from now on; call for each menu added after "&About".
    void add(QMenu& menu);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QAbstractButton*> controlsWithKey(int key) const;
    bool isMenuKey(int key) const;

    QWidget& controls_;
    QMenuBar& bar_;
    std::vector<QPointer<QMenu>> menus_;
};

} // namespace logowerk
