"""Level files of Fruvelle: the tables they refer to, the editor's text layout, cell strings.

A level file is "Data/level/lv<N>" or "Data/level/lv<N>_1" (assets/Data/level/lv<N>[_1].txt).
Files written here look exactly like the ones the level editor saves: the same member order,
no indentation, CR LF line breaks after brackets, braces and commas, one board row per line.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA_DIR = os.path.join(ROOT, "assets", "Data")
LEVEL_DIR = os.path.join(DATA_DIR, "level")

LEVEL_COUNT = 637
VARIANT_LEVELS = 100  # levels 1..100 also have lv<N>_1, the file the game reads for them

CRLF = "\r\n"

# Member order of a level file as the editor writes it ("isOpenGuide", which the editor never
# writes, stands right after "name": that is where the game reads it).
ROOT_ORDER = ["name", "isOpenGuide", "Objective", "levelMasteryScore1", "levelMasteryScore2",
              "levelMasteryScore3", "iPandaScore", "gemSpawnChance", "board"]
OBJECTIVE_ORDER = ["levelTpye", "imove", "target", "targetPeople", "RemainMoveChangeSkill"]
BOARD_ORDER = ["visibleSize", "ice", "transfer", "sub", "barrier", "obj", "top"]
LAYERS = ["ice", "transfer", "sub", "barrier", "obj", "top"]
REMAIN_MOVE_CHANGE_SKILL = {"C_5_SKILL": 80, "V_SKILL": 120, "H_SKILL": 150}
PANDA_SCORE = 50000

ANIMALS = ["cow", "dog", "elephant", "leopard", "penguin", "hippo", "eagle", "crocodile", "owl",
           "sloth"]

COLOURS = ["A", "B", "C", "D", "E", "F"]


# ---------------------------------------------------------------------------------------------
# Tables

def parse_table_text(text):
    """{row key: {column: value}} of a table text, read the way the game reads it."""
    lines = text.split("\n")
    if len(lines) < 2:
        return {}
    header = lines[1].split(",")
    columns = header[1:len(header) - 1]
    rows = {}
    for line in lines[2:]:
        cells = line.split(",")
        values = cells[1:len(cells) - 1]
        rows[cells[0]] = dict(zip(columns, values))
    return rows


def load_tables(data_dir=DATA_DIR):
    names = ["GameObj", "GameTop", "GameBarrier", "Ice", "GameSub", "GameTransfer", "skill",
             "Level1_1", "Level2_1"]
    tables = {}
    for name in names:
        with open(os.path.join(data_dir, name + ".txt"), encoding="utf-8") as f:
            tables[name] = parse_table_text(f.read())
    return tables


def refill_queues(tables, name):
    """The scripted refill queues of level 1 or 2 ("Level1_1", "Level2_1"): column -> keys."""
    rows = tables[name]
    queues = []
    k = 1
    while str(k) in rows:
        queues.append(rows[str(k)]["col"].split("|") if rows[str(k)]["col"] else [])
        k += 1
    return queues


# ---------------------------------------------------------------------------------------------
# Cell strings

def fields(cell):
    """The fields of a cell string ("A#@#0#@#" -> ["A", "@", "0", "@"])."""
    parts = str(cell).split("#")
    return parts[:-1] if parts and parts[-1] == "" else parts


def sub_cell(kind):
    return "%s#@#0#@#" % kind


# ---------------------------------------------------------------------------------------------
# The editor's text layout

def _compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=True)


def serialize(doc):
    """The text of a level document, laid out as the level editor writes it.

    The document is written compactly with every layer row first turned into a string of its
    own; the text is then rewritten: backslashes go, the quotes around each row go, and a line
    break follows every bracket, brace and comma, except after a string value or a row cell,
    before a comma that follows a closing bracket, and between an opening bracket and a row cell.
    """
    board = doc["board"]
    flat_board = {}
    for key, value in board.items():
        flat_board[key] = [_compact(row) for row in value] if key in LAYERS else value
    flat = dict(doc)
    flat["board"] = flat_board
    text = _compact(flat)
    text = text.replace("\\", "")
    text = text.replace('"[', "[")
    text = text.replace(']"', "]")
    for ch in "[],}{":
        text = text.replace(ch, ch + CRLF)
    text = text.replace('",' + CRLF, '",')
    text = text.replace("]" + CRLF + ",", "],")
    text = text.replace("[" + CRLF + '"', '["')
    return text


def level_path(level, variant, level_dir=LEVEL_DIR):
    return os.path.join(level_dir, "lv%d%s.txt" % (level, "_1" if variant else ""))


def expected_files():
    """(level, variant) of every level file the game reads or may read."""
    out = []
    for level in range(1, LEVEL_COUNT + 1):
        out.append((level, False))
        if level <= VARIANT_LEVELS:
            out.append((level, True))
    return out


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8")


def ordered_pairs_hook(pairs):
    """Keeps the member order and repeated members of a JSON object visible to the checker."""
    obj = dict(pairs)
    obj["__order__"] = [k for k, _ in pairs]
    return obj


def strip_order(value):
    if isinstance(value, dict):
        return {k: strip_order(v) for k, v in value.items() if k != "__order__"}
    if isinstance(value, list):
        return [strip_order(v) for v in value]
    return value
