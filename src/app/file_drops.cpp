/*
 * Turns a drop of local files on a widget into a call with the first one's path. An event filter
 * on the widget answers the drag events and the drop, and the callback runs later from the event
 * loop.
 */
#include "app/file_drops.h"

#include "app/qt_text.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <optional>

namespace logowerk {
namespace {

// The first dropped URL when it names a local file or folder.
std::optional<QString> firstLocalFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty())
        return std::nullopt;
    const QUrl first = data->urls().constFirst();
    if (!first.isLocalFile())
        return std::nullopt;
    return first.toLocalFile();
}

class FileDropFilter : public QObject {
  public:
    // The widget owns the filter, so both go together.
    FileDropFilter(QWidget& widget, std::function<void(const std::string&)> dropped)
        : QObject(&widget), dropped_(std::move(dropped)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The enter and move events both derive from QDropEvent, so one cast serves the two.
            auto* drag = static_cast<QDropEvent*>(event);
            if (firstLocalFile(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const auto path = firstLocalFile(drop->mimeData());
            if (!path) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            const std::string file = fileNameBytes(*path);
            // The path is copied, as the event's data does not last until the timer fires. With
            // this as the context, the call is dropped if the widget is destroyed first.
            QTimer::singleShot(0, this, [this, file] { dropped_(file); });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

  private:
    std::function<void(const std::string&)> dropped_;
};

} // namespace

void acceptFileDrops(QWidget& widget, std::function<void(const std::string& path)> dropped) {
    widget.setAcceptDrops(true);
    widget.installEventFilter(new FileDropFilter(widget, std::move(dropped)));
}

} // namespace logowerk
