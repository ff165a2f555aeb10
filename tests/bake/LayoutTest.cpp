/*
 * Bakes small layout sources in a scratch folder and compares the JSON or the error lines that
 * come out with the expected ones. Three tests go through compile(), which writes A.yaml, bakes
 * the whole folder and parses the result; the last calls bake() itself, since it wants the errors.
 * JSON objects compare equal whatever the order of their keys, but the arrays of nodes, tracks and
 * keys must match in order.
 */
#include <gmock/gmock.h>

#include "bake/Workshop.h"

namespace bake {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class Layout : public Workshop {
protected:
  // The base constructor has emptied the folder by now. The range of k holds both its ends, so
  // this makes p0.png, p1.png and p2.png.
  Layout() { write("art/a.yaml", "pictures:\n  p${k}.png: {repeat: {k: [0, 2]}, sheet: s, size: [4, 4]}"); }

  json compile(const std::string& source) {
    write("res/gres/A.yaml", source);
    // An error fails the test without stopping it; if no file was baked, the parse below throws on
    // the empty text.
    EXPECT_THAT(bake().errors, IsEmpty());
    return bakedJson("gres/A.json");
  }
};

TEST_F(Layout, FlattensGroupsPartsDefaultsAndOverrides) {
  const json layout = compile(R"(
defaults: {blend: one-one, ttf: {fontSize: 20}}
parts:
  badge: {params: {count: 0}, panel: badge, color: "#ff000080", children: [{ttf: count, text: ${count}}]}
nodes:
  - {use: badge, with: {count: 3}, name: mail, at: [1, 2]}
  - repeat: {k: [0, 2]}
    defaults: {picture: p${k}.png}
    nodes: [{sprite: s${k}, at: [27 + 10*k, 0], scale: 2}]
    override: {s1: {remove: true}, s2: {blend: null, scale: [1, -1]}}
override: {mail/count: {hidden: true}}
)");
  // Parents are indexes into this same list. The copy for k = 2 lands at 27 + 10*2 = 47, a lone
  // scale of 2 becomes [2, 2], and the null blend takes away the default that s0 keeps.
  EXPECT_EQ(layout["nodes"], json::parse(R"([
    {"kind": "node", "parent": -1, "name": "Scene"},
    {"kind": "panel", "parent": 0, "name": "mail", "color": [255, 0, 0, 128], "at": [1, 2]},
    {"kind": "text", "parent": 1, "name": "count", "fontSize": 20, "text": "3", "hidden": true},
    {"kind": "sprite", "parent": 0, "name": "s0", "picture": "p0.png", "at": [27, 0], "scale": [2, 2], "blend": "add"},
    {"kind": "sprite", "parent": 0, "name": "s2", "picture": "p2.png", "at": [47, 0], "scale": [1, -1]}])"));
}

TEST_F(Layout, GathersKeysFromListsRunsAndClips) {
  const json layout = compile(R"(
clips: {ani: [0, 90]}
keys:
  pulse: {0: 0, 5: peak}
nodes:
  - sprite: a
    vars: {peak: 200}
    tracks:
      opacity:
        - {keys: pulse, repeat: {n: [0, 2]}, shift: 20*n - 3}
        - {22: {value: 9, step: true}, "50, 60": 1}
      picture: {4*n: {repeat: {n: [0, 1]}, value: p${n}.png}}
tracks:
  - a: {opacity: {37: null}}
  - a: {opacity: {100: 7}, scale: {keys: {0: 2}, step: true}}
)");
  // The last key, at 100, lies past the clip's end at 90 and sets the length.
  EXPECT_EQ(layout["length"], 100);
  // The shifts are -3, 17 and 37, so pulse falls at -3, 2, 17, 22, 37 and 42. The key before 0 is
  // left out, the later list entry replaces the one at 22, and the null removes the one at 37.
  EXPECT_EQ(layout["tracks"], json::parse(R"([
    {"node": 1, "property": "opacity",
     "keys": [[2, 200], [17, 0], [22, 9, "step"], [42, 200], [50, 1], [60, 1], [100, 7]]},
    {"node": 1, "property": "picture", "keys": [[0, "p0.png"], [4, "p1.png"]]},
    {"node": 1, "property": "scale", "keys": [[0, [2, 2], "step"]]}])"));
}

TEST_F(Layout, ExtendsATemplate) {
  write("res/gres/frame.yaml", R"(
template: true
params: {holder: h, offset: [0, 0]}
root: {node: Layer}
clips: {ani1: [0, 280]}
nodes: [{panel: ${holder}, at: offset, tracks: {opacity: {0: 0, 9: 9}}}]
into: ${holder}
)");
  const json layout = compile(R"(
extends: res.gres.frame
with: {holder: cast, offset: [0, 53]}
nodes: [{sprite: glow}]
override:
  Layer: {size: [1, 2], children: [{node: extra}]}
  cast: {tracks: {opacity: {5: 5}}}
)");
  // The layout's own node goes under cast, which the template names in into. The overriding
  // opacity keys replace the template's whole, where a tracks section, as in the test before, adds
  // to them.
  EXPECT_EQ(layout, json::parse(R"({"length": 280, "speed": 1, "clips": {"ani1": [0, 280]},
    "nodes": [{"kind": "node", "parent": -1, "name": "Layer", "size": [1, 2]},
              {"kind": "panel", "parent": 0, "name": "cast", "at": [0, 53]},
              {"kind": "sprite", "parent": 1, "name": "glow"}, {"kind": "node", "parent": 0, "name": "extra"}],
    "tracks": [{"node": 1, "property": "opacity", "keys": [[5, 5]]}]})"));
  EXPECT_EQ(baked("gres/frame.json"), "");
}

TEST_F(Layout, ReportsEveryFaultWithItsLine) {
  write("res/gres/A.yaml", R"(nodes:
  - {sprite: a, colour: red}
  - {sprite: a, opacity: 300}
  - {sprite: c, picture: lost.png}
  - {label: d}
  - {sprit: e}
  - {node: f, tracks: {picture: {0: p0.png}}}
  - {node: g, at: [1 + j, 0]}
  - {use: nothing}
tracks:
  a: {opacity: {0: 0}}
  f: {opacity: {1.5: 0}}
)");
  write("res/gres/B.yaml", "extends: gres.B");
  write("res/gres/C.yaml", "parts: {p: {use: p}}\nnodes: [{use: p}]");
  write("res/gres/D.yaml", "nodes:\n  - {node: a\n");
  EXPECT_THAT(bake().errors, ElementsAre(StartsWith("res/gres/A.yaml:2: unknown key 'colour'"),
                                         StartsWith("res/gres/A.yaml:3: expected 0 to 255"),
                                         StartsWith("res/gres/A.yaml:4: no recipe makes lost.png"),
                                         StartsWith("res/gres/A.yaml:5: 'font' is missing"),
                                         StartsWith("res/gres/A.yaml:6: expected 'use', 'nodes' or a kind"),
                                         StartsWith("res/gres/A.yaml:7: a node has no picture"),
                                         StartsWith("res/gres/A.yaml:8: unknown name 'j'"),
                                         StartsWith("res/gres/A.yaml:9: there is no part"),
                                         StartsWith("res/gres/A.yaml:11: 2 nodes are called 'a'"),
                                         StartsWith("res/gres/A.yaml:12: expected a whole number"),
                                         StartsWith("res/gres/B.yaml:1: res/gres/B.yaml extends itself"),
                                         StartsWith("res/gres/C.yaml:2: this part holds itself"),
                                         StartsWith("res/gres/D.yaml:3: ")));
}

}  // namespace
}  // namespace bake
