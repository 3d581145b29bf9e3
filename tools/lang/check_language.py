#!/usr/bin/env python3
"""Checks the text table assets/Data/Language.txt.

Usage: check_language.py [LANGUAGE_FILE] [--data-dir DIR]

Prints one line per problem and exits 1 when there is any, 0 otherwise.

What is checked:
- table format: UTF-8 without BOM, line feeds only, no final line feed, the exact header,
  every row ending with a comma, exactly seven values per row (an ASCII comma inside a value
  shows up as an extra cell), unique non-empty keys, no empty values, no stray whitespace;
- marks: "<BR>" and "|" only where the text goes through the label setter, "BR" only in the
  "Level_Type_" texts, "%s" only where a number is filled in;
- every key the game asks for: the fixed list below, plus the keys named by the other tables
  of the data folder when they exist ("levelSelect" types, "GameGuide" explanations,
  "BuyDaoJuGoogle"/"BuyDaojuChina" names and descriptions, "Challenge" ids, tutorial texts);
- a challenge task ("achallenge<id>") that names a number names the target of its "Challenge"
  row ("number"), so the text and the progress bar agree.
"""

import json
import os
import re
import sys

COLUMNS = ["Simplified_Chinese", "English", "Traditional_Chinese", "Korean", "French",
           "Japanese", "German"]
HEADER = "key," + ",".join(COLUMNS) + ","

# Level types that always need a goal text, whatever "levelSelect" holds today.
LEVEL_TYPES = list(range(1, 11))


def _numbered(prefix, numbers):
    return [prefix + str(n) for n in numbers]


REQUIRED_KEYS = (
    # loading and title
    ["LOADINGTEXT"] + _numbered("LOADINGTEXT", range(1, 6)) + ["Common_Start", "Setting_Connect"]
    # level and HUD
    + ["Level_Interface_Level", "Game_Interface_Moves", "Win_InterFace_Next", "WINPANEL_youwin"]
    + _numbered("SKILLREMARK", range(0, 6))
    + ["PLAY_UNLOCK", "PANDASKILLREMARK", "Hint_Title", "Hint_OK"]
    # level panels
    + _numbered("Level_Type_", LEVEL_TYPES)
    + ["UNLOOK_BTN", "Fail_InterFace_Restart", "FREE_BOOSTER_TEXT", "LOSE_SHOW_TEXT",
       "Game_Interface_Pause", "Setting_Music", "Setting_Sound", "Game_Interface_Reset",
       "Game_Interface_Quit", "ExitUIRemark2", "text_Resume", "ExitTitle", "ExitUIRemark1",
       "ExitUIConBtn", "ExitUISureBtn", "GameQuit_title", "GameQuit_Center", "GameQuit_Quit",
       "GameQuit_keep", "CELEBRATION", "Win_InterFace_HighScore", "Win_InterFace_Score",
       "Win_InterFace_Share"]
    # map
    + _numbered("SkillOpenRemark", range(1, 6))
    # shop
    + ["Gold_Less", "FreeDropsUITitle", "FreeDropsUIBtn", "BUY_MOVE_Lose2Text1", "BUY_MOVE_TEXT",
       "BUY_MOVE_TEXT_Only1", "BUY_MOVE_TEXT_Only2", "BUY_MOVE_TEXT_FreeMoves", "SKILLBUYTITLE"]
    + _numbered("SKILLBUYREMARK", [1, 2, 3, 4, 5, 9, 10, 11])
    + ["LoveSale_Title", "LoveSale_Title2", "LoveSale_Title3", "BuyGold_title",
       "BuyGold_FreeSRemark", "Game_freeText"]
    + _numbered("BuyGold_Title", range(11, 15))
    + ["ADS_FREE", "BuyLives_Title", "BuyLives_Title2"]
    # meta
    + ["Sign", "Sign_In"] + _numbered("Sign_Day", range(1, 8))
    + _numbered("Lottery_title", range(1, 4)) + ["Lottery_Free", "Lottery_Stop"]
    + ["Challenge_Title", "Challenge_objtitle", "Challenge_Claim", "Challenge_Skip"]
    + _numbered("challenge", range(1, 21)) + _numbered("achallenge", range(1, 21))
    + ["AwardCatalogue_Title", "AwardCatalogue_Introduce"]
    + ["Setting_Set", "Setting_SaveText", "Setting_LoadText", "Setting_PlayText",
       "Setting_SupportText", "Setting_LanguageText", "Setting_PrpText", "Setting_TosText",
       "Setting_pushText", "Language_Title"]
    + ["Help_title"] + _numbered("Help_ExplainText", range(1, 12)) + ["Help_NextText"]
    + ["PrivacyPolicy_title", "PrivacyPolicy_ok", "TermsOfService_title", "TermsOfService_ok"]
    + ["Notice_Title", "Notice_OkText", "Notice_Explain1", "Notice_Explain2", "ADS_LODING"]
    + ["Login_GooglePlay", "text_ACHIEVEMENT", "text_LEADERBOARD"]
    + ["LivesSelect", "LivesSendBtn", "LivesAskBtn", "MessageText", "ConnectRemark"]
    + ["RateUs_Title", "RateUs_Title1", "RateUs_RATEtext"]
    + _numbered("BeibaiName", [1, 2, 3, 4, 5, 9, 10, 11, 12, 13])
    + _numbered("BeibaiRemark", [1, 2, 3, 4, 5, 9, 10, 11, 12, 13])
)

