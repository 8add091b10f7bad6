#!/usr/bin/env python3
"""Fails when a game header uses an odd name that docs/GLOSSARY.md does not explain.

    scripts/check-glossary.py [ROOT]      (ROOT: the checkout, by default this script's parent)

The game keeps the names its content and callers have always used (pinyin words, misspellings,
numbered twins of a function, records written in capitals without word breaks); the glossary
gives each its plain meaning, so that a reader of a header can look it up. A name in the code of
a header under game/ (comments and strings left out) is odd when
  - a word of it (split at underscores, capitals and digits) is no English word (the system's
    word lists, /usr/share/dict, and the programming words of TECH_WORDS below), or
  - it is a numbered twin: a function whose name without its trailing digits is a function of
    the headers too (`showBody2` beside `showBody`), or
  - it is a record in capitals whose run of letters is no word (`SKILLIT`, `LEVELDATA`), or
  - it starts with a lone capital before its words (`IRemoveIndex`).
The glossary explains a name that it names itself, and an odd word that it names as a word
(`Lave` explains `getLaveBubbleNum`); numbered twins and records in capitals are named one by one.
A name listed twice in the glossary's first column fails too. Prints one line per fault and exits
1 when there is any.
"""

import pathlib
import re
import sys

WORD_LISTS = ["/usr/share/dict/american-english", "/usr/share/dict/british-english"]

# Programming words, units and formats that no English word list holds.
TECH_WORDS = set("""
    api app arg args arm async attr bg bool btn buf cfg char const cpp csv ctor dest dir dt
    dtor enum env exe ext fd fn fps fx gl hud idx impl init int ios jni json jvm len lhs lib
    lifecycle lookup malloc max min msg mutex namespace num nullptr obj ok param params pic pics
    plist png pos ptr px rect ref refs rgb rgba rhs sdk sdl std str struct tmp tsv uint ui url utf
    usr util utils vec vm wav xml xy
    bezier bitmask boolean callback callbacks checkbox config configs dealloc debounce dispatcher
    enqueue fallthrough getter hashable iterator keyframe keyframes lerp metadata multiline
    noexcept nullable offscreen pixels popup prefab quad renderer runtime sandbox setter shader
    singleton subclass timestamp tooltip typedef unicode unregister unschedule unscheduled updater
    viewport widget widgets workaround
    armature armatures analytics umeng mob jpg jpeg mp ogg mixer ttf
    def pre fallback deque bitset undef uintptr flt cstdint cfloat cstddef cmath rapidjson pugixml
    bg lv id dev interstitial
""".split())

KEYWORDS = set("""
    alignas alignof and asm auto bool break case catch char char16_t char32_t class const
    constexpr const_cast continue decltype default delete do double dynamic_cast else enum
    explicit export extern false final float for friend goto if inline int long mutable
    namespace new noexcept not nullptr operator or override private protected public register
    reinterpret_cast return short signed sizeof static static_assert static_cast struct switch
    template this thread_local throw true try typedef typeid typename union unsigned using
    virtual void volatile wchar_t while int8_t int16_t int32_t int64_t uint8_t uint16_t
    uint32_t uint64_t size_t pragma once include define ifdef ifndef endif
""".split())

IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
CALLED = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*\(")
QUALIFIED = re.compile(r"\b(?:std|rapidjson|pugi)::[A-Za-z_][A-Za-z0-9_:]*")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')


def english_words():
    words = set(TECH_WORDS)
    for path in WORD_LISTS:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    word = line.strip().lower()
                    if word.isalpha():
                        words.add(word.removesuffix("'s"))
        except OSError:
            pass
    return words


def split_words(name):
    """`getLaveBubbleNum` -> get, lave, bubble, num; `SKILL_NUM_` -> skill, num."""
    words = []
    for part in re.split(r"[_0-9]+", name):
        words += re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+", part)
    return [w.lower() for w in words if w]


def plain_word(word, english):
    if word in english:
        return True
    # Plurals, tenses and doers of a word the lists hold in its plain form.
    return any(word.endswith(suffix) and len(word) - len(suffix) >= 3 and
               word[: -len(suffix)] in english
               for suffix in ("s", "es", "ed", "ing", "er", "ers", "d"))


def known_word(word, english):
    """An English word, or English words run together (`picpath`, `initgold`), each of three
    letters or more, or a programming word."""
    if len(word) <= 2:
        return True
    whole = [False] * (len(word) + 1)  # whole[i]: word[:i] splits into known words
    whole[0] = True
    for end in range(1, len(word) + 1):
        whole[end] = any(whole[start] and (end - start >= 3 or word[start:end] in TECH_WORDS) and
                         plain_word(word[start:end], english) for start in range(end))
    return whole[-1]


def code_lines(text):
    """The header's lines with comments, strings and preprocessor lines blanked, line numbers
    kept."""
    text = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)
    text = STRING.sub('""', text)
    return ["" if line.lstrip().startswith("#") else QUALIFIED.sub("", line)
            for line in text.split("\n")]


def glossary_terms(glossary):
    """The names and the words the glossary gives, and the first-column names listed twice."""
    names, words, twice = set(), set(), []
    seen = set()
    for line in glossary.splitlines():
        if not line.startswith("|") or line.startswith("|---"):
            continue
        first = line.split("|")[1]
        for name in re.findall(r"`([^`]+)`", first) + re.findall(r"[A-Za-z_][A-Za-z0-9_]*",
                                                                    first):
            names.add(name)
        for name in re.findall(r"`([^`]+)`", first):
            if name in seen:
                twice.append(name)
            seen.add(name)
    for name in re.findall(r"[A-Za-z_][A-Za-z0-9_]*", glossary):
        names.add(name)
        words.update(split_words(name))
    return names, words, twice


def check(root):
    english = english_words()
    glossary = (root / "docs" / "GLOSSARY.md").read_text(encoding="utf-8")
    names, words, twice = glossary_terms(glossary)
    faults = [f"docs/GLOSSARY.md: `{name}` is listed twice" for name in sorted(set(twice))]

    headers = sorted(p for p in (root / "game").rglob("*.h") if p.is_file())
    uses = []  # (file, line, name)
    functions = set()
    for path in headers:
        lines = code_lines(path.read_text(encoding="utf-8", errors="replace"))
        for number, line in enumerate(lines, 1):
            functions.update(CALLED.findall(line))
            for name in IDENTIFIER.findall(line):
                if name not in KEYWORDS and not name.startswith(("b2", "k", "BUBBLE_")):
                    uses.append((path.relative_to(root), number, name))

    reported = set()
    for source, number, name in uses:
        if name in reported or name in names:
            continue
        why = None
        stem = name.rstrip("0123456789")
        if stem != name and name in functions and stem in functions:
            why = f"a numbered twin of {stem}"
        elif name.isupper() and "_" not in name and len(name) > 4 and name.lower() not in english:
            why = "a record in capitals without word breaks"
        elif re.match(r"[A-Z](?=[A-Z][a-z])", name):
            why = f"a lone capital {name[0]} before the words"
        else:
            odd = [w for w in split_words(name) if not known_word(w, english | words)]
            if odd:
                why = "no English word: " + ", ".join(odd)
        if why:
            reported.add(name)
            faults.append(f"{source}:{number}: {name}: not in docs/GLOSSARY.md ({why})")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root.resolve())
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-glossary: {len(faults)} name(s) that docs/GLOSSARY.md does not explain",
              file=sys.stderr)
        return 1
    print("check-glossary: every odd name of the game's headers is in the glossary")
    return 0


if __name__ == "__main__":
    sys.exit(main())
