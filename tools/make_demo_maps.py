#!/usr/bin/env python3
"""Writes the demo tile maps of content/map/ as the Tiled editor saves them, with their tile-set images.

Run from the repository root: python3 tools/make_demo_maps.py. The output is committed; the build only copies it.
Layers drawn under the roles carry a negative "zorder": the layer of roles and objects sits at 0. Every layer
encoding the editor offers (XML, CSV, base64 raw, base64 with zlib or gzip) and both forms of tile set
(inline and an external .tsx) appear among the maps.
"""
import base64
import gzip
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "map")
TILE = 32

# The town tile set, 4 x 2 tiles: 1 grass, 2 path, 3 water, 4 hills, 5 wood floor, 6 flowers, 7 roof, 8 sand.
TOWN_COLOURS = [(88, 160, 72), (196, 168, 112), (64, 120, 200), (70, 110, 90),
                (150, 100, 60), (220, 120, 160), (170, 60, 50), (230, 210, 150)]
# The blocks tile set (external, blocks.tsx), first tile number 9: 9 blocked (no properties), 10 grass, 11 water.
BLOCK_COLOURS = [(200, 30, 30), (40, 200, 40), (40, 80, 220)]
GRASS, PATH, WATER, HILLS, FLOOR, FLOWERS, ROOF, SAND = range(1, 9)
BLOCKED, TALL_GRASS, SHALLOW = 9, 10, 11


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def tile_sheet(path, colours, columns):
    rows = (len(colours) + columns - 1) // columns

    def pixel(x, y):
        index = (y // TILE) * columns + x // TILE
        if index >= len(colours):
            return (0, 0, 0, 0)
        r, g, b = colours[index]
        tx, ty = x % TILE, y % TILE
        shade = 0.8 if tx == 0 or ty == 0 or (tx * 7 + ty * 3) % 11 == 0 else 1.0
        return (int(r * shade), int(g * shade), int(b * shade), 255)

    png(path, columns * TILE, rows * TILE, pixel)


def data(cells, width, encoding):
    flat = [gid for row in cells for gid in row]
    if encoding == "xml":
        return "  <data>\n" + "".join('   <tile gid="%d"/>\n' % g for g in flat) + "  </data>\n"
    if encoding == "csv":
        lines = [",".join(str(g) for g in flat[i:i + width]) for i in range(0, len(flat), width)]
        return '  <data encoding="csv">\n' + ",\n".join(lines) + "\n</data>\n"
    raw = struct.pack("<%dI" % len(flat), *flat)
    if encoding == "base64":
        return '  <data encoding="base64">\n   %s\n  </data>\n' % base64.b64encode(raw).decode()
    if encoding == "zlib":
        return '  <data encoding="base64" compression="zlib">\n   %s\n  </data>\n' % base64.b64encode(
            zlib.compress(raw, 9)).decode()
    if encoding == "gzip":
        return '  <data encoding="base64" compression="gzip">\n   %s\n  </data>\n' % base64.b64encode(
            gzip.compress(raw, 9, mtime=0)).decode()
    raise ValueError(encoding)


def prop(name, value, kind=None):
    typed = ' type="%s"' % kind if kind else ""
    return '   <property name="%s"%s value="%s"/>\n' % (name, typed, value)


def properties(items, indent=" "):
    if not items:
        return ""
    return indent + "<properties>\n" + "".join(prop(*item) for item in items) + indent + "</properties>\n"


class Map:
    def __init__(self, map_id, width, height, props, new_format=True):
        self.map_id, self.width, self.height = map_id, width, height
        self.props = props
        self.new_format = new_format
        self.layers = []
        self.objects = []
        self.next_id = 1

    def grid(self, fill=0):
        return [[fill] * self.width for _ in range(self.height)]

    def layer(self, name, cells, encoding, props=()):
        self.layers.append((name, cells, encoding, list(props)))

    def center(self, column, row):
        """The map-pixel centre (y up) of a tile (row 0 at the top)."""
        return (column * TILE + TILE // 2, self.height * TILE - row * TILE - TILE // 2)

    def obj(self, name, kind, position, props=()):
        self.objects.append((name, str(kind), position, list(props)))

    def write(self, tilesets):
        version = ' version="1.10" tiledversion="1.10.2"' if self.new_format else ' version="1.0" tiledversion="1.1.5"'
        out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
               '<map%s orientation="orthogonal" renderorder="right-down" width="%d" height="%d" tilewidth="%d" '
               'tileheight="%d" infinite="0" nextlayerid="%d" nextobjectid="%d">\n' %
               (version, self.width, self.height, TILE, TILE, len(self.layers) + 2, len(self.objects) + 1),
               properties(self.props), tilesets]
        for index, (name, cells, encoding, props) in enumerate(self.layers):
            out.append(' <layer id="%d" name="%s" width="%d" height="%d">\n' % (index + 1, name, self.width,
                                                                               self.height))
            out.append(properties(props, "  "))
            out.append(data(cells, self.width, encoding))
            out.append(" </layer>\n")
        out.append(' <objectgroup id="%d" name="objects">\n' % (len(self.layers) + 1))
        kind_attr = "class" if self.new_format else "type"
        for number, (name, kind, (x, y), props) in enumerate(self.objects):
            # The file counts y down from the top.
            out.append('  <object id="%d" name="%s" %s="%s" x="%g" y="%g">\n' %
                       (number + 1, name, kind_attr, kind, x, self.height * TILE - y))
            out.append(properties(props, "   ").replace("   <property", "    <property"))
            out.append("   <point/>\n  </object>\n")
        out.append(" </objectgroup>\n</map>\n")
        with open(os.path.join(OUT, "map_%d.tmx" % self.map_id), "w") as f:
            f.write("".join(out))


TOWN_SET = ('<tileset firstgid="1" name="town_tiles" tilewidth="32" tileheight="32" tilecount="8" columns="4">\n'
            '  <image source="town_tiles.png" width="128" height="64"/>\n </tileset>\n')
BLOCKS_SET = ' <tileset firstgid="9" source="blocks.tsx"/>\n'


def write_blocks_tsx():
    with open(os.path.join(OUT, "blocks.tsx"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<tileset version="1.10" tiledversion="1.10.2" name="blocks" tilewidth="32" tileheight="32" '
                'tilecount="3" columns="3">\n'
                ' <image source="blocks.png" width="96" height="32"/>\n'
                ' <tile id="1">\n  <properties>\n   <property name="AreaType" value="grass"/>\n  </properties>\n'
                ' </tile>\n'
                ' <tile id="2">\n  <properties>\n   <property name="AreaType" value="water"/>\n  </properties>\n'
                ' </tile>\n</tileset>\n')


def border(m, cells, value):
    for r in range(m.height):
        for c in range(m.width):
            if r in (0, m.height - 1) or c in (0, m.width - 1):
                cells[r][c] = value


def gate_gap(cells, column, row):
    cells[row][column] = 0


def town():
    m = Map(1000, 40, 30, [("name", "Mossbrook"), ("bgm", "music/bgm_denglu.mp3"), ("level", 0, "int"),
                           ("role_size_ratio", 1, "float"), ("HeroMoveSpeedRatio", 1, "float"),
                           ("bg_color", "40#70#40"), ("battle_bg_center", "20#15"),
                           ("MiniMapRegion", "0#0#1280#960"), ("MiniMapFileName", "minimap_1000.png"),
                           ("magic_size_ratio", "25#5#0.3"),
                           ("center_pos_x", 20, "int"), ("center_pos_y", 15, "int")])
    far = m.grid()
    for r in range(0, 4):
        for c in range(m.width):
            far[r][c] = HILLS
    ground = m.grid(GRASS)
    for c in range(m.width):
        ground[15][c] = PATH
    for r in range(m.height):
        ground[r][20] = PATH
    for r in range(19, 26):
        for c in range(4, 11):
            ground[r][c] = SAND if r in (19, 25) or c in (4, 10) else WATER
    for r in range(4, 9):
        for c in range(4, 10):
            ground[r][c] = FLOOR
    roofs = m.grid()
    for r in range(4, 7):
        for c in range(4, 10):
            roofs[r][c] = ROOF
    flowers = m.grid()
    for c in (14, 16, 24, 26):
        flowers[13][c] = FLOWERS
    blocks = m.grid()
    border(m, blocks, BLOCKED)
    gate_gap(blocks, 39, 15)
    for r in range(4, 9):
        for c in range(4, 10):
            blocks[r][c] = BLOCKED
    blocks[8][6] = 0  # the house door
    for r in range(20, 25):
        for c in range(5, 10):
            blocks[r][c] = BLOCKED if 21 <= r <= 23 and 6 <= c <= 8 else SHALLOW
    for r in range(3, 9):
        for c in range(25, 33):
            blocks[r][c] = TALL_GRASS
    m.layer("far_hills", far, "gzip", [("zorder", -4, "int"), ("farparamx", -0.3, "float"),
                                       ("farparamy", 0, "float")])
    m.layer("ground", ground, "zlib", [("zorder", -3, "int")])
    m.layer("flowers", flowers, "base64", [("zorder", -2, "int")])
    m.layer("roofs", roofs, "base64", [("zorder", 5, "int")])
    m.layer("blocks", blocks, "csv", [("zorder", -1, "int")])
    m.obj("spawn", 0, m.center(20, 16), [("face_to", 0, "int")])
    m.obj("spawn", 1, m.center(36, 15), [("face_to", 1, "int")])
    m.obj("spawn", 2, m.center(6, 10))
    m.obj("npc", 2001, m.center(18, 12), [("Story-4010101", "true", "bool"), ("function_icon", "icon/talk.png")])
    m.obj("npc", 2002, m.center(24, 18), [("face_to", "true", "bool"), ("animation", "idle"),
                                          ("color", "255#230#200")])
    m.obj("npc", 2003, m.center(12, 17), [("NeedServerFlag", "ShowScoutPim"), ("patrol_point", 2, "int"),
                                          ("move_speed_ratio", 0.8, "float")])
    for i in range(3):
        m.obj("coin", 0, (496 + 32 * i, 304))
    m.obj("clouds_effect", 0, (200, 850), [("armature", "map_cloud"), ("speedX", 0.4, "float")])
    m.obj("clouds_effect", 0, (900, 800), [("armature", "map_cloud"), ("speedX", 0.25, "float"),
                                           ("speedY", 0.05, "float")])
    m.obj("thing", "map_tree.idle", (100, 200))
    m.obj("thing", "map_tree.idle", (1150, 180))
    m.obj("effect", "particle/fountain.xml", m.center(20, 11))
    m.obj("trigger", "change_map", m.center(38, 15), [("target_map_id", 10101, "int"), ("spawn", 0, "int"),
                                                      ("armature", "changmap_point")])
    m.obj("trigger", "change_map", m.center(6, 9), [("target_map_id", 1001, "int"), ("spawn", 0, "int"),
                                                    ("armature", "map_gate")])
    m.write(TOWN_SET + BLOCKS_SET)


def house():
    m = Map(1001, 20, 15, [("name", "Elder's house"), ("bgm", "music/bgm_denglu.mp3"), ("level", 0, "int"),
                           ("bg_color", "20#12#8"), ("MiniMapFileName", "minimap_1001.png")], new_format=False)
    ground = m.grid(FLOOR)
    blocks = m.grid()
    border(m, blocks, BLOCKED)
    gate_gap(blocks, 10, 14)
    m.layer("ground", ground, "xml", [("zorder", -2, "int")])
    m.layer("blocks", blocks, "xml", [("zorder", -1, "int")])
    m.obj("spawn", 0, m.center(10, 12), [("face_to", 0, "int")])
    m.obj("npc", 2001, m.center(12, 8), [("Story-4010101", "true", "bool")])
    m.obj("trigger", "change_map", m.center(10, 14), [("target_map_id", 1000, "int"), ("spawn", 2, "int"),
                                                      ("armature", "map_gate")])
    m.write(TOWN_SET + BLOCKS_SET)


def field():
    m = Map(10101, 40, 30, [("name", "Mossy Path"), ("bgm", "music/bgm_denglu.mp3"), ("level", 101, "int"),
                            ("bg_color", "30#50#30"), ("weather", "particle/rain.xml"),
                            ("HeroMoveSpeedRatio", 1.2, "float"), ("MiniMapFileName", "minimap_10101.png")],
            new_format=False)
    ground = m.grid(GRASS)
    for c in range(m.width):
        ground[15][c] = PATH
    stream = m.grid()
    blocks = m.grid()
    border(m, blocks, BLOCKED)
    gate_gap(blocks, 0, 15)
    gate_gap(blocks, 39, 15)
    for r in range(m.height):
        for c in (19, 20):
            stream[r][c] = WATER
            if r not in (14, 15, 16):
                blocks[r][c] = BLOCKED
    overlay = m.grid()
    for c in range(2, 38, 5):
        overlay[10][c] = FLOWERS
    m.layer("ground", ground, "zlib", [("zorder", -4, "int")])
    m.layer("stream", stream, "csv", [("zorder", -3, "int"), ("wave", 1, "int"), ("time", 2, "float"), ("amplitude", 4, "float"),
                                      ("horizontal", 1, "int"), ("vertica", 0, "int")])
    m.layer("overlay", overlay, "zlib", [("zorder", -2, "int"), ("attached", 1, "int")])
    m.layer("blocks", blocks, "csv", [("zorder", -1, "int")])
    m.obj("spawn", 0, m.center(2, 15), [("face_to", 1, "int")])
    m.obj("spawn", 1, m.center(37, 15), [("face_to", 0, "int")])
    m.obj("monster", 1, m.center(10, 10), [("movable", 1, "int")])
    m.obj("monster", 2, m.center(28, 8), [("pre_cutscenes_id", 0, "int")])
    m.obj("monster", 3, m.center(30, 22), [("movable", 0, "int"), ("post_need_story_id", 4010102, "int")])
    m.obj("collection", 101, m.center(9, 21))
    m.obj("collection", 102, m.center(18, 14))
    m.obj("collection", 104, m.center(36, 26))
    m.obj("trigger", "play_cutscenes", m.center(8, 20), [("cutscenes_id", 2, "int"), ("need_story_id", 0, "int")])
    m.obj("trigger", "start_battle", m.center(34, 6), [("monster_team_id", 3, "int"),
                                                       ("need_story_id", 4010102, "int"), ("trigger_id", 7, "int")])
    m.obj("map_effect", "leaf.png", m.center(0, 10), [("speedx", 24, "float"), ("attachto", 1, "int"),
                                                      ("attachx", 0, "int"), ("attachy", 19, "int")])
    m.obj("trigger", "change_map", m.center(0, 15), [("target_map_id", 1000, "int"), ("spawn", 1, "int"),
                                                     ("armature", "changmap_point")])
    m.obj("trigger", "change_map", m.center(39, 15), [("target_map_id", 10102, "int"), ("spawn", 0, "int"),
                                                      ("armature", "changmap_point")])
    m.write(TOWN_SET + BLOCKS_SET)


def field_east():
    """The second map of level 101, behind the field's east gate: the way back keeps the level run."""
    m = Map(10102, 20, 15, [("name", "Mossy Path, east"), ("bgm", "music/bgm_denglu.mp3"), ("level", 101, "int"),
                            ("bg_color", "30#50#30"), ("MiniMapFileName", "minimap_10102.png")])
    ground = m.grid(GRASS)
    for c in range(m.width):
        ground[7][c] = PATH
    blocks = m.grid()
    border(m, blocks, BLOCKED)
    gate_gap(blocks, 0, 7)
    m.layer("ground", ground, "csv", [("zorder", -2, "int")])
    m.layer("blocks", blocks, "csv", [("zorder", -1, "int")])
    m.obj("spawn", 0, m.center(2, 7), [("face_to", 1, "int")])
    m.obj("trigger", "change_map", m.center(0, 7), [("target_map_id", 10101, "int"), ("spawn", 1, "int"),
                                                    ("armature", "changmap_point")])
    m.write(TOWN_SET + BLOCKS_SET)


def small_level(map_id, level, name, encoding, monsters=()):
    m = Map(map_id, 20, 15, [("name", name), ("bgm", "music/bgm_denglu.mp3"), ("level", level, "int"),
                             ("MiniMapFileName", "minimap_%d.png" % map_id)])
    ground = m.grid(SAND if level // 100 == 2 else GRASS)
    blocks = m.grid()
    border(m, blocks, BLOCKED)
    gate_gap(blocks, 0, 7)
    m.layer("ground", ground, encoding, [("zorder", -2, "int")])
    m.layer("blocks", blocks, encoding, [("zorder", -1, "int")])
    m.obj("spawn", 0, m.center(2, 7), [("face_to", 1, "int")])
    for index in monsters:
        m.obj("monster", index, m.center(8 + 4 * index, 5 + index))
    m.obj("trigger", "change_map", m.center(0, 7), [("target_map_id", 1000, "int"), ("spawn", 1, "int"),
                                                    ("armature", "changmap_point")])
    m.write(TOWN_SET + BLOCKS_SET)


def car_road():
    m = Map(30101, 30, 20, [("name", "Caravan Road"), ("bgm", "music/bgm_denglu.mp3"), ("level", 301, "int"),
                            ("bg_color", "60#50#30"), ("MiniMapFileName", "minimap_30101.png")])
    ground = m.grid(SAND)
    for c in range(m.width):
        ground[10][c] = PATH
    blocks = m.grid()
    border(m, blocks, BLOCKED)
    m.layer("ground", ground, "gzip", [("zorder", -2, "int")])
    m.layer("blocks", blocks, "gzip", [("zorder", -1, "int")])
    m.obj("stop_car", 0, m.center(15, 10), [("face_to", 0, "int")])
    m.obj("spawn", 1, m.center(5, 10))
    m.write(TOWN_SET + BLOCKS_SET)


def big_map():
    """The first map of the first big map, level 10001: one of every object the big maps count (a duel
    character, a scenery spot, a hang-pet spot, a box of each kind), its town, a car stop and the way home."""
    m = Map(1000101, 30, 20, [("name", "Green Reach"), ("bgm", "music/bgm_town.mp3"), ("level", 10001, "int"),
                              ("bg_color", "36#60#36")])
    ground = m.grid(GRASS)
    for c in range(m.width):
        ground[10][c] = PATH
    blocks = m.grid()
    border(m, blocks, BLOCKED)
    gate_gap(blocks, 0, 10)
    m.layer("ground", ground, "zlib", [("zorder", -2, "int")])
    m.layer("blocks", blocks, "csv", [("zorder", -1, "int")])
    m.obj("spawn", 0, m.center(3, 10), [("face_to", 1, "int")])
    m.obj("stop_car", 1, m.center(6, 12), [("face_to", 1, "int")])
    m.obj("npc", 2002, m.center(10, 8), [("face_to", "true", "bool")])
    m.obj("scenery", 1, m.center(14, 5))
    m.obj("hang_pet", 2001, m.center(18, 14))
    for index, collection in enumerate(range(201, 207)):
        m.obj("collection", collection, m.center(8 + 3 * index, 16))
    m.obj("town", 11001, m.center(24, 8))
    m.obj("next_map", 10002, m.center(28, 10))
    m.obj("coin", 0, m.center(12, 10))
    m.obj("trigger", "change_map", m.center(0, 10), [("target_map_id", 1000, "int"), ("spawn", 1, "int"),
                                                     ("armature", "changmap_point")])
    m.write(TOWN_SET + BLOCKS_SET)


def big_town():
    """The town of the first big map, level 11001, with its small map picture: again one of every counted
    object, and the gate home beside the spawn point."""
    m = Map(1002, 20, 15, [("name", "Reach Mill"), ("bgm", "music/bgm_town.mp3"), ("level", 11001, "int"),
                           ("bg_color", "40#56#40"), ("MiniMapFileName", "small_map_1002.png")])
    ground = m.grid(GRASS)
    for c in range(m.width):
        ground[7][c] = PATH
    for r in range(2, 5):
        for c in range(12, 17):
            ground[r][c] = FLOOR
    blocks = m.grid()
    border(m, blocks, BLOCKED)
    gate_gap(blocks, 0, 7)
    m.layer("ground", ground, "csv", [("zorder", -2, "int")])
    m.layer("blocks", blocks, "csv", [("zorder", -1, "int")])
    m.obj("spawn", 0, m.center(3, 7), [("face_to", 1, "int")])
    m.obj("npc", 2002, m.center(8, 5), [("face_to", "true", "bool")])
    m.obj("scenery", 2, m.center(14, 3))
    m.obj("hang_pet", 2003, m.center(16, 10))
    for index, collection in enumerate(range(201, 207)):
        m.obj("collection", collection, m.center(5 + 2 * index, 11))
    m.obj("trigger", "change_map", m.center(1, 7), [("target_map_id", 1000, "int"), ("spawn", 1, "int"),
                                                    ("armature", "map_gate")])
    m.write(TOWN_SET + BLOCKS_SET)
    # The small map: one pixel per four of the map, from the ground layer's colours.
    scale = TILE // 4

    def pixel(x, y):
        r, g, b = TOWN_COLOURS[ground[y // scale][x // scale] - 1]
        return (r, g, b, 255)

    png(os.path.join(OUT, "small_map_1002.png"), m.width * scale, m.height * scale, pixel)


def attic():
    """The attic above the hub (map 20000)."""
    m = Map(20000, 16, 12, [("name", "Attic"), ("bgm", "music/bgm_mogu.mp3"), ("level", 0, "int"),
                            ("bg_color", "30#22#18")])
    ground = m.grid(FLOOR)
    blocks = m.grid()
    border(m, blocks, BLOCKED)
    m.layer("ground", ground, "csv", [("zorder", -2, "int")])
    m.layer("blocks", blocks, "csv", [("zorder", -1, "int")])
    m.obj("spawn", 0, m.center(8, 6))
    m.obj("spawn", 1, m.center(3, 9), [("face_to", 1, "int")])
    m.obj("trigger", "change_map", m.center(2, 10), [("target_map_id", 1000, "int"), ("spawn", 0, "int"),
                                                     ("armature", "map_gate")])
    m.write(TOWN_SET + BLOCKS_SET)


def main():
    os.makedirs(OUT, exist_ok=True)
    tile_sheet(os.path.join(OUT, "town_tiles.png"), TOWN_COLOURS, 4)
    tile_sheet(os.path.join(OUT, "blocks.png"), BLOCK_COLOURS, 3)
    write_blocks_tsx()
    town()
    house()
    field()
    field_east()
    small_level(10201, 102, "Hollow Oak", "csv", monsters=(1, 2))
    small_level(20101, 201, "Trial of Embers", "base64")
    # The levels of chapter 2, the elite replays and the challenge modes: one small map each.
    for map_id, level, name in ((10301, 103, "Misty Ford"), (10401, 104, "Stone Bridge"),
                                (40101, 401, "Mossy Path (elite)"), (40201, 402, "Hollow Oak (elite)"),
                                (20201, 202, "Trial of Embers (difficult)"), (20301, 203, "Trial of Embers (hell)"),
                                (21101, 211, "Trial of Tides"), (21201, 212, "Trial of Tides (difficult)"),
                                (21301, 213, "Trial of Tides (hell)")):
        small_level(map_id, level, name, "csv")
    car_road()
    big_map()
    big_town()
    attic()


if __name__ == "__main__":
    main()
