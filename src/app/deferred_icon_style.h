#pragma once
// The application's style: the desktop's own, except that the menu bar's overflow arrows are
// read only when they are first drawn. Qt reads them from files as every menu bar is made,
// and reading a file of unnamed format loads every image-format plugin to ask which one
// reads it: some 5 ms of each start, for arrows a window as wide as its menus never shows.

#include <QProxyStyle>

namespace logowerk {

class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // Wraps a new instance of the style named baseStyleName (QStyle::name()), for example the
    // one the user chose with -style.
    explicit DeferredIconStyle(const QString& baseStyleName) : QProxyStyle(baseStyleName) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

} // namespace logowerk
