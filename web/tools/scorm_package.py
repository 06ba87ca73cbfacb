#!/usr/bin/env python3
"""Writes the exercise as a SCORM 1.2 content package for learning systems (Moodle and the like).

    scorm_package.py ONE_FILE_EDITION REPORT_SCRIPT OUTPUT_ZIP

The package holds the one-file edition as its launch file, with the report script loaded before the
page's own scripts, the report script itself, and imsmanifest.xml: one organisation with one item, and
one SCO resource that lists every file. The title is the page's own. The zip is reproducible: entries in
name order, fixed times and modes. It is written beside OUTPUT_ZIP and put in place only once complete.
"""
import html
import os
import re
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape, quoteattr

LAUNCH = 'xray-spectra.html'
REPORT = 'report.js'
ZIP_TIME = (1980, 1, 1, 0, 0, 0)

MANIFEST = '''<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="xray-spectra" version="1.0"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="xray-spectra-organization">
    <organization identifier="xray-spectra-organization">
      <title>{title}</title>
      <item identifier="xray-spectra-item" identifierref="xray-spectra-sco" isvisible="true">
        <title>{title}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="xray-spectra-sco" type="webcontent" adlcp:scormtype="sco" href={launch}>
{files}
    </resource>
  </resources>
</manifest>
'''


def fail(message):
    print(f'scorm_package: {message}', file=sys.stderr)
    sys.exit(1)


def launch_page(edition):
    """The one-file edition with the report script loaded before its first script."""
    at = edition.find('<script')
    if at < 0:
        fail('the one-file edition has no script')
    return edition[:at] + f'<script src="{REPORT}"></script>\n' + edition[at:]


def manifest(title, files):
    listed = '\n'.join(f'      <file href={quoteattr(name)}/>' for name in files)
    return MANIFEST.format(title=escape(title), launch=quoteattr(LAUNCH), files=listed)


def main():
    if len(sys.argv) != 4:
        fail('usage: scorm_package.py ONE_FILE_EDITION REPORT_SCRIPT OUTPUT_ZIP')
    edition_path, report_path, output = sys.argv[1:]
    try:
        with open(edition_path, encoding='utf-8') as f:
            edition = f.read()
        with open(report_path, encoding='utf-8') as f:
            report = f.read()
    except (OSError, UnicodeDecodeError) as error:
        fail(str(error))
    found = re.search(r'<title>(.*?)</title>', edition, re.S)
    if not found:
        fail('the one-file edition has no title')
    title = html.unescape(found.group(1)).strip()

    contents = {LAUNCH: launch_page(edition), REPORT: report}
    contents['imsmanifest.xml'] = manifest(title, sorted(contents))

    folder = os.path.dirname(os.path.abspath(output))
    try:
        handle, temporary = tempfile.mkstemp(prefix='.scorm-', suffix='.zip', dir=folder)
    except OSError as error:
        fail(f'{output}: {error}')
    try:
        with os.fdopen(handle, 'wb') as f:
            with zipfile.ZipFile(f, 'w') as archive:
                for name in sorted(contents):
                    info = zipfile.ZipInfo(name, date_time=ZIP_TIME)
                    info.compress_type = zipfile.ZIP_DEFLATED
                    info.external_attr = 0o100644 << 16
                    info.create_system = 3  # Unix, so the mode counts
                    archive.writestr(info, contents[name].encode('utf-8'))
            f.flush()
            os.fsync(f.fileno())
        os.chmod(temporary, 0o644)
        os.replace(temporary, output)
    except OSError as error:
        os.unlink(temporary)
        fail(f'{output}: {error}')
    # The size an instructor meets at the upload, printed by every build (the documentation quotes none).
    print(f'{os.path.basename(output)}: {os.path.getsize(output):,} bytes')


if __name__ == '__main__':
    main()
