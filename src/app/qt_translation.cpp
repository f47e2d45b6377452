/*
 * Switches Qt's own texts by installing or removing one German translator, which is kept once
 * loaded.
 */
#include "app/qt_translation.h"

#include "workflow/main_workflow.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace logowerk {

QtTranslation::QtTranslation() = default;

// The translator takes itself out of the application when it goes.
QtTranslation::~QtTranslation() = default;

void QtTranslation::follow(Language language) {
    const bool german = language == Language::German;
    if (german && !triedLoading_) {
        // Set before loading, so a missing translation is looked for once and not again at each
        // language change.
        triedLoading_ = true;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_de"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            german_ = std::move(translator);
    }
    // Installing twice would queue the translator twice, so an unchanged language stops here.
    if (!german_ || german == installed_)
        return;
    if (german)
        QCoreApplication::installTranslator(german_.get());
    else
        QCoreApplication::removeTranslator(german_.get());
    installed_ = german;
}

} // namespace logowerk