# Texts that some reader shows straight from the table, without turning "|" into a comma or
# "<BR>" into a line break.
RAW_KEYS = {"Level_Interface_Level", "PLAY_UNLOCK", "Gold_Less", "MessageText"}
RAW_PREFIXES = ("Level_Type_", "BeibaiName", "BeibaiRemark")

KEY_RE = re.compile(r"^[A-Za-z0-9_]+$")
LEVEL_TYPE_RE = re.compile(r"^Level_Type_(\d+)$")


def is_raw(key):
    return key in RAW_KEYS or key.startswith(RAW_PREFIXES)


def level_type_fills_number(t):
    """Both panels put "iNumber" in place of "%s" for these level types."""
    return t < 6 or t in (7, 9)


def read_table(path):
    """Reads a data table; returns (header cells, {key: {column: value}}) or raises ValueError."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    lines = text.split("\n")
    if len(lines) < 2:
        raise ValueError("no header line")
    header = lines[1].rstrip("\r").split(",")[1:-1]
    rows = {}
    for line in lines[2:]:
        cells = line.rstrip("\r").split(",")[:-1]
        if not cells or cells[0] == "":
            continue
        rows[cells[0]] = dict(zip(header, cells[1:]))
    return header, rows


def keys_from_other_tables(data_dir, problems):
    """Language keys named by the other tables of the data folder (those that exist)."""
    keys = []

    def table(name):
        path = os.path.join(data_dir, name + ".txt")
        if not os.path.exists(path):
            return None
        try:
            return read_table(path)[1]
        except (OSError, ValueError, UnicodeDecodeError) as e:
            problems.append("%s: cannot read: %s" % (path, e))
            return None

    rows = table("levelSelect")
    if rows is not None:
        for row in rows.values():
            t = row.get("type", "").strip()
            if t.isdigit():
                keys.append("Level_Type_" + str(int(t)))
    rows = table("GameGuide")
    if rows is not None:
        for row in rows.values():
            keys += [k for k in row.get("Explain", "").split("|") if k]
    for name in ("BuyDaoJuGoogle", "BuyDaojuChina"):
        rows = table(name)
        if rows is not None:
            for row in rows.values():
                keys += [row[c] for c in ("bname", "intro") if row.get(c)]
    rows = table("Challenge")
    if rows is not None:
        for row_key in rows:
            keys += ["challenge" + row_key, "achallenge" + row_key]
    guide_dir = os.path.join(data_dir, "guide")
    if os.path.isdir(guide_dir):
        for name in sorted(os.listdir(guide_dir)):
            path = os.path.join(guide_dir, name)
            try:
                with open(path, encoding="utf-8") as f:
                    steps = json.load(f).get("guideList", {})
                for step in steps.values():
                    if isinstance(step, dict) and step.get("sText"):
                        keys.append(step["sText"])
            except (OSError, ValueError, AttributeError) as e:
                problems.append("%s: cannot read: %s" % (path, e))
    return keys


def check_challenge_numbers(path, data_dir, texts, problems):
    """Numbers in "achallenge<id>" texts must include the row's target count."""
    table_path = os.path.join(data_dir, "Challenge.txt")
    if not os.path.exists(table_path):
        return
    try:
        rows = read_table(table_path)[1]
    except (OSError, ValueError, UnicodeDecodeError):
        return  # reported by keys_from_other_tables
    for row_key, row in rows.items():
        number = row.get("number", "").strip()
        for column, value in texts.get("achallenge" + row_key, {}).items():
            numbers = re.findall(r"\d+", value)
            if numbers and number not in numbers:
                problems.append("%s: achallenge%s [%s]: names %s but the target is %s"
                                % (path, row_key, column, "/".join(numbers), number))


