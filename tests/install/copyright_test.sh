#!/usr/bin/env bash
# The Debian copyright file given as $1 read strictly as the machine-readable format 1.0 by
# python3-debian's own parser (in the system's Python, where Debian installs it): every
# licence named has its text, and the whole project is under GPL-3.0-or-later; LICENSE ($2) is
# the GPL's version 3 unchanged, as Debian ships it.
# Usage: copyright_test.sh COPYRIGHT LICENSE
set -uo pipefail
copyright=$1 license=$2

/usr/bin/python3 - "$copyright" <<'PYTHON' || exit 1
import sys
from debian import copyright as dep5

with open(sys.argv[1], encoding="utf-8") as text:
    try:
        parsed = dep5.Copyright(text, strict=True)
    except Exception as error:  # every parse error is a failure of the file
        sys.exit(f"FAIL: not a machine-readable copyright file: {error}")
failures = []
header = parsed.header
if header.format != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    failures.append(f"Format is {header.format!r}")
if not header.upstream_name or not header.upstream_contact:
    failures.append("Upstream-Name or Upstream-Contact is missing")
texts = {p.license.synopsis for p in parsed.all_license_paragraphs() if p.license.text.strip()}
for files in parsed.all_files_paragraphs():
    if not files.copyright:
        failures.append(f"Files {files.files} has no Copyright")
    if not files.license.text.strip() and files.license.synopsis not in texts:
        failures.append(f"the licence {files.license.synopsis} of {files.files} has no text")
whole = parsed.find_files_paragraph("src/cli/main.cpp")
if whole is None or whole.license.synopsis != "GPL-3+":
    failures.append("the program's sources are not under GPL-3+")
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
PYTHON

if [[ -f /usr/share/common-licenses/GPL-3 ]] && ! cmp -s "$license" /usr/share/common-licenses/GPL-3; then
    echo "FAIL: $license is not the text of the GPL version 3"
    exit 1
fi
echo "copyright file and LICENSE as expected"
