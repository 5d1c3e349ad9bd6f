"""The links of shipped Markdown pages to other shipped files."""
import os
import re

LINK = re.compile(r"\]\(([^)\s]+)\)")


def broken_links(root, pages):
    """The links ("page: target") of the pages (paths under root) to files that are not under root:
    links to web addresses and to anchors of the same page are left out, an anchor is cut off."""
    broken = []
    for page in pages:
        with open(os.path.join(root, page), encoding="utf-8") as f:
            text = f.read()
        for target in LINK.findall(text):
            if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                continue
            path = os.path.normpath(os.path.join(root, os.path.dirname(page), target.split("#")[0]))
            if not os.path.isfile(path):
                broken.append(f"{page}: {target}")
    return sorted(broken)
