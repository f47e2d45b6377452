#pragma once
// Qt's own texts (the file dialogs' labels, the Yes and No buttons) in the window's language.
// Qt's German translation is read when German is first chosen, not at start-up, and is taken
// out again while English is chosen.

#include <QTranslator>
#include <memory>

namespace logowerk {

enum class Language;

class QtTranslation {
  public:
    QtTranslation();
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // Puts Qt's texts into language from now on. Where Qt's translation is not installed,
    // they stay English.
    void follow(Language language);

  private:
    std::unique_ptr<QTranslator> german_;
    bool triedLoading_ = false;
    bool installed_ = false;
};

} // namespace logowerk
