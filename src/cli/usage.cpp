#include "cli/usage.h"

#ifndef LOGOWERK_VERSION_TEXT
#error "LOGOWERK_VERSION_TEXT comes from the build"
#endif

namespace logowerk::cli {

const std::string& usageText() {
    static const std::string text = R"(Usage: logowerk-cli COMMAND [OPTIONS] OPERANDS...
Converts, renders and inspects EPA boot logos of Award BIOS 4.51PG PCs and puts
them into BIOS images.
Tall logos are 136 x 126 pixels (EPA 2367 bytes, bitmap 2582 bytes), short ones
136 x 84 (EPA 1602 bytes, bitmap 1742 bytes); inputs are recognised by their size.

Commands:
  bmp2epa [--negative] INPUT OUTPUT
  bmp2epa [--negative] --output-dir DIR INPUT...
      Converts a 1-bit bitmap into a logo with every cell white on black.
      --negative            swap black and white
  epa2bmp INPUT OUTPUT
  epa2bmp --output-dir DIR INPUT...
      Converts a logo into a 1-bit bitmap of the same height.
  render [--grid] [--scale N] [--gap RRGGBB] INPUT OUTPUT
  render --post [--bios 4.51PG|6.0|6.00PG] [--scale N] INPUT OUTPUT
  render [OPTIONS] --output-dir DIR INPUT...
      Writes the picture of the logo as a PNG file; an AWBM picture in its own
      colours.
      --grid                one-pixel gaps between the cells (154 x 136 or 154 x 91)
      --scale N             each pixel as an N x N block, N from 1 to 16 (default 1)
      --gap RRGGBB          colour of the gaps (default F0F0F0)
      --post                the screen as the board shows the logo at power-on: an
                            EPA logo on the 640 x 350 text screen from column 60
                            (63 on 6.00PG boards), an AWBM picture on the 640 x 480
                            screen; INPUT may also be a BIOS image, drawn as its
                            own board shows its logo or full-screen picture
      --bios VERSION        with --post, the BIOS of the board a logo on its own is
                            drawn for: 4.51PG (default), 6.0 or 6.00PG
  info INPUT
      Prints the height, the header bytes, the colour of every cell and whether the
      trailer is the standard one; of an AWBM picture its size, colours and palette;
      of a BIOS image its generation, layout, sums and slots.
  import [OPTIONS] PICTURE OUTPUT
      Makes a logo (OUTPUT ending in .epa) or a 1-bit bitmap (.bmp) out of any
      picture (PNG, JPEG, GIF, BMP, ...). Each cell of a logo takes the
      foreground, background and pattern that look closest to the picture; in a
      bitmap the light pixels become the foreground.
      --short               136 x 84 instead of 136 x 126
      --fit contain|cover|stretch
                            keep the whole picture (default), fill the frame and
                            crop, or scale width and height independently
      --dither              error diffusion: shades mixed from neighbouring pixels
      --black-background    a logo's foreground colours over black, the pattern
                            by luminance as --threshold or --dither set it
      --threshold N         foreground from luminance N on, 0 to 255 (default
                            128); a logo gets a black background with it
      --invert              dark pixels become the foreground (likewise)
      --mono                every cell white on black (.epa only)
      --awbm                an AWBM picture instead (any OUTPUT name), its palette
                            chosen for the picture; with --fit and --dither only
      --colors 16|256       the AWBM picture's colours (default 16)
      --size WxH            the AWBM picture's size, 1 to 1024 each (default 136x84)
      --full-screen         the AWBM picture for the full-screen slot: 640 x 480,
                            16 colours, only the entries the board shows as stored
  extract [--list] [--index N | --slot SLOT] BIOS_IMAGE [OUTPUT]
      Writes the EPA logo or AWBM picture found in an Award BIOS image (default
      OUTPUT: the image's name with the extension EPA, or AWBM for a picture).
      --list                list every module of the image, its generation,
                            layout, sums and slots; write nothing
      --index N             write the Nth logo when there are several
      --slot logo|full-screen
                            write the logo of that slot
  insert [--force] [--slot SLOT] BIOS_IMAGE LOGO OUTPUT
      Writes a copy of an Award BIOS image with LOGO (an EPA file or an AWBM
      picture) in its logo slot, or a picture 640 pixels wide in its full-screen
      slot, ready for the board maker's flash program; BIOS_IMAGE stays as it is.
      --slot logo|full-screen
                            the slot LOGO goes into
      --force               an AWBM picture also into a slot that holds none
  thumbnail [--size N] INPUT OUTPUT
      Writes a small PNG picture of a logo or an AWBM picture as the board shows
      it, for file managers: its longer side N pixels, its shape kept.
      --size N              the longer side, 1 to 2048 (default 128)
  --help                    this text
  --version                 the version and the licence

With --output-dir, each INPUT is written into DIR under its own name with the
extension .EPA, .bmp or .png; a file that fails is reported and the others are
still converted. No output is written over an input of the batch, nor twice
over one file, also through links: such an input is reported instead.
Options may stand before, between or after the operands, as --name VALUE or
--name=VALUE; -- ends the options. Outputs are written whole or not at all.
Exit status: 0 success, 1 rejected input or failed reading or writing, 2 usage error.
)";
    return text;
}

const std::string& versionText() {
    static const std::string text = LOGOWERK_VERSION_TEXT;
    return text;
}

} // namespace logowerk::cli
