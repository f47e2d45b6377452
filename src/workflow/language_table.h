#pragma once
// The texts of the main window's controls in both languages. Applying a column sets the
// captions first, then the tooltips, in the order of the fields below.

#include "workflow/language.h"

#include <string>

namespace logowerk {

struct LanguageColumn {
    // captions
    const char* endeCaption;
    const char* ladeEpaCaption;
    const char* sichEpaCaption;
    const char* ladeBmpCaption;
    const char* saveCheckCaption;
    const char* inversCaption;
    const char* showRasterCaption;
    // tooltips
    const char* farbauswahlTip;
    const char* option1Tip; // each of the 16 palette buttons
    const char* logowerkTip;
    const char* epaToBmpTip;
    const char* ladeEpaTip;
    const char* ladeBmpTip;
    const char* sichEpaTip;
    const char* endeTip;
    const char* infoTip;
    const char* backupTip;
    const char* saveCheckTip;
    const char* inversTip;
    const char* showRasterTip;
    const char* picture2TipPrefix; // followed by the homepage address
};

const LanguageColumn& languageColumn(Language language);

// Texts that are the same in both languages.
inline constexpr const char* WindowCaption = "Logowerk";
inline constexpr const char* AboutMenuCaption = "&About";
inline constexpr const char* EpaToBmpCaption = "EP&AtoBMP";
inline constexpr const char* LogowerkCaption = "&Logowerk";
inline constexpr const char* InfoCaption = "&Info";
inline constexpr const char* BackupCaption = "E&PA Backup";
inline constexpr const char* DeutschTip = "deutsch";
inline constexpr const char* AmericanTip = "english";

// The text of a menu or menu entry beyond the About item, in both languages.
struct MenuText {
    const char* german;
    const char* english;
    // The text for the language, chosen when it is shown.
    const char* in(Language language) const {
        return language == Language::German ? german : english;
    }
};

// The menus' access keys are letters that no control of the window has in either language
// (the controls have A, D, E, G, I, L, M, N, P, R and S), so Alt with one of them always opens
// its menu; an entry's key is its own within its menu.
inline constexpr MenuText EditMenuText{"&Bearbeiten", "Edi&t"};
inline constexpr MenuText UndoText{"&Rückgängig", "&Undo"};
inline constexpr MenuText RedoText{"&Wiederholen", "&Redo"};
inline constexpr MenuText LargeViewMenuText{"&Große Ansicht", "&Large view"};
inline constexpr MenuText ImportPictureText{"Bild &importieren...", "&Import picture..."};
inline constexpr MenuText PastePictureText{"Bild &einfügen", "&Paste picture"};
inline constexpr MenuText BiosMenuText{"BI&OS", "&BIOS"};
inline constexpr MenuText LogoFromBiosText{"&Logo aus BIOS-Datei...", "&Logo from BIOS image..."};
inline constexpr MenuText PutLogoIntoBiosText{"Logo &in BIOS-Datei schreiben...",
                                              "&Put logo into BIOS image..."};
inline constexpr MenuText PutPictureIntoBiosText{"&Bild in BIOS-Datei schreiben...",
                                                 "Put pi&cture into BIOS image..."};

} // namespace logowerk
