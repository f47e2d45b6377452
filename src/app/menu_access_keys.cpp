#include "app/menu_access_keys.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

namespace logowerk {
namespace {

int accessKey(const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? 0 : key[0].toCombined();
}

} // namespace

MenuAccessKeys::MenuAccessKeys(QWidget& controls, QMenuBar& bar, QObject* parent)
    : QObject(parent), controls_(controls), bar_(bar) {
    bar_.installEventFilter(this);
    for (QAbstractButton* button : controls_.findChildren<QAbstractButton*>())
        button->installEventFilter(this);
}

void MenuAccessKeys::add(QMenu& menu) {
    menus_.emplace_back(&menu);
}

bool MenuAccessKeys::isMenuKey(int key) const {
    for (const QPointer<QMenu>& menu : menus_)
        if (menu && accessKey(menu->title()) == key)
            return true;
    return false;
}

std::vector<QAbstractButton*> MenuAccessKeys::controlsWithKey(int key) const {
    // Only the controls whose access key is live: a disabled or hidden one has none.
    std::vector<QAbstractButton*> found;
    for (QAbstractButton* button : controls_.findChildren<QAbstractButton*>())
        if (button->isEnabled() && button->isVisibleTo(&controls_) &&
            accessKey(button->text()) == key)
            found.push_back(button);
    return found;
}

bool MenuAccessKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut)
        return false;
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    const int key = shortcut->key().isEmpty() ? 0 : shortcut->key()[0].toCombined();
    if (key == 0 || !isMenuKey(key))
        return false;
    const std::vector<QAbstractButton*> owners = controlsWithKey(key);
    if (watched == &bar_) {
        // The menu opens only when no control has the key; one control alone is clicked.
        if (owners.size() == 1)
            owners.front()->animateClick();
        return !owners.empty();
    }
    // A control told its key is ambiguous only because a menu has it too acts as if alone.
    if (shortcut->isAmbiguous() && owners.size() == 1 && owners.front() == watched) {
        owners.front()->animateClick();
        return true;
    }
    return false;
}

} // namespace logowerk