def check_value(key, column, value, where, problems):
    def bad(msg):
        problems.append("%s: %s [%s]: %s" % (where, key, column, msg))

    if value == "":
        bad("empty text")
        return
    if value != value.strip():
        bad("leading or trailing whitespace")
    if any(ord(c) < 32 or ord(c) == 127 for c in value):
        bad("control character (tab, CR, ...)")
    if '"' in value:
        bad("double quote (values are not quoted; write the text without it)")
    m = LEVEL_TYPE_RE.match(key)
    if m:
        if "<BR>" in value:
            bad('"<BR>" in a level-type text (write "BR")')
        if "|" in value:
            bad('"|" in a level-type text (shown as it is)')
    else:
        if "BR" in value.replace("<BR>", ""):
            bad('"BR" outside a level-type text (write "<BR>")')
        if is_raw(key) and ("<BR>" in value or "|" in value):
            bad('"<BR>" or "|" in a text that is shown as it is')
    count = value.count("%s")
    if "%" in value.replace("%s", ""):
        bad('stray "%"')
    if key == "Level_Interface_Level":
        if count != 1:
            bad('needs exactly one "%s" (the level number)')
    elif m:
        t = int(m.group(1))
        if count and not level_type_fills_number(t):
            bad('"%%s" is not filled in for level type %d (on both panels)' % t)
        if count > 1:
            bad('more than one "%s"')
    elif count:
        bad('"%s" in a text that gets no number')


def check(path, data_dir=None):
    """Returns the list of problems of the language file at path."""
    problems = []
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        return ["%s: cannot read: %s" % (path, e)]
    if raw.startswith(b"\xef\xbb\xbf"):
        problems.append("%s: starts with a byte-order mark" % path)
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return problems + ["%s: not UTF-8: %s" % (path, e)]
    if text.endswith("\n"):
        problems.append("%s: ends with a line feed (makes an empty row)" % path)
    if "\r" in text:
        problems.append("%s: holds carriage returns (use line feeds only)" % path)
    lines = text.split("\n")
    if len(lines) < 2:
        return problems + ["%s: no header line" % path]
    if lines[1] != HEADER:
        problems.append("%s:2: header must be exactly %s" % (path, HEADER))
    seen = {}
    texts = {}
    for number, line in enumerate(lines[2:], start=3):
        where = "%s:%d" % (path, number)
        if line == "":
            problems.append("%s: empty line" % where)
            continue
        if not line.endswith(","):
            problems.append("%s: row does not end with a comma" % where)
        cells = line.split(",")
        if line.endswith(","):
            cells = cells[:-1]
        key = cells[0]
        if not KEY_RE.match(key):
            problems.append("%s: bad key %r" % (where, key))
        if key in seen:
            problems.append("%s: key %s repeats line %d" % (where, key, seen[key]))
        else:
            seen[key] = number
        values = cells[1:]
        if len(values) != len(COLUMNS):
            problems.append("%s: %s has %d values, not %d (an ASCII comma inside a value?)"
                            % (where, key, len(values), len(COLUMNS)))
            continue
        texts[key] = dict(zip(COLUMNS, values))
        for column, value in zip(COLUMNS, values):
            check_value(key, column, value, where, problems)
    if data_dir is None:
        data_dir = os.path.dirname(os.path.abspath(path))
    required = list(REQUIRED_KEYS) + keys_from_other_tables(data_dir, problems)
    missing = []
    for key in required:
        if key not in seen and key not in missing:
            missing.append(key)
    for key in missing:
        problems.append("%s: missing key %s" % (path, key))
    check_challenge_numbers(path, data_dir, texts, problems)
    return problems


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = os.path.join(root, "assets", "Data", "Language.txt")
    data_dir = None
    args = list(argv)
    while args:
        arg = args.pop(0)
        if arg == "--data-dir" and args:
            data_dir = args.pop(0)
        elif arg.startswith("-"):
            print("usage: check_language.py [LANGUAGE_FILE] [--data-dir DIR]")
            return 2
        else:
            path = arg
    problems = check(path, data_dir)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
