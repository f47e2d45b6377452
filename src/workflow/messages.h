#pragma once
// Every message-box text and file-dialog filter of the main window, in both languages.

#include "awbm/awbm_format.h"
#include "io/file_io.h"
#include "workflow/ports.h"

#include <cstdint>
#include <string>

namespace logowerk {

enum class Language;

// Title of every box that has none of its own.
inline constexpr const char* MessageTitle = "Logowerk";

// "(*.epa)|*.epa|" and "(*.bmp)|*.bmp|", each followed by the all-files entry.
std::string epaFileFilter(Language language);
std::string bmpFileFilter(Language language);
// "(*.awbm)|*.awbm|" and the all-files entry, for saving an AWBM picture.
std::string awbmFileFilter(Language language);
// The entry that closes every file dialog's filter: "all Files (*.*)|*.*|" and its German.
std::string allFilesFilterEntry(Language language);

// What a file dialog the program added asks for; the specified ones keep the toolkit's title.
enum class FileDialogPurpose { ChooseBiosImage, SaveNewBiosImage, ChoosePicture, SaveAwbmPicture };
// That dialog's title: "Choose the BIOS image", "Save the new BIOS image as", ...
std::string fileDialogTitle(Language language, FileDialogPurpose purpose);

// "Falsche Dateigroesse - N bytes" / "Wrong Filesize - N bytes".
std::string wrongSizeTitle(Language language, std::uintmax_t size);
// The EPA size rule in one line; the bitmap rules in five lines joined by CR LF.
std::string epaSizeText(Language language);
std::string bmpSizeText(Language language);

// The save question's text with the name inserted as it is.
std::string saveQuestionText(Language language, const std::string& name);

// Why a file operation failed, in a short sentence.
std::string failureReason(Language language, const io::IoError& error);

// Error texts that name the file and say why.
std::string saveFailedText(Language language, const std::string& path, const io::IoError& error);
std::string bitmapWriteFailedText(Language language, const std::string& path,
                                  const io::IoError& error);
std::string readFailedText(Language language, const std::string& path, const io::IoError& error);
std::string pictureFailedText(Language language, const std::string& path);
// The information that an opened file got no backup copy.
std::string backupFailedText(Language language, const std::string& path, const io::IoError& error);

// Why a file that begins with "AWBM" is not a picture the program can show, in one sentence
// with the numbers of the fault.
std::string awbmFaultText(Language language, const awbm::Fault& fault);

// The information that a file opened as a logo is an AWBM picture, shown in the large view.
std::string awbmPictureText(Language language, int width, int height);

// "Registration-Error !" followed by the entry's suffix; the same in both languages.
std::string registrationErrorText(AssociationStep step);

} // namespace logowerk
