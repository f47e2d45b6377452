#pragma once
// Files dropped on a window: the one place that tells a drop of files from any other drag.

#include <QObject>
#include <functional>
#include <string>

class QWidget;

namespace logowerk {

// Makes widget take drops of files. Of several files only the first counts; it goes to
// dropped once the drop itself has finished, so that the dialogs it may open do not hold up
// the program the files came from. Drags of anything but local files are refused.
void acceptFileDrops(QWidget& widget, std::function<void(const std::string& path)> dropped);

} // namespace logowerk
